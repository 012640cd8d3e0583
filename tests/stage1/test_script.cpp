// The stage played from the title by its headless script, at a tablet's and a phone's shape.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

// Runs the real program in a process of its own. All that comes back is its exit status, the trace
// file and the screenshots, so the checks rest on those alone.
class ScriptedPlay : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // The process number and the view size keep runs that go on at the same time out of each
        // other's folder.
        dir_ = fs::temp_directory_path() / ("tiny-oven-stage1-" + std::to_string(::getpid()) + "-" + GetParam());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    int play() const {
        // The single quotes keep a path with spaces together as one argument for the shell.
        const std::string command = std::string("'" TINY_OVEN_EXE "' --headless --size ") + GetParam() +
                                    " --script '" TINY_OVEN_SOURCE_DIR "/tests/scripts/stage1.txt' --trace '" +
                                    (dir_ / "trace.jsonl").string() + "' --screenshots '" + dir_.string() +
                                    "' >/dev/null 2>&1";
        return std::system(command.c_str());
    }
    std::vector<nlohmann::json> trace() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir_ / "trace.jsonl");
        // The trace holds one JSON object per line, and a broken line throws, which fails the
        // test. A missing file gives an empty list, which then fails the comparison of scene
        // names.
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    fs::path dir_;
};

TEST_P(ScriptedPlay, FromTheTitleThroughTheDoughToStageTwo) {
    // Stops here when the program fails, before a partial trace adds misleading errors.
    ASSERT_EQ(play(), 0);
    std::vector<std::string> running;
    int stars = 0;
    for (const nlohmann::json& ev : trace()) {
        const std::string type = ev.value("type", "");
        EXPECT_NE(type, "error") << ev.dump();
        if (type == "running") running.push_back(ev.value("name", ""));
        if (type == "effect" && ev.value("file", "") == "Complete.mp3") ++stars;
    }
    EXPECT_EQ(running, (std::vector<std::string>{"MainScreen", "Level_Screen", "Level_Screen_1", "Level_Screen_2"}));
    EXPECT_EQ(stars, 6);  // five pours and the mixing
    for (const char* shot : {"stage1_start", "stage1_pouring_water", "stage1_mixing", "stage1_complete"}) {
        EXPECT_TRUE(fs::exists(dir_ / (std::string(shot) + ".png"))) << shot;
    }
}

// gtest allows only letters, digits and underscores in these names, so a size such as 768x1024 can
// be used as it is.
std::string sizeName(const ::testing::TestParamInfo<const char*>& size) { return size.param; }

INSTANTIATE_TEST_SUITE_P(Dough, ScriptedPlay, ::testing::Values("768x1024", "1080x1920"), sizeName);
