/*
 * Runs what the stages have in common: the settings menu, the sound switch, the completion panel
 * and the first handling of touches, while layout and steps come from the stage class. init() sets
 * the order: starting values and scales, then the stage's nodes, the panel, the menu and the sound
 * state, with the touch listener last, when the nodes its handlers use exist. A beginning touch
 * closes an open menu, is tested against the completion button and then goes to the stage's steps.
 * currentStep links the two sides, since the button answers only at the finished step.
 */
#include "stages/frame/stage_frame.h"

#include "shell/admob_helper.h"
#include "shell/game_sound.h"
#include "shell/game_state.h"
#include "shell/scene_factory.h"
#include "shell/scenes.h"

using engine::Vec2;

namespace {

// Menu offsets from the centre of the visible area, in design units.
constexpr Vec2 kSettingsOffset{-330, -450};  // also where the three others tuck away
constexpr Vec2 kHomeOffset{-230, -450};
constexpr Vec2 kSoundOffset{-130, -450};
constexpr Vec2 kRestartOffset{-30, -450};
constexpr float kMenuSlide = 0.5f;

constexpr int kSettingsTag = 1001;
constexpr int kHomeTag = 1002;
constexpr int kSoundTag = 1003;
constexpr int kRestartTag = 1004;

// Higher than the menu's 9 and the 50 of a held tool, so the panel and the stars cover both.
constexpr int kPanelZ = 100;
constexpr int kMenuZ = 9;
constexpr float kEffectsOn = 5.0f;  // what the game has always passed for "on"

}  // namespace

// ---------------------------------------------------------------- set-up

bool StageFrame::init() {
    if (!Layer::init()) {
        return false;
    }
    // traits() is answered by the derived stage, which works here because init() runs after
    // construction, not inside it.
    if (traits().sendsLoadingChartboost) {
        AdmobHelper::getInstance()->openURL("LoadingChartboost");
    }
    currentStep = 1;
    // Steps count from 1, so 0 matches none of them and no move or lift handler runs before a tool
    // is taken.
    selectedTool = 0;
    assignStartingValues();
    // Must precede the build calls, whose positions and scales are all computed from these values.
    readVisibleSize();

    buildStage();
    buildCompletionPanel();
    buildAfterPanel();

    buildSettingsMenu();
    // Needs soundButton, which buildSettingsMenu() creates with the "on" picture whatever MUSIC
    // says.
    applySoundState();
    listenToTouches();
    return true;
}

void StageFrame::buildCompletionPanel() {
    // The panel waits above the 1024 units of design height until final_screen() brings it down.
    // The button sits 102 units below the frame (2036 - 1934), the same gap as at rest (512 -
    // 410).
    completionParticles = addEmitter("completionParticles", "lc_back_part.plist", {384, 2036}, kPanelZ, scaleY);
    completionFrame = addSprite("completionFrame", "LC_Frame.png", {384, 2036}, kPanelZ);
    completionButton = addSprite("completionButton", "LC_lvl_btn.png", {384, 1934}, kPanelZ);
}

namespace {

std::unique_ptr<engine::MenuItem> makeButton(const char* member, const char* picture, int tag,
                                             engine::MenuCallback callback) {
    auto item = engine::MenuItem::create(picture, picture, std::move(callback));
    item->setName(member);
    item->setTag(tag);
    return item;
}

}  // namespace

