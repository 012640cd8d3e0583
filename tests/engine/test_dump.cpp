/*
 * Builds small scene graphs by hand, turns them into JSON with dumpTree and compares the fields.
 * Each test runs inside a runtime that the fixture starts with a 768 x 1024 design resolution and
 * shuts down afterwards. Positions and boxes are expected in the scene's points, even when the
 * dump starts below the scene, while scale and z are the node's own values.
 */
#include <gtest/gtest.h>

#include "assets/assets.h"
#include "runtime/runtime.h"
#include "scene/dump.h"
#include "scene/sprite.h"

namespace {

using namespace engine;
using nlohmann::json;

class TreeDump : public ::testing::Test {
protected:
    void SetUp() override { setup({.assets = &assets_}).setDesignResolution({768, 1024}); }
    void TearDown() override { shutdown(); }
    // A member, so it outlives the runtime: SetUp hands over its address, and TearDown shuts the
    // runtime down before members are destroyed.
    Assets assets_{TINY_OVEN_TEST_RESOURCES};
};

TEST_F(TreeDump, DescribesEveryNodeWithBoxesInTheScenesPoints) {
    auto scene = Scene::create();
    Node* layer = scene->addChild(Layer::create());
    layer->setName("layer");
    Node* holder = layer->addChild(Node::create(), 2);
    holder->setName("holder");
    holder->setPosition(100, 200);
    holder->setScale(2);
    Sprite* cheese = holder->addChild(Sprite::create("L4_Cheese_01.png"), -1);  // 180 x 130
    cheese->setName("cheeseSprite");
    cheese->setPosition(10, 20);
    cheese->setOpacity(7);
    cheese->setVisible(false);
    cheese->setRotation(90);

    const json tree = dumpTree(*scene);
    EXPECT_EQ(tree["type"], "Scene");
    EXPECT_EQ(tree["box"], json::array({0, 0, 768, 1024}));
    const json& h = tree["children"][0]["children"][0];
    EXPECT_EQ(h["name"], "holder");
    EXPECT_EQ(h["z"], 2);
    EXPECT_EQ(h["picture"], "");

    const json& c = h["children"][0];
    EXPECT_EQ(c["name"], "cheeseSprite");
    EXPECT_EQ(c["type"], "Sprite");
    EXPECT_EQ(c["picture"], "L4_Cheese_01.png");
    EXPECT_EQ(c["z"], -1);
    EXPECT_EQ(c["visible"], false);
    EXPECT_EQ(c["opacity"], 7);
    EXPECT_EQ(c["rotation"], 90.0);
    // The holder's scale of 2 shows in the box below, not here.
    EXPECT_EQ(c["scale_x"], 1.0);
    EXPECT_EQ(c["scale_y"], 1.0);
    // Anchor at (100 + 2*10, 200 + 2*20); turned a quarter and doubled: 260 wide, 360 high.
    EXPECT_EQ(c["x"], 120.0);
    EXPECT_EQ(c["y"], 240.0);
    // The anchor is the picture's middle, so the corner is 120 - 260/2 = -10 and 240 - 360/2 = 60.
    EXPECT_EQ(c["box"], json::array({-10, 60, 260, 360}));
    EXPECT_TRUE(c["children"].empty());
}

TEST_F(TreeDump, ListsChildrenInDrawingOrder) {
    auto scene = Scene::create();
    // Neither this order nor its reverse is the expected one, so only sorting by z passes.
    for (const auto& [name, z] : {std::pair{"front", 3}, std::pair{"back", -2}, std::pair{"middle", 0}}) {
        scene->addChild(Node::create(), z)->setName(name);
    }
    const json tree = dumpTree(*scene);
    std::vector<std::string> names;
    for (const json& c : tree["children"]) names.push_back(c["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"back", "middle", "front"}));
}

TEST_F(TreeDump, ASubtreeKeepsScenePositions) {
    auto scene = Scene::create();
    Node* holder = scene->addChild(Node::create());
    holder->setPosition(50, 60);
    Node* leaf = holder->addChild(Node::create());
    leaf->setContentSize({10, 10});
    leaf->setPosition(1, 2);
    const json tree = dumpTree(*leaf);
    // The holder's offset still counts: 50 + 1 = 51 and 60 + 2 = 62.
    EXPECT_EQ(tree["x"], 51.0);
    EXPECT_EQ(tree["y"], 62.0);
    EXPECT_EQ(tree["box"], json::array({51, 62, 10, 10}));
}

}  // namespace
