/*
 * Drives a menu of two buttons with simulated fingers and watches two records: pressed lists the
 * items whose callbacks ran, and journal lists the touches that reached the layer behind. A touch
 * claimed by the menu must leave the journal empty, and an unclaimed one must show up there. The
 * fixture builds the scene anew for each test, and the layout test builds it again for every view
 * size.
 */
#include <gtest/gtest.h>

#include <functional>

#include "scene/menu.h"
#include "test_runtime_support.h"

using engine::MenuItem;
using engine::Vec2;
using Journal = std::vector<std::string>;

namespace {

// A layer with a touch probe and a menu of two buttons in front of it, at z 9 like the game's.
class MenuTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        build({768, 1024});
    }
    // Apart from SetUp so that a test can call it again after restart() with another view. It
    // overwrites the raw pointers, which until then refer to the old scene.
    void build(engine::Size view) {
        rt().setViewPixels(view);
        layer = runScene("MenuLayer");
        addProbe(*layer, journal, "layer");
        auto a = MenuItem::create("home.png", "setting.png", [this](MenuItem* sender) { pressed.push_back(sender); });
        auto b = MenuItem::create("music_on.png", "music_on.png", [this](MenuItem* sender) { pressed.push_back(sender); });
        a->setPosition(-200, -400);
        b->setPosition(100, 0);
        // Taken before ownership moves into the vector and on to the menu; the item itself stays
        // at the same address.
        home = a.get();
        sound = b.get();
        std::vector<std::unique_ptr<MenuItem>> items;
        items.push_back(std::move(a));
        items.push_back(std::move(b));
        menu = layer->addChild(engine::Menu::create(std::move(items)), 9);
    }
    // Where an item's centre is in the scene.
    Vec2 centreOf(const MenuItem* item) const { return menu->convertToWorldSpace(item->position()); }
    void tap(Vec2 p) {
        down(p);
        up(p);
    }

    NamedLayer* layer = nullptr;
    engine::Menu* menu = nullptr;
    MenuItem* home = nullptr;
    MenuItem* sound = nullptr;
    Journal journal;
    std::vector<MenuItem*> pressed;
};

}  // namespace

TEST_F(MenuTest, SitsAtTheVisibleCentreAndItemsAreCentredOnTheirOffsets) {
    for (engine::Size view : {engine::Size{768, 1024}, engine::Size{2048, 1536}}) {
        // The old scene has to go before build() runs another one with the new view size.
        restart();
        build(view);
        const engine::Size visible = rt().visibleSize();
        menu->setAnchorPoint({0, 0});  // the anchor does not move a menu
        home->setScale(2);
        EXPECT_EQ(menu->convertToWorldSpace({0, 0}), Vec2(visible.width / 2, visible.height / 2));
        EXPECT_EQ(home->contentSize(), engine::Size(92, 92));
        // The content size stays 92 unscaled, while the box is 92 * 2 = 184 wide and so reaches 92
        // to each side of the offset.
        const engine::Rect box = home->boundingBox();
        EXPECT_EQ(box, engine::Rect(-200 - 92, -400 - 92, 184, 184)) << visible.width;
    }
}

TEST_F(MenuTest, ClaimsOnlyTouchesThatBeginOnAnEnabledVisibleItem) {
    struct Case {
        const char* what;
        void (*prepare)(MenuItem&);
        bool claimed;
    };
    const Case cases[] = {
        {"enabled", [](MenuItem&) {}, true},
        {"disabled", [](MenuItem& i) { i.setEnabled(false); }, false},
        {"hidden", [](MenuItem& i) { i.setVisible(false); }, false},
        {"on its edge", [](MenuItem&) {}, true},
    };
    for (const Case& c : cases) {
        // All cases share this item, and the one before may have left it disabled or hidden.
        home->setEnabled(true);
        home->setVisible(true);
        c.prepare(*home);
        journal.clear();
        pressed.clear();
        const bool edge = std::string(c.what) == "on its edge";
        // The picture is 92 x 92, so (46, 46) from the centre is its corner, which still counts as
        // inside.
        tap(centreOf(home) + (edge ? Vec2(46, 46) : Vec2()));
        EXPECT_EQ(pressed, c.claimed ? std::vector<MenuItem*>{home} : std::vector<MenuItem*>{}) << c.what;
        EXPECT_EQ(journal, c.claimed ? Journal{} : (Journal{"layer:began", "layer:ended"})) << c.what;
    }
    journal.clear();
    tap(centreOf(home) + Vec2(47, 0));  // just off the picture
    EXPECT_EQ(journal, (Journal{"layer:began", "layer:ended"}));
}

