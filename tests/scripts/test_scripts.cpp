// Each stage's script plays it from the title to its end and on into the next scene, with no
// error on the way and the shots it names written.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One run of the game and what it must leave behind: the scenes and sounds in its trace and the
// pictures in its directory.
struct Play {
    // Base name of the script file, without ".txt"; it also goes into the temporary directory's
    // name and the test's name.
    std::string script;
    // Passed to --size as it stands, in the form "768x1024".
    std::string size;
    std::vector<std::string> running;  // the scenes in the order they became the running one
    std::string stage;                 // the stage whose sounds are counted
    // Only the files listed here are counted, so a sound that must not play has to be listed with
    // 0.
    std::map<std::string, int> sounds; // effects played while that stage was running
    std::vector<std::string> shots;
    // `resize W H` played right after the named shot: the view changes shape mid-stage.
    std::vector<std::pair<std::string, std::string>> resizeAfter;
};

// The expected scene lists are compared whole and in order, so a scene entered twice, skipped or
// added fails the play.
const std::vector<std::string> kToStage2{"MainScreen", "Level_Screen", "Level_Screen_1", "Level_Screen_2"};
const std::vector<std::string> kToStage3{"MainScreen", "Level_Screen", "Level_Screen_1", "Level_Screen_2",
                                         "Level_Screen_3"};
const std::vector<std::string> kToStage4{"MainScreen",     "Level_Screen",  "Level_Screen_1",
                                         "Level_Screen_2", "Level_Screen_3", "Level_Screen_4"};
const std::vector<std::string> kWholeGame{"MainScreen",     "Level_Screen",   "Level_Screen_1", "Level_Screen_2",
                                          "Level_Screen_3", "Level_Screen_4", "Level_Screen_5", "MainScreen"};

// Endings shared by the stage 5 shots; the prefix in front differs between the stage 5 script and
// the four pizza scripts.
const std::vector<std::string> kOvenShots{"pizza_in_oven", "heated_door", "open_baked", "complete", "title"};

std::vector<std::string> prefixed(const std::string& prefix, const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& name : names) out.push_back(prefix + name);
    return out;
}

// The first three shots have the same names for each pizza and the rest carry its number, as in
// "stage4_pizza2_finished". The stage 5 shots are added because these scripts play on to the
// title.
std::vector<std::string> stage4Shots(int pizza) {
    const std::string p = "stage4_pizza" + std::to_string(pizza) + "_";
    std::vector<std::string> out{"stage4_mixture_spread", "stage4_grating", "stage4_grater_moved", p + "toppings_coming",
                                 p + "finished",          p + "complete"};
    for (const std::string& shot : prefixed("stage5_pizza" + std::to_string(pizza) + "_", kOvenShots)) out.push_back(shot);
    return out;
}

// Taps on toppings, each with its "Mask.mp3"; pizza 2's script taps one topping twice.
Play stage4(int pizza, int taps) {
    // Sounds are counted in Level_Screen_4 only, although the script runs through stage 5, so what
    // stage 5 plays does not add to these numbers.
    return {"stage4_pizza" + std::to_string(pizza), "768x1024", kWholeGame, "Level_Screen_4",
            {{"Mask.mp3", taps}, {"Complete.mp3", 1}, {"level_complete.mp3", 1}}, stage4Shots(pizza), {}};
}

// The order matters: a test's parameter is an index into this list, which is built afresh by each
// caller.
std::vector<Play> plays() {
    // Stars after each of the five pours and the mixing; after the four ingredients and the stirring.
    const Play stage1{"stage1", "768x1024", kToStage2, "Level_Screen_1",
                      {{"Complete.mp3", 6}, {"level_complete.mp3", 1}},
                      {"stage1_start", "stage1_pouring_water", "stage1_pouring_oil", "stage1_salting", "stage1_mixing",
                       "stage1_complete", "stage2_start"}, {}};
    const Play stage3{"stage3", "768x1024", kToStage4, "Level_Screen_3",
                      {{"Complete.mp3", 5}, {"level_complete.mp3", 1}},
                      {"stage3_start", "stage3_salt_shake", "stage3_tomato_pour", "stage3_spoon_hint", "stage3_spinning",
                       "stage3_complete", "stage4_start"}, {}};
    const std::vector<std::string> rolling{"stage2_start", "stage2_bun_02", "stage2_bun_03", "stage2_bun_04",
                                           "stage2_bun_05", "stage2_complete", "stage3_start"};
    const Play stage2{"stage2", "768x1024", kToStage3, "Level_Screen_2",
                      {{"Complete.mp3", 1}, {"level_complete.mp3", 1}}, rolling, {}};
    // The 0 asserts that Complete.mp3 is not played in this stage; leaving the entry out would let
    // it play unnoticed.
    const Play stage5{"stage5", "768x1024", kWholeGame, "Level_Screen_5",
                      {{"Complete.mp3", 0}, {"level_complete.mp3", 1}}, prefixed("stage5_", kOvenShots), {}};
    // Takes the play by value, so the base play stays as it was. Scenes, sounds and shots are
    // kept: another view size must not change them.
    auto at = [](Play play, const char* size) {
        play.size = size;
        return play;
    };
    // The play still starts at its own size; the new one is written "W H" with a space, as the
    // resize command takes it.
    auto resized = [](Play play, std::vector<std::pair<std::string, std::string>> after) {
        play.resizeAfter = std::move(after);
        return play;
    };
    // Fourteen plays: eight at the base size, four at portrait sizes, and two that change the view
    // during stage 3, one to a narrower shape and one to a wider.
    return {stage1, stage2, stage3, stage4(1, 3), stage4(2, 5), stage4(3, 5), stage4(4, 4), stage5,
            at(stage1, "1080x1920"), at(stage2, "1080x1920"), at(stage3, "1080x1920"), at(stage5, "540x960"),
            resized(stage3, {{"stage3_start", "540 960"}}), resized(stage3, {{"stage3_salt_shake", "1366 1024"}})};
}

}  // namespace

