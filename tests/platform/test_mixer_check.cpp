/*
 * Asks MixerCheck for the problem with a table of sound files, as effects and as music, where an
 * empty answer means the file decodes. Two real sounds must pass; noise and an empty file, written
 * to a temporary directory, must not.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "sdl/mixer_check.h"

namespace fs = std::filesystem;

// What the headless run's sound check says of good and broken files.
TEST(MixerCheck, DecodesLikeTheWindowsAudio) {
    std::string error;
    const auto check = platform::MixerCheck::open(error);
    ASSERT_TRUE(check) << error;
    const fs::path dir = fs::temp_directory_path() / ("tiny-oven-mixer-check-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The name says mp3 but the 3000 equal bytes are no audio, so the content has to decide. The
    // temporary stream closes at the end of the statement, which puts the bytes on disk before the
    // check reads them.
    std::ofstream(dir / "noise.mp3") << std::string(3000, '\x5a');
    // Opening the stream is enough to create a file of length zero.
    std::ofstream(dir / "empty.mp3");
    const std::string resources = TINY_OVEN_TEST_RESOURCES;
    const struct {
        std::string path;
        bool music, decodes;
    } cases[] = {
        {resources + "/Tap_Sound.mp3", false, true},
        {resources + "/BG.mp3", true, true},
        {(dir / "noise.mp3").string(), false, false},
        {(dir / "noise.mp3").string(), true, false},
        {(dir / "empty.mp3").string(), false, false},
    };
    for (const auto& c : cases) {
        const std::string problem = check->problem(c.path, c.music);
        EXPECT_EQ(problem.empty(), c.decodes) << c.path << (c.music ? " as music: " : ": ") << problem;
    }
    fs::remove_all(dir);
}
