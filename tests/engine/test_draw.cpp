#include <gtest/gtest.h>

#include "render/recording_renderer.h"
#include "test_runtime_support.h"

using engine::RecordingRenderer;
using engine::Sprite;
using engine::Vec2;
using Pictures = std::vector<std::string>;

TEST_F(RuntimeTest, DrawWalksInDrawingOrderAndSkipsHiddenSubtrees) {
    NamedLayer* layer = runScene("Stage");
    Sprite* bg = layer->addChild(Sprite::create("L1_bg.png"), 0);
    layer->addChild(Sprite::create("dott_sprite.png"), -1);  // a probe under the background
    Sprite* front = layer->addChild(Sprite::create("home.png"), 2);
    front->addChild(Sprite::create("setting.png"), -1);  // behind its parent's picture
    front->addChild(Sprite::create("music_on.png"), 0);
    Sprite* hidden = layer->addChild(Sprite::create("music_off.png"), 1);
    hidden->addChild(Sprite::create("Refresh.png"));
    hidden->setVisible(false);
    layer->reorderChild(bg, 0);

    RecordingRenderer r;
    rt().draw(r);
    EXPECT_EQ(r.framesBegun(), 1);
    EXPECT_EQ(r.framesEnded(), 1);
    EXPECT_EQ(r.visibleSize(), engine::Size(768, 1024));
    EXPECT_EQ(r.quadPictures(), (Pictures{"dott_sprite.png", "L1_bg.png", "setting.png", "home.png", "music_on.png"}));
    EXPECT_EQ(r.fadeAlpha(), -1.0f);
}

TEST_F(RuntimeTest, DrawUsesTheWorldTransformAndEachNodesOwnOpacity) {
    NamedLayer* layer = runScene("Stage");
    Sprite* parent = layer->addChild(Sprite::create("dott_sprite.png"));  // 60 x 60, centred
    parent->setPosition(100, 200);
    parent->setScale(2);
    parent->setOpacity(51);
    Sprite* child = parent->addChild(Sprite::create("dott_sprite.png"));
    child->setAnchorPoint({0, 0});
    child->setPosition(60, 60);  // its parent's top-right corner

    RecordingRenderer r;
    rt().draw(r);
    ASSERT_EQ(r.calls().size(), 2u);
    const auto& p = r.calls()[0];
    EXPECT_EQ(p.corners[0], Vec2(40, 140));
    EXPECT_EQ(p.corners[2], Vec2(160, 260));
    EXPECT_FLOAT_EQ(p.tint.a, 0.2f);
    const auto& c = r.calls()[1];
    EXPECT_EQ(c.corners[0], Vec2(160, 260));
    EXPECT_EQ(c.corners[2], Vec2(280, 380));
    EXPECT_FLOAT_EQ(c.tint.a, 1.0f);
}

TEST_F(RuntimeTest, FadeShowsTheOutgoingThenTheIncomingSceneUnderBlack) {
    runScene("Old")->addChild(Sprite::create("home.png"));
    TestScene next = makeScene("New");
    next.layer->addChild(Sprite::create("setting.png"));
    rt().replaceScene(std::move(next.scene), 0.5f);

    struct Case {
        int frame;  // frames of 1/60 into the fade
        const char* shown;
        float alpha;
    };
    int at = 0;
    for (const Case& c : {Case{0, "home.png", 0.0f}, Case{6, "home.png", 0.4f}, Case{15, "setting.png", 1.0f},
                          Case{24, "setting.png", 0.4f}}) {
        frames(c.frame - at);
        at = c.frame;
        RecordingRenderer r;
        rt().draw(r);
        EXPECT_EQ(r.quadPictures(), Pictures{c.shown}) << c.frame;
        EXPECT_NEAR(r.fadeAlpha(), c.alpha, 1e-4) << c.frame;
        EXPECT_EQ(r.calls().back().kind, RecordingRenderer::Kind::Fade) << "the overlay goes on top";
    }
    frames(30 - at);
    RecordingRenderer r;
    rt().draw(r);
    EXPECT_EQ(r.quadPictures(), Pictures{"setting.png"});
    EXPECT_EQ(r.fadeAlpha(), -1.0f);
}

// On a narrow screen a round picture is squeezed; when it turns, the squeeze stays along the
// screen's axes, so its outline stays the ellipse of its bowl. Its box (what touches and hit
// tests use) is what it always was.
TEST_F(RuntimeTest, ATurningSqueezedPictureIsSqueezedAlongTheScreensAxes) {
    NamedLayer* layer = runScene("Stage");
    Sprite* sauce = layer->addChild(Sprite::create("dott_sprite.png"));  // 60 x 60, centred
    sauce->setPosition(300, 400);
    sauce->setScale(0.5f, 1.0f);
    const engine::Rect box = sauce->boundingBox();
    for (const double degrees : {0.0, 30.0, 90.0, 135.0, -200.0}) {
        SCOPED_TRACE(degrees);
        sauce->setRotation(degrees);
        RecordingRenderer r;
        rt().draw(r);
        ASSERT_EQ(r.calls().size(), 1u);
        // Every corner of the turned square lies on the squeezed circle through the corners at rest.
        for (const Vec2& corner : r.calls()[0].corners) {
            const float x = (corner.x - 300) / 0.5f, y = corner.y - 400;
            EXPECT_NEAR(x * x + y * y, 2 * 30 * 30, 0.05f);
        }
    }
    sauce->setRotation(90);
    const engine::Rect turned = sauce->boundingBox();  // the hit box turns the squeeze with it
    EXPECT_FLOAT_EQ(turned.size.width, box.size.height);
    EXPECT_FLOAT_EQ(turned.size.height, box.size.width);
}
