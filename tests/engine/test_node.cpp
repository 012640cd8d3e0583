/*
 * Checks the geometry, the child order and the opacity of scene nodes without any runtime or
 * renderer. The geometry tests place a node and compare its bounding box or converted points with
 * values worked out by hand, in a space where y points up and positive rotation is clockwise. The
 * tree tests rely on parents owning their children and handing back raw pointers, which are used
 * only while the root lives.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scene/node.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

// Compares within a thousandth because the expected boxes are rounded to four decimals and the
// node computes in floats.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.minX(), x, 1e-3);
    EXPECT_NEAR(r.minY(), y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

// One placement of the same picture; the test's name is made from what, so it may hold only
// letters, digits and underscores.
struct BoxCase {
    const char* what;
    Vec2 anchor;
    double rotation;
    float scale;
    Rect expected;
};

class BoundingBox : public ::testing::TestWithParam<BoxCase> {};

// A 100 x 50 picture placed at (200, 300); expected boxes worked out by hand.
TEST_P(BoundingBox, FollowsAnchorScaleRotationAndPosition) {
    const BoxCase& c = GetParam();
    auto node = Node::create();
    node->setContentSize({100, 50});
    node->setPosition(200, 300);
    node->setAnchorPoint(c.anchor);
    node->setRotation(c.rotation);
    node->setScale(c.scale);
    expectRect(node->boundingBox(), c.expected.minX(), c.expected.minY(), c.expected.size.width,
               c.expected.size.height);
    node->setVisible(false);  // hidden nodes keep their box
    expectRect(node->boundingBox(), c.expected.minX(), c.expected.minY(), c.expected.size.width,
               c.expected.size.height);
}

// Unrotated, the corner is the position minus anchor times size: for off_centre, 200 - 0.9 * 100 =
// 110 and 300 - 0.4 * 50 = 280. Rotated by 50 degrees either way, the box is 100 cos 50 + 50 sin
// 50 = 102.58 wide and 100 sin 50 + 50 cos 50 = 108.74 high.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundingBox,
    ::testing::Values(BoxCase{"left_middle", {0, 0.5f}, 0, 1, Rect(200, 275, 100, 50)},
                      BoxCase{"top_right", {1, 1}, 0, 1, Rect(100, 250, 100, 50)},
                      BoxCase{"off_centre", {0.9f, 0.4f}, 0, 1, Rect(110, 280, 100, 50)},
                      BoxCase{"scale_3", {0.5f, 0.5f}, 0, 3, Rect(50, 225, 300, 150)},
                      BoxCase{"rotation_minus_50", {0.5f, 0.5f}, -50, 1, Rect(148.7095f, 245.6281f, 102.5810f, 108.7438f)},
                      BoxCase{"all_at_once", {0.9f, 0.4f}, -50, 3, Rect(-42.4967f, 54.6007f, 307.7429f, 326.2315f)}),
    [](const auto& p) { return std::string(p.param.what); });

TEST(NodeTransform, PositiveRotationTurnsClockwise) {
    auto node = Node::create();
    node->setContentSize({100, 50});
    node->setRotation(90);
    // The picture's right-hand end swings down below the anchor.
    const Vec2 rightEnd = node->nodeToParentTransform().apply({100, 0});
    EXPECT_NEAR(rightEnd.x, 0, 1e-4);
    EXPECT_NEAR(rightEnd.y, -100, 1e-4);
    // The sides change places: the 50-point side now runs along x and the 100-point side hangs
    // below the anchor.
    expectRect(node->boundingBox(), 0, -100, 50, 100);
}

TEST(NodeTransform, IgnoringTheAnchorPlacesTheOrigin) {
    auto node = Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(10, 20);
    // With the anchor in force the corner would be at 10 - 50 = -40 and 20 - 25 = -5. Ignored, the
    // corner itself goes to the position.
    node->setIgnoresAnchorForPosition(true);
    expectRect(node->boundingBox(), 10, 20, 100, 50);
}

TEST(NodeTransform, WorldAndNodeSpaceRoundTrip) {
    auto root = Node::create();
    Node* parent = root->addChild(Node::create());
    parent->setPosition(100, 200);
    parent->setScale(2);
    parent->setRotation(30);
    Node* child = parent->addChild(Node::create());
    child->setContentSize({10, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(5, 5);

    // The child's anchor sits at its position in the parent, which is (5,5) scaled and turned.
    const Vec2 anchorInWorld = child->convertToWorldSpace({5, 5});
    // Worked through: (5, 5) doubled is (10, 10), turned 30 degrees clockwise it is about (13.66,
    // 3.66), and the parent's position makes that (113.66, 203.66).
    const Vec2 viaParent = parent->convertToWorldSpace({5, 5});
    EXPECT_NEAR(anchorInWorld.x, viaParent.x, 1e-4);
    EXPECT_NEAR(anchorInWorld.y, viaParent.y, 1e-4);
    // The way back needs the inverse of the whole chain, so it fails if the parent's scale or turn
    // is undone in the wrong order.
    const Vec2 back = child->convertToNodeSpace(anchorInWorld);
    EXPECT_NEAR(back.x, 5, 1e-4);
    EXPECT_NEAR(back.y, 5, 1e-4);
    // The root's own space is the world.
    EXPECT_EQ(root->convertToWorldSpace({3, 4}), Vec2(3, 4));
}

TEST(NodeTransform, ScaledToNothingStaysFinite) {
    auto root = Node::create();
    Node* node = root->addChild(Node::create());
    // A scale of 0 has no inverse, and a plain division by the determinant would give infinity or
    // NaN.
    node->setScale(0);
    const Vec2 p = node->convertToNodeSpace({10, 10});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(Rect, ContainsAndIntersectsIncludeEdges) {
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.containsPoint({10, 10}));
    EXPECT_TRUE(r.containsPoint({0, 5}));
    EXPECT_FALSE(r.containsPoint({10.01f, 5}));
    // The two rectangles share only the corner (10, 10), and that is enough.
    EXPECT_TRUE(r.intersectsRect(Rect(10, 10, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(10.01f, 0, 5, 5)));
}

// Lists the names as the node would draw them, from back to front.
std::vector<std::string> drawOrder(const Node& parent) {
    std::vector<std::string> names;
    for (const Node* n : parent.sortedChildren()) names.push_back(n->name());
    return names;
}

// The parent owns the new node; the pointer returned is only for looking at it.
Node* addNamed(Node& parent, const char* name, int z) {
    Node* n = parent.addChild(Node::create(), z);
    n->setName(name);
    return n;
}

TEST(NodeTree, ChildrenDrawByZThenArrivalAndReorderGivesANewArrival) {
    auto root = Node::create();
    Node* a = addNamed(*root, "a", 0);
    addNamed(*root, "b", 0);
    addNamed(*root, "c", -1);
    Node* d = addNamed(*root, "d", 1);
    EXPECT_EQ(drawOrder(*root), (std::vector<std::string>{"c", "a", "b", "d"}));

    root->reorderChild(a, 0);  // same z, but now it came last
    EXPECT_EQ(drawOrder(*root), (std::vector<std::string>{"c", "b", "a", "d"}));
    // Arriving last at z -1 puts d behind a and b but after c, which was there first.
    root->reorderChild(d, -1);
    EXPECT_EQ(drawOrder(*root), (std::vector<std::string>{"c", "d", "b", "a"}));
    EXPECT_EQ(d->zOrder(), -1);
}

TEST(NodeTree, ReorderIgnoresNodesThatAreNotChildren) {
    auto root = Node::create();
    auto stranger = Node::create();
    // Adopting the stranger or changing its z would be wrong, since it belongs to no one here; a
    // null pointer is passed over as well.
    root->reorderChild(stranger.get(), 5);
    root->reorderChild(nullptr, 5);
    EXPECT_EQ(stranger->zOrder(), 0);
}

TEST(NodeTree, AddingNothingAddsNothing) {
    auto root = Node::create();
    // A null child gives null back, so a caller who chains onto addChild has to know that it
    // passed a real node.
    EXPECT_EQ(root->addChild(std::unique_ptr<Node>()), nullptr);
    EXPECT_TRUE(root->children().empty());
}

TEST(NodeTree, FindsByNameDepthFirstAndKnowsItsParent) {
    auto root = Node::create();
    root->setName("root");
    Node* branch = addNamed(*root, "branch", 0);
    Node* leaf = addNamed(*branch, "leaf", 0);
    EXPECT_EQ(root->findByName("leaf"), leaf);
    // The search begins with the node it is called on, not with its children.
    EXPECT_EQ(root->findByName("root"), root.get());
    EXPECT_EQ(root->findByName("none"), nullptr);
    EXPECT_EQ(leaf->parent(), branch);
    EXPECT_EQ(leaf->scene(), nullptr);  // the root is no scene
}

// The game counts touch moves in opacity: down by 1 from 255, up by 3 from 0.
TEST(NodeLook, OpacityArithmeticStaysInAByte) {
    auto node = Node::create();
    EXPECT_EQ(node->opacity(), 255);
    // The sum is 258, which a plain byte would turn into 2, making a nearly invisible node out of
    // an opaque one.
    node->setOpacity(node->opacity() + 3);
    EXPECT_EQ(node->opacity(), 255);
    node->setOpacity(254 + 3);
    EXPECT_EQ(node->opacity(), 255);
    node->setOpacity(0);
    // Likewise -1 would wrap round to 255 and make the node fully opaque.
    node->setOpacity(node->opacity() - 1);
    EXPECT_EQ(node->opacity(), 0);
    node->setOpacity(node->opacity() + 3);
    EXPECT_EQ(node->opacity(), 3);
}

}  // namespace