void StageFrame::buildSettingsMenu() {
    auto settings = makeButton("settingsButton", "setting.png", kSettingsTag,
                               [this](engine::MenuItem* b) { settings_Action(b); });
    auto home = makeButton("homeButton", "home.png", kHomeTag, [this](engine::MenuItem* b) { HomeMethod(b); });
    auto sound = makeButton("soundButton", "music_on.png", kSoundTag, [this](engine::MenuItem* b) { IsSound(b); });
    auto restart =
        makeButton("restartButton", "Refresh.png", kRestartTag, [this](engine::MenuItem* b) { restartgame(b); });
    // Plain pointers are taken before the items move into the menu, because the unique_ptrs are
    // null afterwards.
    settingsButton = settings.get();
    homeButton = home.get();
    soundButton = sound.get();
    restartButton = restart.get();

    const std::pair<engine::MenuItem*, Vec2> offsets[] = {
        {settingsButton, kSettingsOffset}, {homeButton, kHomeOffset},
        {soundButton, kSoundOffset},       {restartButton, kRestartOffset}};
    for (const auto& [button, offset] : offsets) {
        button->setPosition(designPoint(offset));
        button->setScale(uniformScale());
    }

    // Added so that the settings button is drawn over the three tucked under it.
    std::vector<std::unique_ptr<engine::MenuItem>> items;
    items.push_back(std::move(restart));
    items.push_back(std::move(sound));
    items.push_back(std::move(home));
    items.push_back(std::move(settings));
    auto menu = engine::Menu::create(std::move(items));
    menu->setName("settingsMenu");
    settingsMenu = addChild(std::move(menu), kMenuZ);

    // The three buttons start spread out and slide under the settings button as the stage opens,
    // disabled from the first moment.
    for (engine::MenuItem* button : {homeButton, soundButton, restartButton}) {
        button->runAction(engine::moveTo(kMenuSlide, designPoint(kSettingsOffset)));
        button->setEnabled(false);
    }
    settingsClosed = true;
}

// MUSIC outlives the scene, so each new stage brings its button picture, the music and the effects
// volume in line with it.
void StageFrame::applySoundState() {
    engine::Audio& audio = engine::runtime().audio();
    if (MUSIC == 1) {
        audio.resumeMusic();
        soundButton->setNormalImage(engine::Sprite::create("music_on.png"));
        audio.setEffectsVolume(kEffectsOn);
    } else {
        soundButton->setNormalImage(engine::Sprite::create("music_off.png"));
        audio.pauseMusic();
        audio.setEffectsVolume(0);
    }
}

// ---------------------------------------------------------------- settings menu

void StageFrame::settings_Action(engine::MenuItem*) {
    // Logged before the toggle: 1 means the menu was closed when the button was tapped.
    engine::logDebug("tag=%d", settingsClosed ? 1 : 0);
    if (settingsButton->tag() != kSettingsTag) {
        return;
    }
    TapSound();
    if (!settingsClosed) {
        closeSettingsMenu();
    } else {
        openSettingsMenu();
    }
}

// Opening and closing never stop an earlier slide: the later move decides where the buttons end.
void StageFrame::closeSettingsMenu() {
    for (engine::MenuItem* button : {homeButton, soundButton, restartButton}) {
        button->setEnabled(false);
        button->runAction(engine::moveTo(kMenuSlide, designPoint(kSettingsOffset)));
    }
    settingsClosed = true;
    settingsButton->setTag(kSettingsTag);
}

void StageFrame::openSettingsMenu() {
    const std::pair<engine::MenuItem*, Vec2> spread[] = {
        {homeButton, kHomeOffset}, {soundButton, kSoundOffset}, {restartButton, kRestartOffset}};
    for (const auto& [button, offset] : spread) {
        button->runAction(engine::moveTo(kMenuSlide, designPoint(offset)));
        // Enabled at once, so a button already reacts while it is still sliding out.
        button->setEnabled(true);
    }
    settingsClosed = false;
}

void StageFrame::IsSound(engine::MenuItem*) {
    // Comes before the switch, so the tap that turns the sound on is silent: MUSIC is still 0 when
    // the effect is requested.
    TapSound_2();
    engine::Audio& audio = engine::runtime().audio();
    if (MUSIC == 0) {
        soundButton->setNormalImage(engine::Sprite::create("music_on.png"));
        audio.resumeMusic();
        audio.setEffectsVolume(kEffectsOn);
        MUSIC = 1;
    } else {
        soundButton->setNormalImage(engine::Sprite::create("music_off.png"));
        audio.pauseMusic();
        audio.setEffectsVolume(0);
        MUSIC = 0;
    }
}

void StageFrame::HomeMethod(engine::MenuItem*) {
    TapSound_2();
    fadeTo(createHomeScene());
}

void StageFrame::restartgame(engine::MenuItem*) {
    TapSound_2();
    // Builds a fresh scene of the same id, so the steps start from 1 again, while MUSIC and
    // SELECTED_PIZZA keep their values.
    fadeTo(createSameScene());
}

// ---------------------------------------------------------------- sounds

void StageFrame::TapSound() { playGameEffect("Button.mp3"); }
void StageFrame::TapSound_2() { playGameEffect("Tap_Sound.mp3"); }
void StageFrame::tool_sound() { playGameEffect("Pimple Burst.mp3"); }

