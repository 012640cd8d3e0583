/*
 * Drives the recording audio object and checks two results side by side: the calls it stores and
 * the events that reach the fixture's capture. Sounds that are missing, refused or undecodable
 * must still be stored and traced, yet give id 0 or leave the music stopped, with one error per
 * file however often they are asked for. The closing test puts a counting player behind the
 * tracing layer, to show that calls pass through and that the id and volume come back from the
 * player.
 */
#include <gtest/gtest.h>

#include "assets/assets.h"
#include "audio/audio.h"
#include "engine_fixture.h"

namespace {

class AudioTest : public FixtureTest {
protected:
    // gtest builds a new fixture object for each test, so stored calls, playing state and files
    // already reported do not carry over.
    engine::RecordingAudio audio;
};

}  // namespace

TEST_F(AudioTest, EveryCallIsRecordedAndTraced) {
    audio.playMusic("tick.wav", true);
    audio.pauseMusic();
    audio.resumeMusic();
    // After the loop flag come pitch, pan and gain. Values like 0.5 are exact in a float, so they
    // equal the JSON doubles below; 0.1f would widen to something other than 0.1.
    const unsigned id = audio.playEffect("tick.wav", false, 1.0f, 0.0f, 0.5f);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.setEffectsVolume(5.0f);

    EXPECT_NE(id, 0u);
    const std::vector<nlohmann::json> expected = {
        {{"type", "music"}, {"action", "play"}, {"file", "tick.wav"}},
        {{"type", "music"}, {"action", "pause"}},
        {{"type", "music"}, {"action", "resume"}},
        {{"type", "effect"}, {"file", "tick.wav"}, {"loop", false}, {"pitch", 1.0}, {"pan", 0.0}, {"gain", 0.5}},
        {{"type", "effects"}, {"action", "pause_all"}},
        {{"type", "effects"}, {"action", "resume_all"}},
        {{"type", "volume"}, {"value", 5.0}},
    };
    // Comparing the whole list also fixes the order and fails on an extra event, such as an error.
    EXPECT_EQ(capture.events, expected);
    std::vector<std::string> whats;
    for (const auto& c : audio.calls()) whats.push_back(c.what);
    EXPECT_EQ(whats, (std::vector<std::string>{"music_play", "music_pause", "music_resume", "effect", "pause_all",
                                               "resume_all", "volume"}));
    // The play event carries no loop flag, so the stored call is where it can be checked.
    EXPECT_TRUE(audio.calls()[0].loop);
    EXPECT_FLOAT_EQ(audio.calls()[3].gain, 0.5f);
}

TEST_F(AudioTest, EffectsVolumeIsClampedButRecordedAsPassed) {
    struct Case {
        float passed, kept;
    };
    // Kept values stay within 0 to 1: 5 becomes 1 and -2 becomes 0, while both ends and 0.25 pass
    // unchanged.
    for (const Case c : {Case{5.0f, 1.0f}, Case{0.25f, 0.25f}, Case{-2.0f, 0.0f}, Case{0.0f, 0.0f}, Case{1.0f, 1.0f}}) {
        audio.setEffectsVolume(c.passed);
        EXPECT_FLOAT_EQ(audio.effectsVolume(), c.kept) << c.passed;
        EXPECT_FLOAT_EQ(audio.calls().back().value, c.passed);
        EXPECT_FLOAT_EQ(capture.events.back()["value"].get<float>(), c.passed);
    }
}

TEST_F(AudioTest, MusicStateFollowsPauseAndResume) {
    EXPECT_FALSE(audio.musicPlaying());
    audio.resumeMusic();  // nothing started yet
    EXPECT_FALSE(audio.musicPlaying());
    audio.playMusic("tick.wav", true);
    EXPECT_TRUE(audio.musicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.musicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.musicPlaying());
}

TEST_F(AudioTest, MissingSoundGivesOneErrorPerFileAndSilence) {
    EXPECT_EQ(audio.playEffect("gone.mp3", false, 1, 0, 1), 0u);
    // The repeat must return 0 again without a second error line.
    EXPECT_EQ(audio.playEffect("gone.mp3", false, 1, 0, 1), 0u);
    audio.playMusic("gone_music.mp3", true);
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_EQ(capture.errors(),
              (std::vector<std::string>{
                  "sound \"gone.mp3\" not found (looked for " + fixturesDir() + "/gone.mp3); it stays silent",
                  "sound \"gone_music.mp3\" not found (looked for " + fixturesDir() + "/gone_music.mp3); it stays silent"}));
    EXPECT_EQ(audio.calls().size(), 3u);  // still recorded: the trace shows what the game asked for
}

TEST_F(AudioTest, SoundNameLeavingTheRootIsRefusedOnce) {
    EXPECT_EQ(audio.playEffect("../fixtures/tick.wav", false, 1, 0, 1), 0u);
    audio.playEffect("../fixtures/tick.wav", false, 1, 0, 1);
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_NE(capture.errors()[0].find("refused"), std::string::npos);
}

