// The tiny-oven binary itself, run as a user would.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "picture_stats.h"

namespace fs = std::filesystem;

namespace {

// The code stays -1 when the command could not be started or did not exit normally. No test
// expects that value, so both cases fail the exit code check.
struct Result {
    int code = -1;
    std::string output;  // stdout and stderr
};

// Each test writes its scripts into a folder of its own, runs the binary through the shell with
// run(), and then reads the output, the trace or the pictures back from that folder, which goes
// away at the end.
class ExecutableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name together keep tests that run side by side out of each
        // other's files.
        dir_ = fs::temp_directory_path() / ("tiny-oven-e2e-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& text) const {
        const fs::path p = dir_ / name;
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the binary is given the path.
        std::ofstream(p) << text;
        return p.string();
    }
    // The arguments reach the shell unquoted, so a path with a space in it would be split. The env
    // text goes in front of the binary and may be a whole `env -u NAME` command.
    static Result run(const std::string& args, const std::string& env = "") {
        const std::string command = env + " '" TINY_OVEN_EXE "' " + args + " 2>&1";
        Result r;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) return r;
        char buffer[4096];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
        // Comes after the reading loop has met the end of the output: waiting earlier could hang,
        // with the child blocked on a full pipe.
        const int status = ::pclose(pipe);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }
    // Reads one JSON object per line. A file that does not exist gives an empty list, and a line
    // that is not JSON throws, which fails the test.
    std::vector<nlohmann::json> trace(const fs::path& file) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            // Checked on the raw text, because the parsed object sorts its keys and no longer
            // tells which came first.
            EXPECT_EQ(line.rfind("{\"t\":", 0), 0u) << line;
            out.push_back(nlohmann::json::parse(line));
        }
        return out;
    }

    fs::path dir_;
};

}  // namespace

TEST_F(ExecutableTest, PlaysAScriptWritingTheTraceAndPictures) {
    const std::string script = write("play.txt",
                                     "# launch, look, touch, leave and come back\n"
                                     "wait 1\n"
                                     "shot first\n"
                                     "tap 384 512\n"
                                     "drag 100 100 600 800 0.5\n"
                                     "background\n"
                                     "wait 1\n"
                                     "foreground\n"
                                     "dump\n");
    // The trace and the screenshots go to separate places in the test's folder; the binary has to
    // make the shots folder itself.
    const Result r = run("--headless --size 540x960 --script " + script + " --trace " + (dir_ / "t.jsonl").string() +
                         " --screenshots " + (dir_ / "shots").string());
    ASSERT_EQ(r.code, 0) << r.output;

    const std::vector<nlohmann::json> events = trace(dir_ / "t.jsonl");
    std::vector<std::string> types;
    for (const auto& e : events) types.push_back(e["type"]);
    // Gives the position of the first event of that type, or types.size() when there is none,
    // which is why the presence checks compare with the size.
    auto index = [&](const std::string& type) {
        return std::find(types.begin(), types.end(), type) - types.begin();
    };
    ASSERT_LT(index("running"), static_cast<long>(types.size()));
    // The title becomes the running scene before the first frame has passed.
    EXPECT_EQ(events[index("running")]["t"], 0.0);
    ASSERT_LT(index("background"), index("foreground"));
    ASSERT_LT(index("tree"), static_cast<long>(types.size()));
    // The frames before the dump: 60 + tap 2 + drag 32; the background second does not count.
    EXPECT_NEAR(events[index("tree")]["t"].get<double>(), 94.0 / 60, 0.001);

    const PictureStats shot = pictureStats((dir_ / "shots" / "first.png").string());
    // Stops here when the picture is missing, since its zero size and counts would only add
    // misleading failures.
    ASSERT_TRUE(shot.loaded) << r.output;
    EXPECT_EQ(shot.width, 540);
    EXPECT_EQ(shot.height, 960);
    // The title scene fills the frame: hardly a black pixel, and many colours.
    EXPECT_LT(shot.blackPixels, 540 * 960 / 10);
    EXPECT_GT(shot.colours, 64u);
}

