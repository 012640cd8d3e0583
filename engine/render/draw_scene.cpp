#include "render/renderer.h"
#include "scene/node.h"

namespace engine {

namespace {

// `world` maps the node's space to the scene, `parentWorld` its parent's.
void drawNode(const Node& node, const Affine& parentWorld, const Affine& world, Renderer& renderer) {
    if (!node.isVisible()) {
        return;
    }
    const std::vector<Node*>& kids = node.sortedChildren();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) {
        drawNode(*kids[i], world, world * kids[i]->drawnToParentTransform(), renderer);
    }
    node.drawSelf(renderer, parentWorld, world, node.opacity() / 255.0f);
    for (; i < kids.size(); ++i) {
        drawNode(*kids[i], world, world * kids[i]->drawnToParentTransform(), renderer);
    }
}

}  // namespace

void drawScene(const Node& root, Renderer& renderer) {
    // The root of a tree is the scene's space itself, as in the node transforms.
    const Node* parent = root.parent();
    drawNode(root, parent ? parent->nodeToWorldTransform() : Affine{}, root.nodeToWorldTransform(), renderer);
}

}  // namespace engine