TEST_F(AudioTest, ClearForgetsTheCalls) {
    audio.pauseAllEffects();
    audio.clear();
    EXPECT_TRUE(audio.calls().empty());
}

TEST_F(AudioTest, UndecodableSoundGivesOneErrorPerFileAndSilence) {
    std::vector<std::string> checked;
    // A non-empty answer is the reason for refusal and ends up in the error text; the path arrives
    // already resolved against the root.
    audio.setDecodeCheck([&](const std::string& path, bool music) {
        checked.push_back(path + (music ? " music" : " effect"));
        return std::string("no frames");
    });
    EXPECT_EQ(audio.playEffect("tick.wav", false, 1, 0, 1), 0u);
    EXPECT_EQ(audio.playEffect("tick.wav", false, 1, 0, 1), 0u);
    audio.playMusic("dot.png", true);
    EXPECT_FALSE(audio.musicPlaying());
    // Three plays lead to two checks, because the verdict on tick.wav is remembered.
    EXPECT_EQ(checked, (std::vector<std::string>{fixturesDir() + "/tick.wav effect", fixturesDir() + "/dot.png music"}));
    EXPECT_EQ(capture.errors(), (std::vector<std::string>{
                                    "sound \"tick.wav\" could not be decoded (no frames); it stays silent",
                                    "sound \"dot.png\" could not be decoded (no frames); it stays silent"}));
    EXPECT_EQ(audio.calls().size(), 3u);
}

// A long run keeps only the latest calls; the trace has had every one.
TEST_F(AudioTest, KeepsOnlyTheLatestCalls) {
    // Three times the limit forces old calls out; the pause that follows must survive as the
    // newest.
    for (std::size_t i = 0; i < 3 * engine::RecordingAudio::kKeptCalls; ++i) audio.setEffectsVolume(i % 2);
    audio.pauseAllEffects();
    EXPECT_EQ(audio.calls().size(), engine::RecordingAudio::kKeptCalls);
    EXPECT_EQ(audio.calls().back().what, "pause_all");
    EXPECT_EQ(capture.ofType("volume").size(), 3 * engine::RecordingAudio::kKeptCalls);
}

// A player that may play for hours keeps no call, yet traces each and still checks its files.
TEST_F(AudioTest, KeepsNoCallWhenToldTo) {
    // The second argument is how many calls to keep. Ids still count from 1 for a playable effect,
    // and the missing file still gives 0.
    engine::RecordingAudio kept(true, 0);
    EXPECT_EQ(kept.playEffect("tick.wav", false, 1, 0, 1), 1u);
    EXPECT_EQ(kept.playEffect("no-such.wav", false, 1, 0, 1), 0u);
    kept.setEffectsVolume(0.5f);
    EXPECT_TRUE(kept.calls().empty());
    EXPECT_EQ(capture.ofType("effect").size(), 2u);
    EXPECT_EQ(capture.ofType("volume").size(), 1u);
}

namespace {

// Counts what reaches it, traces nothing.
class CountingPlayer : public engine::Audio {
public:
    int calls = 0;
    void playMusic(const std::string&, bool) override { ++calls; }
    void pauseMusic() override { ++calls; }
    void resumeMusic() override { ++calls; }
    // The offset marks ids as this player's own: the second call overall returns 2 + 100 = 102.
    unsigned playEffect(const std::string&, bool, float, float, float) override { return static_cast<unsigned>(++calls) + 100; }
    void pauseAllEffects() override { ++calls; }
    void resumeAllEffects() override { ++calls; }
    void setEffectsVolume(float v) override { ++calls; volume = v; }
    float effectsVolume() const override { return volume; }
    float volume = 0.25f;
};

}  // namespace

TEST_F(AudioTest, TracedAudioPlaysThroughItsPlayerAndTracesEveryCall) {
    auto player = std::make_unique<CountingPlayer>();
    // Taken before the move, which leaves the unique_ptr null; use it only while the traced object
    // lives.
    CountingPlayer* counting = player.get();
    engine::TracedAudio traced(std::move(player));
    traced.playMusic("BG.mp3", true);
    EXPECT_EQ(traced.playEffect("no-such.wav", false, 1.0f, 0.0f, 1.0f), 102u);  // the player's id
    traced.setEffectsVolume(0.5f);
    EXPECT_EQ(counting->calls, 3);
    // The player starts at 0.25, so reading 0.5 shows that the new volume reached it.
    EXPECT_FLOAT_EQ(traced.effectsVolume(), 0.5f);
    ASSERT_EQ(capture.events.size(), 3u);  // and no error line: reporting a missing file is the player's
    EXPECT_EQ(capture.events[1], (nlohmann::json{{"type", "effect"}, {"file", "no-such.wav"}, {"loop", false},
                                                 {"pitch", 1.0}, {"pan", 0.0}, {"gain", 1.0}}));
}