class ScriptedPlay : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        play_ = plays()[GetParam()];
        // The process id keeps test processes running side by side apart. Within one process
        // stage3 and its two resized plays get the same name, so they rely on TearDown removing
        // the directory between them.
        dir_ = fs::temp_directory_path() /
               ("tiny-oven-" + play_.script + "-" + play_.size + "-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The stage's script, with its resizes put in.
    std::string scriptPath() const {
        // The first two pieces are joined as adjacent literals, so TINY_OVEN_SOURCE_DIR must be
        // defined as a string literal.
        const std::string original = TINY_OVEN_SOURCE_DIR "/tests/scripts/" + play_.script + ".txt";
        if (play_.resizeAfter.empty()) return original;
        std::ifstream in(original);
        const fs::path edited = dir_ / "script.txt";
        std::ofstream out(edited);
        for (std::string line; std::getline(in, line);) {
            out << line << "\n";
            for (const auto& [shot, size] : play_.resizeAfter) {
                // The whole line must match: after "shot stage3_start" comes "resize 540 960". A
                // shot name that is not in the script adds no resize and raises no error here.
                if (line == "shot " + shot) out << "resize " << size << "\n";
            }
        }
        // The output stream is closed as the function returns, so the edited script is complete
        // before run starts the game.
        return edited.string();
    }
    int run() const {
        // The single quotes keep paths with spaces in one piece for the shell. Trace and
        // screenshots both go to the temporary directory, and the game's own output is discarded.
        const std::string command = std::string("'" TINY_OVEN_EXE "' --headless --size ") + play_.size +
                                    " --script '" + scriptPath() + "' --trace '" + (dir_ / "trace.jsonl").string() + "' --screenshots '" +
                                    dir_.string() + "' >/dev/null 2>&1";
        // The value is the shell's wait status, not a plain exit code; only its being 0 is relied
        // on.
        return std::system(command.c_str());
    }
    std::vector<nlohmann::json> trace() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir_ / "trace.jsonl");
        // One JSON value per line. A line that does not parse throws, which fails the test.
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    Play play_;
    fs::path dir_;
};

TEST_P(ScriptedPlay, PlaysTheStageToItsEndAndIntoTheNextScene) {
    // Nothing is read unless the game ended with success, so the checks below never judge a run
    // that broke off with an error.
    ASSERT_EQ(run(), 0);
    std::vector<std::string> running;
    std::map<std::string, int> sounds;
    // Starts each listed sound at 0, so one that is never heard still has an entry and the two
    // maps can be compared directly.
    for (const auto& [file, count] : play_.sounds) sounds[file] = 0;
    for (const nlohmann::json& ev : trace()) {
        const std::string type = ev.value("type", "");
        EXPECT_NE(type, "error") << ev.dump();
        if (type == "running") running.push_back(ev.value("name", ""));
        // Worked out after the scene list is updated, so the count begins with the stage's own
        // running event and stops at the next scene's.
        const bool inStage = !running.empty() && running.back() == play_.stage;
        if (type == "effect" && inStage && sounds.count(ev.value("file", ""))) ++sounds[ev.value("file", "")];
    }
    EXPECT_EQ(running, play_.running);
    EXPECT_EQ(sounds, play_.sounds);
    // Only the presence of each picture is checked, not what it shows.
    for (const std::string& shot : play_.shots) EXPECT_TRUE(fs::exists(dir_ / (shot + ".png"))) << shot;
}

// The resize is part of the name because stage3 comes three times at 768x1024: the last play
// becomes "stage3_768x1024_to_1366_1024".
std::string playName(const ::testing::TestParamInfo<int>& info) {
    const Play play = plays()[info.param];
    std::string name = play.script + "_" + play.size;
    for (const auto& [shot, size] : play.resizeAfter) name += "_to_" + size;
    for (char& c : name) {
        // GoogleTest wants letters, digits and underscores only, and the size to resize to holds a
        // space. The cast is needed because isalnum is undefined for negative values.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

// The range follows the list's length, so a play added to plays() becomes a test without a change
// here.
INSTANTIATE_TEST_SUITE_P(Stages, ScriptedPlay, ::testing::Range(0, static_cast<int>(plays().size())), playName);
