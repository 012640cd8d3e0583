/*
 * Writes files through writeWholeFile and SessionRecorder on the real file system and checks what
 * is left behind and what is said. The fixture gives a test its own directory and removes it
 * afterwards. Success and failure are both provoked without mocks: a missing parent directory
 * stops the plain write, and /dev/full, a device whose writes fail with ENOSPC, stops the
 * recording.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "common/file_write.h"
#include "common/session_recorder.h"

namespace fs = std::filesystem;

namespace {

class FileWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of one another's
        // directory.
        dir_ = fs::temp_directory_path() / ("tiny-oven-file-write-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

}  // namespace

TEST_F(FileWriteTest, AWholeFileReplacesTheOldOneOrNothingDoes) {
    const std::vector<std::uint8_t> bytes{'p', 'n', 'g'};
    const fs::path shot = dir_ / "shot.png";
    std::string error;
    ASSERT_TRUE(platform::writeWholeFile(shot.string(), bytes, error)) << error;
    EXPECT_EQ(fs::file_size(shot), 3u);
    EXPECT_FALSE(fs::exists(dir_ / "shot.png.part"));

    // The directory "no" is not created, so the write ends in ENOENT and the message carries the
    // system's text.
    const fs::path nowhere = dir_ / "no" / "shot.png";
    EXPECT_FALSE(platform::writeWholeFile(nowhere.string(), bytes, error));
    EXPECT_EQ(error, "cannot write " + nowhere.string() + ": No such file or directory");
}

// The window plays on when its recording cannot be written; the recorder says so once and its
// close reports it, so the run ends with 1.
TEST_F(FileWriteTest, ARecordingOnAFullDiskIsSaidOnceAndItsCloseFails) {
    testing::internal::CaptureStderr();
    std::string error;
    auto recorder = platform::SessionRecorder::open("/dev/full", error);
    ASSERT_TRUE(recorder) << error;
    recorder->resize(384, 512);
    for (int i = 0; i < 100; ++i) recorder->background();
    EXPECT_FALSE(recorder->close());
    // Matching the whole of stderr, not a part, is what proves the message came once for the
    // hundred calls and the close.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "tiny-oven: cannot write /dev/full: No space left on device\n");
}