// Play acts on its press: the choice is made then, and runs once the 0.5 s fade is over.
TEST_F(ExecutableTest, TheNextSceneRunsHalfASecondAfterItIsMade) {
    // By 2.2 s the play button has come to rest at 655, 127, so a fixed point hits it.
    const std::string script = write("fade.txt", "wait 2.2\ntap 655 127\nwait 1\n");
    const Result r = run("--headless --script " + script + " --trace " + (dir_ / "t.jsonl").string());
    ASSERT_EQ(r.code, 0) << r.output;
    // -1 marks an event that never came, and fails the comparisons below.
    double made = -1, running = -1;
    for (const auto& e : trace(dir_ / "t.jsonl")) {
        // A scene gives two events: "scene" when it is made and "running" when it takes over.
        if (e["type"] == "scene" && e["name"] == "Level_Screen") made = e["t"].get<double>();
        if (e["type"] == "running" && e["name"] == "Level_Screen") running = e["t"].get<double>();
    }
    EXPECT_DOUBLE_EQ(made, 2.2);
    // 2.2 s is 132 frames of 1/60 s; the fade's 30 more make 162, which is 2.7 s.
    EXPECT_DOUBLE_EQ(running, 2.7);
}

// The node of that name in a dumped tree, or null.
const nlohmann::json* findNode(const nlohmann::json& node, const std::string& name) {
    // Goes depth first, a node before its children, so the first of several nodes with the same
    // name wins. Unnamed nodes are passed over through the empty default. The result points into
    // the given tree, which must outlive it.
    if (node.value("name", "") == name) return &node;
    // Every node needs a "children" entry, even an empty one: looking up a missing key in a const
    // object is undefined.
    for (const nlohmann::json& child : node["children"]) {
        if (const nlohmann::json* found = findNode(child, name)) return found;
    }
    return nullptr;
}

// A touched pizza pulses while the choice fades out: 0.1 s into the fade it has shrunk halfway
// to 0.9 of its size, on its way down.
TEST_F(ExecutableTest, APressPulseGoesOnWhileTheSceneFadesOut) {
    // The first dump catches the pizza at rest, once the choice has faded in. The second comes 0.1
    // s after the press, with the finger still down.
    const std::string script = write("pulse.txt",
                                     "wait 2.2\n"
                                     "tap 655 127\n"  // play
                                     "wait 2\n"
                                     "dump\n"
                                     "down 190 275\n"  // pizza 3
                                     "wait 0.1\n"
                                     "dump\n");
    const Result r = run("--headless --script " + script + " --trace " + (dir_ / "t.jsonl").string());
    ASSERT_EQ(r.code, 0) << r.output;
    std::vector<nlohmann::json> trees;
    for (const auto& e : trace(dir_ / "t.jsonl")) {
        if (e["type"] == "tree") trees.push_back(e);
    }
    // Both trees are indexed below, so a missing dump has to stop the test here.
    ASSERT_EQ(trees.size(), 2u);
    EXPECT_EQ(trees[1]["scene"], "Level_Screen") << "dumped during the fade";
    const nlohmann::json* before = findNode(trees[0]["nodes"], "pizzaButton3");
    const nlohmann::json* during = findNode(trees[1]["nodes"], "pizzaButton3");
    ASSERT_TRUE(before && during);
    // The resting scale is read from the first dump rather than assumed, so the test holds
    // whatever size the button is given.
    const double rest = (*before)["scale_x"].get<double>();
    // Halfway from 1 to 0.9 is 0.95. The tolerance is a hundredth of the resting scale, so a pulse
    // that had not begun, at 1, or had already reached 0.9 would fail.
    EXPECT_NEAR((*during)["scale_x"].get<double>(), rest * 0.95, rest * 0.01);
    EXPECT_NEAR((*during)["scale_y"].get<double>(), (*before)["scale_y"].get<double>() * 0.95, rest * 0.01);
}

TEST_F(ExecutableTest, ABadLineStopsBeforeAnythingRunsWithExitTwo) {
    // The first line is good and the second is not, which shows that the whole script is checked
    // before its first command is played.
    const std::string script = write("bad.txt", "wait 1\nwait soon\n");
    const Result r = run("--headless --script " + script + " --trace " + (dir_ / "t.jsonl").string());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find(script + ":2: wait: 'soon' is not a number"), std::string::npos) << r.output;
    // The trace was asked for but never created, so the run stopped before opening its outputs.
    EXPECT_FALSE(fs::exists(dir_ / "t.jsonl"));
}

