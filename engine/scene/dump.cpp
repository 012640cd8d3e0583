/*
 * Turns a node and its descendants into nested JSON, passing each accumulated transform down the
 * recursion so positions and boxes come out in scene space.
 */
#include "scene/dump.h"

#include <cmath>

#include "scene/node.h"

namespace engine {

namespace {

// Four decimals: readable, and far finer than a point on screen.
double tidy(double v) {
    const double r = std::round(v * 1e4) / 1e4;
    // A tiny negative such as -0.00003 rounds to -0.0, which equals 0 and so takes the first
    // branch.
    return r == 0 ? 0.0 : r;  // no "-0.0"
}

// `parentWorld` maps the node's parent space to the scene.
nlohmann::json dumpNode(const Node& node, const Affine& parentWorld) {
    const Affine world = parentWorld * node.nodeToParentTransform();
    const Size size = node.contentSize();
    const Rect box = world.applyToRect(Rect(0, 0, size.width, size.height));
    // The position is already in the parent's space, so applying `world` would count the node's
    // own transform twice.
    const Vec2 at = parentWorld.apply(node.position());

    nlohmann::json children = nlohmann::json::array();
    for (const Node* child : node.sortedChildren()) {
        children.push_back(dumpNode(*child, world));
    }
    return {
        {"name", node.name()},
        {"type", node.typeName()},
        {"picture", node.pictureName()},
        {"x", tidy(at.x)},
        {"y", tidy(at.y)},
        {"z", node.zOrder()},
        {"visible", node.isVisible()},
        {"opacity", node.opacity()},
        {"rotation", tidy(node.rotationExact())},
        {"scale_x", tidy(node.scaleX())},
        {"scale_y", tidy(node.scaleY())},
        {"box", {tidy(box.minX()), tidy(box.minY()), tidy(box.size.width), tidy(box.size.height)}},
        {"children", std::move(children)},
    };
}

}  // namespace

nlohmann::json dumpTree(const Node& root) {
    // Starting from the parent's transform gives a subtree the same coordinates as in a dump of
    // the whole tree.
    const Affine parentWorld = root.parent() ? root.parent()->nodeToWorldTransform() : Affine{};
    return dumpNode(root, parentWorld);
}

}  // namespace engine