TEST_F(MenuTest, CallbackRunsWhenThePressingFingerIsLiftedOverTheItem) {
    const Vec2 on = centreOf(home);
    const Vec2 off = on + Vec2(300, 0);
    down(on);
    EXPECT_TRUE(home->isPressed());
    EXPECT_EQ(home->pictureName(), "setting.png");  // the pressed picture while held
    EXPECT_TRUE(home->pressedImage()->isVisible());
    EXPECT_FALSE(home->normalImage()->isVisible());
    // Sliding off only releases the look of the button. The menu keeps tracking the item, so
    // sliding back presses it again.
    move(off);
    EXPECT_FALSE(home->isPressed());
    EXPECT_EQ(home->pictureName(), "home.png");
    move(on);
    EXPECT_TRUE(home->isPressed());
    EXPECT_TRUE(pressed.empty()) << "nothing before the lift";
    up(on);
    EXPECT_EQ(pressed, std::vector<MenuItem*>{home});
    EXPECT_FALSE(home->isPressed());

    // Lifted elsewhere, even over another item: nothing.
    pressed.clear();
    // The touch belongs to the item it began on, so lifting over the other button must press
    // neither.
    down(on);
    move(centreOf(sound));
    up(centreOf(sound));
    EXPECT_TRUE(pressed.empty());
    EXPECT_TRUE(journal.empty()) << "the menu swallowed every touch";
}

// A system gesture cancels the touch; a press for a finger whose lift was lost ends its old
// touch the same way. Neither presses the item held, and the next tap works.
TEST_F(MenuTest, ACancelledOrLostTouchPressesNothing) {
    const Vec2 on = centreOf(home);
    const struct {
        const char* name;
        std::function<void()> end;
    } cases[] = {
        {"cancelled", [&] { send(engine::TouchPhase::Cancelled, on); }},
        {"lift lost", [&] { down(on); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pressed.clear();
        down(on);
        c.end();
        EXPECT_TRUE(pressed.empty());
        up(on + Vec2(300, 0));  // the new touch, if any, lifted away from every item
        EXPECT_TRUE(pressed.empty());
        EXPECT_FALSE(home->isPressed());
        // An item still tracked here would make the menu treat the next tap as a second finger and
        // let it pass to the layer.
        EXPECT_EQ(menu->trackedItem(), nullptr);
        tap(on);
        EXPECT_EQ(pressed, std::vector<MenuItem*>{home});
    }
}

TEST_F(MenuTest, ItemDisabledWhileHeldDoesNotCallBack) {
    down(centreOf(home));
    // The pressed state has to end at once, not at the lift that follows.
    home->setEnabled(false);
    EXPECT_FALSE(home->isPressed());
    up(centreOf(home));
    EXPECT_TRUE(pressed.empty());
}

TEST_F(MenuTest, SecondFingerWhileAnItemIsHeldGoesToTheScene) {
    down(centreOf(home), 1);
    // The menu follows one item at a time, so this touch falls through to the layer although it
    // lies on an enabled button.
    down(centreOf(sound), 2);
    up(centreOf(sound), 2);
    up(centreOf(home), 1);
    EXPECT_EQ(journal, (Journal{"layer:began", "layer:ended"}));
    EXPECT_EQ(pressed, std::vector<MenuItem*>{home});
}

TEST_F(MenuTest, NormalPictureCanBeReplacedPressedOneStays) {
    // Both pictures came from the same file, so this also shows that the two states do not share
    // one sprite.
    sound->setNormalImage(engine::Sprite::create("music_off.png"));
    EXPECT_EQ(sound->normalImage()->file(), "music_off.png");
    EXPECT_EQ(sound->pressedImage()->file(), "music_on.png");
    EXPECT_EQ(sound->pictureName(), "music_off.png");
    EXPECT_EQ(sound->children().size(), 2u) << "re-textured, not piled up";
    sound->setNormalImage(engine::Sprite::create("dott_sprite.png"));
    // The item takes the size of its new normal picture, and with it the area that can be touched.
    EXPECT_EQ(sound->contentSize(), engine::Size(60, 60));
}

TEST_F(MenuTest, PausingTheSceneLeavesTheChildMenuWorkingAndKeepsTheScenesClaim) {
    const Vec2 elsewhere{600, 700};
    down(elsewhere, 1);  // the layer claims finger 1
    layer->pauseTouchListeners();
    move(elsewhere, 1);

    down(centreOf(home), 2);
    up(centreOf(home), 2);
    EXPECT_EQ(pressed, std::vector<MenuItem*>{home}) << "the menu's own listener is not paused";
    // A new touch on the paused layer is not claimed, unlike finger 1, whose claim dates from
    // before the pause.
    down(elsewhere, 3);
    up(elsewhere, 3);
    EXPECT_EQ(journal, Journal{"layer:began"}) << "the paused layer got nothing more";

    layer->resumeTouchListeners();
    move(elsewhere, 1);
    up(elsewhere, 1);
    // One moved entry, not two: the move made during the pause is dropped rather than saved up,
    // while the old claim still delivers what comes after.
    EXPECT_EQ(journal, (Journal{"layer:began", "layer:moved", "layer:ended"}));
}