// Not a script at all: refused before it is read.
TEST_F(ExecutableTest, ABadScriptFileExitsTwo) {
    const std::string big = (dir_ / "big.txt").string();
    // The file is made empty and then stretched to 16777217 bytes, which spares the test from
    // writing them.
    fs::resize_file(write("big.txt", ""), (16u << 20) + 1);  // zeros, one byte over the limit
    // The first case would never end if it were read, so the kind of file must be looked at before
    // its contents.
    const struct {
        std::string file, message;
    } cases[] = {
        {"/dev/zero", "/dev/zero: not a regular file"},
        {dir_.string(), dir_.string() + ": not a regular file"},
        {big, big + ": longer than the limit of 16 MB"},
    };
    for (const auto& c : cases) {
        const Result r = run("--headless --script " + c.file);
        EXPECT_EQ(r.code, 2) << c.file << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

// Headless, a sound that does not decode says so once, as in the window, and play goes on.
TEST_F(ExecutableTest, AnUndecodableSoundIsOneErrorLine) {
    const fs::path root = dir_ / "resources";
    fs::create_directories(root);
    for (const auto& entry : fs::directory_iterator(TINY_OVEN_TEST_RESOURCES)) {
        // Everything else is linked, not copied. BG.mp3 must be left out: the write below would
        // otherwise follow its link and overwrite the real sound. The links hold the resource path
        // as given, so it must be absolute.
        if (entry.path().filename() != "BG.mp3") fs::create_symlink(entry.path(), root / entry.path().filename());
    }
    std::ofstream(root / "BG.mp3") << std::string(3000, '\x5a');
    const Result r = run("--headless --resources " + root.string() + " --script " + write("s.txt", "wait 1\n"));
    EXPECT_EQ(r.code, 0) << r.output;
    // Stops at the bracket, because the decoder's reason inside it may vary.
    const std::string line = "sound \"BG.mp3\" could not be decoded (";
    const std::size_t at = r.output.find(line);
    ASSERT_NE(at, std::string::npos) << r.output;
    // The search goes on one character past the first match, so a second report of the same sound
    // would be found.
    EXPECT_EQ(r.output.find(line, at + 1), std::string::npos) << r.output;
#if !defined(__SANITIZE_ADDRESS__)  // where a decoder's fault must be seen, nothing is hidden
    EXPECT_EQ(r.output.rfind("tiny-oven: error: ", 0), 0u) << "only our line, not libmpg123's own notes:\n" << r.output;
#endif
}

// --reads: each file once, with the scene that first looked for it, making it or running.
TEST_F(ExecutableTest, TheReadsNameTheSceneThatFirstLookedForEachFile) {
    const std::string script = write("s.txt",
                                     "wait 2.2\n"
                                     "# play: its sound while the title runs, then the choice is made\n"
                                     "tap 655 127\n"
                                     "wait 1.2\n"
                                     "# the first frame drawn, so the wall beside the column is read now\n"
                                     "shot choice\n"
                                     "# home: the title is made again and reads its pictures again\n"
                                     "tap 65 830\n"
                                     "wait 1\n");
    const std::string reads = (dir_ / "reads.txt").string();
    // 1180x820 is far wider than the 3:4 design, so there is room beside the column for the wall
    // to show.
    const Result r = run("--headless --size 1180x820 --script " + script + " --screenshots " +
                         (dir_ / "shots").string() + " --reads " + reads);
    ASSERT_EQ(r.code, 0) << r.output;

    std::map<std::string, std::string> groups;
    std::ifstream in(reads);
    for (std::string line; std::getline(in, line);) {
        // A line is the group, a space and the file. Splitting at the first space keeps file names
        // that contain spaces whole.
        const std::size_t space = line.find(' ');
        ASSERT_NE(space, std::string::npos) << line;
        // emplace refuses a key it already has, so a file listed a second time fails here, even
        // under another group.
        EXPECT_TRUE(groups.emplace(line.substr(space + 1), line.substr(0, space)).second) << "twice: " << line;
    }
    // Only a sample, one file for each way of being looked for; other files in the list are not
    // checked.
    const std::pair<const char*, const char*> expected[] = {
        {"BG.mp3", "music"},                     // looked for at launch, then played as music
        {"mainscreen_bg.png", "MainScreen"},     // made by the title, twice
        {"Button.mp3", "MainScreen"},            // the title running
        {"levelscreen_bg.png", "Level_Screen"},  // made by the choice
        {"backdrop_wall.png", "Level_Screen"},   // the choice running
    };
    // A file missing from the list gets an empty group from operator[], and so fails the
    // comparison.
    for (const auto& [name, group] : expected) EXPECT_EQ(groups[name], group) << name;
}

TEST_F(ExecutableTest, OtherFailuresExitOneWithAMessage) {
    // A script that cannot be found ends with 1, like other failures, while one that is found but
    // refused ends with 2. The env column is for the display cases alone.
    const struct {
        std::string args, env, message;
    } cases[] = {
        {"--headless --script " + (dir_ / "missing.txt").string(), "", "cannot read the script"},
        {"--headless --resources " + (dir_ / "nowhere").string(), "", (dir_ / "nowhere").string()},
        {"--headless --size 0x100", "", "--size '0x100'"},
        {"--headless --bogus", "", "unknown option '--bogus'"},
        {"--headless --trace " + (dir_ / "no" / "dir" / "t.jsonl").string(), "", "cannot write the trace file"},
        {"--headless --reads " + (dir_ / "no" / "dir" / "r.txt").string(), "", "cannot write the reads file"},
        // No display: one line pointing to the headless run, whether SDL fails or falls back to
        // a driver that shows nothing.
        {"", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11", "--headless"},
        {"", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "no display"},
    };
    for (const auto& c : cases) {
        const Result r = run(c.args, c.env);
        EXPECT_EQ(r.code, 1) << c.args << "\n" << r.output;
        // Looks only for the telling part of the message, so the wording around it may change.
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
    }
}

// A file the run writes that cannot be written whole: one line naming it, exit 1, and never a
// cut picture under a shot's name.
TEST_F(ExecutableTest, AFileThatCannotBeWrittenIsOneLineAndExitOne) {
    // One script takes no shot and the other does, so each case meets just the failure it is
    // about.
    const std::string play = write("play.txt", "wait 0.5\ntap 384 512\nwait 0.5\n");
    const std::string shoot = write("shoot.txt", "wait 0.5\nshot frame\nwait 0.5\n");
    fs::create_directories(dir_ / "shots" / "frame.png");  // the shot's name is taken by a folder
    const struct {
        // /dev/full can be opened but refuses every write, so these cases reach the failure while
        // writing, unlike the missing folders of the test before.
        std::string args, says;
    } cases[] = {
        {play + " --trace /dev/full", "tiny-oven: cannot write /dev/full: No space left on device\n"},
        {play + " --reads /dev/full", "tiny-oven: cannot write /dev/full: No space left on device\n"},
        {shoot + " --screenshots " + (dir_ / "shots").string(),
         "tiny-oven: cannot write " + (dir_ / "shots" / "frame.png").string() + ": Is a directory\n"},
    };
    for (const auto& c : cases) {
        // 192x256 keeps the 3:4 shape of the design with few pixels to draw.
        const Result r = run("--headless --size 192x256 --script " + c.args);
        EXPECT_EQ(r.code, 1) << c.args << "\n" << r.output;
        // Compared whole rather than searched, so a second message or a stray note from a library
        // fails too.
        EXPECT_EQ(r.output, c.says) << c.args;
    }
    // The unfinished picture must not be left behind either.
    EXPECT_FALSE(fs::exists(dir_ / "shots" / "frame.png.part"));
}

TEST_F(ExecutableTest, ATraceOverTheScriptIsRefusedBeforeAnythingIsWritten) {
    const std::string script = write("s.txt", "wait 0.5\n");
    // The same path is given twice. Opening it as a trace would empty the script, so the clash has
    // to be noticed before any output is opened.
    const Result r = run("--headless --script " + script + " --trace " + script);
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_EQ(r.output, "tiny-oven: --trace " + script + " is the script being read; give another file\n");
    // Reads the script back to show that not a byte of it has changed.
    std::ifstream in(script);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "wait 0.5\n");
}

TEST_F(ExecutableTest, WithoutAScriptItLaunchesAndEnds) {
    // With no script to end it, the run must stop by itself; run() waits for the end of the output
    // and would otherwise hang.
    const Result r = run("--headless --trace " + (dir_ / "t.jsonl").string());
    EXPECT_EQ(r.code, 0) << r.output;
    const std::vector<nlohmann::json> events = trace(dir_ / "t.jsonl");
    // Stops on an empty trace, since front() needs at least one event.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front()["type"], "syslog");
    EXPECT_EQ(events.front()["tag"], "main");
}
