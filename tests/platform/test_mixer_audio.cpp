/*
 * Plays effects through the real mixer into a raw file, then judges the samples by count and by
 * loudest value. SetUp points SDL at the file, initialises audio, sets up the engine and opens the
 * mixer, in that order. A test plays, lets real time pass with SDL_Delay, destroys the mixer and
 * then reads the file. Failures to load a sound arrive by another path, as error events collected
 * in errors_.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "assets/assets.h"
#include "base/log.h"
#include "sdl/mixer_audio.h"
#include "runtime/runtime.h"

namespace {

// Keeps the text of error events and drops other types. value() with a default lets an event
// without a type or text pass without throwing.
struct Errors : engine::EventSink {
    std::vector<std::string> texts;
    void event(nlohmann::json ev) override {
        if (ev.value("type", "") == "error") texts.push_back(ev.value("text", ""));
    }
};

// SDL's disk driver writes what the mixer plays to a file: real audio without a sound card.
class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = std::filesystem::temp_directory_path() / ("tiny-oven-audio-" + std::to_string(::getpid()) + ".raw");
        // SDL picks its driver from the environment during initialisation, so both variables must
        // be set before SDL_InitSubSystem. The 1 overwrites a value inherited from the shell.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        engine::setup({.assets = &assets_, .events = &errors_});
        std::string error;
        audio_ = platform::MixerAudio::open(error);
        ASSERT_TRUE(audio_) << error;
    }
    void TearDown() override {
        // The mixer goes first, while SDL audio is still up. The tests that already reset it lose
        // nothing, since resetting an empty unique_ptr does nothing. The engine is shut down here
        // because it holds pointers to assets_ and errors_, which die with the fixture.
        audio_.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        engine::shutdown();
        std::filesystem::remove(file_);
    }
    // Signed 16-bit samples written so far (the mixer's default format).
    std::vector<std::int16_t> written() const {
        std::ifstream in(file_, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Integer division drops an odd last byte: 7 bytes give 3 samples, and the copy takes 6
        // bytes.
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }
    // The largest distance from zero, or 0 when there are no samples. The result is an int because
    // the magnitude of -32768 is 32768, which a 16-bit sample cannot hold.
    static int peak(const std::vector<std::int16_t>& samples) {
        int m = 0;
        for (const std::int16_t s : samples) m = std::max(m, std::abs(static_cast<int>(s)));
        return m;
    }

    std::filesystem::path file_;
    engine::Assets assets_{TINY_OVEN_TEST_RESOURCES};
    Errors errors_;
    std::unique_ptr<platform::MixerAudio> audio_;
};

}  // namespace

TEST_F(MixerAudioTest, AnEffectReachesTheDeviceAsSound) {
    EXPECT_NE(audio_->playEffect("Tap_Sound.mp3", false, 1.0f, 0.0f, 1.0f), 0u);
    // The disk driver is fed as time passes, so the wait decides how much sound reaches the file.
    SDL_Delay(700);
    audio_.reset();  // closes the device, flushing the file
    const std::vector<std::int16_t> samples = written();
    ASSERT_GT(samples.size(), 4410u);
    EXPECT_GT(peak(samples), 1000);
    EXPECT_TRUE(errors_.texts.empty());
}

TEST_F(MixerAudioTest, SilenceAtVolumeZero) {
    audio_->setEffectsVolume(0.0f);
    audio_->playEffect("Tap_Sound.mp3", false, 1.0f, 0.0f, 1.0f);
    SDL_Delay(400);
    audio_.reset();
    EXPECT_EQ(peak(written()), 0);
}

// Sound off right after its click: the click is heard whole.
TEST_F(MixerAudioTest, AVolumeChangeLeavesAnEffectAlreadyPlaying) {
    audio_->playEffect("Tap_Sound.mp3", false, 1.0f, 0.0f, 1.0f);
    // The volume drops after the effect has started, so a loud peak shows that the effect keeps
    // the volume it began with.
    audio_->setEffectsVolume(0.0f);
    SDL_Delay(700);
    audio_.reset();
    EXPECT_GT(peak(written()), 1000);
}

TEST_F(MixerAudioTest, AnEffectStartedSilentStaysSilentWhenSoundComesOn) {
    audio_->setEffectsVolume(0.0f);
    audio_->playEffect("Tap_Sound.mp3", false, 1.0f, 0.0f, 1.0f);
    // The reverse case: 5 counts as full volume, yet the effect begun at 0 must not become
    // audible.
    audio_->setEffectsVolume(5.0f);
    SDL_Delay(400);
    audio_.reset();
    EXPECT_EQ(peak(written()), 0);
}

TEST_F(MixerAudioTest, VolumeIsClampedToZeroToOne) {
    const struct {
        // NaN needs its own row because it compares false with both bounds, so a plain clamp would
        // hand it back unchanged; here it must become 0.
        float set, got;
    } cases[] = {{5.0f, 1.0f}, {0.25f, 0.25f}, {-1.0f, 0.0f}, {NAN, 0.0f}};
    for (const auto& c : cases) {
        audio_->setEffectsVolume(c.set);
        EXPECT_FLOAT_EQ(audio_->effectsVolume(), c.got) << c.set;
    }
}

TEST_F(MixerAudioTest, AMissingSoundIsOneErrorAndSilence) {
    EXPECT_EQ(audio_->playEffect("no_such.mp3", false, 1, 0, 1), 0u);
    EXPECT_EQ(audio_->playEffect("no_such.mp3", false, 1, 0, 1), 0u);
    audio_->playMusic("no_music.mp3", true);
    // Three failed calls give two errors: the second request for no_such.mp3 returns 0 again but
    // adds no text.
    ASSERT_EQ(errors_.texts.size(), 2u);
    EXPECT_NE(errors_.texts[0].find("no_such.mp3"), std::string::npos);
    EXPECT_NE(errors_.texts[1].find("no_music.mp3"), std::string::npos);
}