// ---------------------------------------------------------------- stage complete

void StageFrame::ParticalCleanStars() {
    playGameEffect("Complete.mp3");
    starParticles = addEmitter("starParticles", "BG_star_flow.plist", {384, 512}, kPanelZ, scaleY);
}

void StageFrame::final_screen(float) {
    if (traits().finalScreenResumesTouch) {
        resumeStageTouch();
    }
    playGameEffect("level_complete.mp3");
    // The settings button is disabled as well, because a tap on it would enable the other three
    // again through openSettingsMenu().
    for (engine::MenuItem* button : {settingsButton, homeButton, restartButton, soundButton}) {
        button->setEnabled(false);
    }
    // All three moves last 1 s, share one easing and cover 1524 design units (2036 to 512, 1934 to
    // 410), so the panel travels as one piece.
    completionParticles->runAction(engine::easeBackInOut(engine::moveTo(1.0f, designPoint(384, 512))));
    completionFrame->runAction(engine::easeBackInOut(engine::moveTo(1.0f, designPoint(384, 512))));
    completionButton->runAction(engine::easeBackInOut(engine::moveTo(1.0f, designPoint(384, 410))));
}

void StageFrame::GO_OK() { fadeTo(createNextScene()); }

// ---------------------------------------------------------------- touch opening

void StageFrame::touchBegan() {
    if (!settingsClosed) {
        closeSettingsMenu();  // silently; the touch goes on to the stage
    }
    // Tested before the stage's steps, so a touch that completes the last step cannot press the
    // button as well.
    completionButtonTest();
    stageTouchBegan();
}

void StageFrame::touchMoved() { stageTouchMoved(); }

void StageFrame::touchEnded() { stageTouchEnded(); }

// The button counts wherever it is, also while it falls.
void StageFrame::completionButtonTest() {
    // A stage of five steps has finishedStep 6, so the button ignores touches while currentStep is
    // 1 to 5.
    if (currentStep == traits().finishedStep && completionButton->boundingBox().containsPoint(touchLocation)) {
        pressPulse(completionButton, 0.9f);
        GO_OK();
        tool_sound();
    }
}

// ---------------------------------------------------------------- helpers

engine::Sprite* StageFrame::addNode(const char* member, const char* file, Vec2 design, int z, const NodeLook& look) {
    engine::Sprite* sprite = addSprite(member, file, look.anchor, design, z);
    // Replaces the scale addSprite() has set. With scaleX 2, scaleY 1 and look.scale 0.5, byHeight
    // gives 0.5 on both axes and keeps the picture's proportions; otherwise the result is (1,
    // 0.5).
    if (look.byHeight) {
        sprite->setScale(look.scale * scaleY);
    } else {
        sprite->setScale(look.scale * scaleX, look.scale * scaleY);
    }
    sprite->setRotation(look.rotation);
    sprite->setOpacity(look.opacity);
    sprite->setVisible(look.visible);
    sprite->setColor(look.color);
    return sprite;
}

engine::ParticleEmitter* StageFrame::addEmitter(const char* member, const char* file, Vec2 design, int z,
                                                float scale) {
    engine::ParticleEmitter* emitter = GameLayer::addEmitter(member, file, design, z);
    // Overrides the (scaleX, scaleY) of the base version with one factor for both axes.
    emitter->setScale(scale);
    return emitter;
}

void StageFrame::bob(engine::Node* hint, Vec2 first, Vec2 second, float seconds) {
    hint->setPosition(designPoint(first));
    // Each round ends at the point where it began, so the loop repeats without a jump; with 0.5 s
    // steps a round takes 1 s.
    hint->runAction(engine::repeatForever(
        engine::sequence(engine::moveTo(seconds, designPoint(second)), engine::moveTo(seconds, designPoint(first)))));
}

void StageFrame::showBobbing(engine::Node* hint, Vec2 first, Vec2 second, float seconds) {
    hint->setVisible(true);
    bob(hint, first, second, seconds);
}

void StageFrame::hideHint(engine::Node* hint) {
    hint->setVisible(false);
    hint->setPosition(designPoint(5000, 5000));
    // The bob never ends by itself: left running, it would pull the hint back from its far-off
    // point and overlap with the next showBobbing().
    hint->stopAllActions();
}
