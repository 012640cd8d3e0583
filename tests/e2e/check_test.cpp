// The checker must catch what a misbehaving game would leave in its trace. Each case writes the
// trace a correct run would leave, spoils it one way, and expects the checker to object.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "demo/plan.h"
#include "e2e/trace.h"

namespace {

using Events = std::vector<nlohmann::json>;

// The event a token stands for (the inverse of tokenOf).
nlohmann::json eventOf(const demo::Token& token) {
    // Only the first space ends the type, so names with spaces stay whole: "effect Pimple
    // Burst.mp3" gives the file "Pimple Burst.mp3". A bare "background" has an empty rest.
    const std::size_t space = token.find(' ');
    const std::string type = token.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : token.substr(space + 1);
    nlohmann::json e{{"type", type}};
    if (type == "running" || type == "scene") e["name"] = rest;
    if (type == "effect") e["file"] = rest;
    if (type == "effects") e["action"] = rest;
    if (type == "volume") e["value"] = std::stod(rest);
    if (type == "host") {
        e["method"] = rest.substr(0, rest.find(' '));
        // A message may hold spaces itself, as only the first space parts it from the method.
        // tokenOf writes that space even before an empty message.
        e["message"] = rest.substr(rest.find(' ') + 1);
    }
    if (type == "music") {
        e["action"] = rest.substr(0, rest.find(' '));
        if (rest.find(' ') != std::string::npos) e["file"] = rest.substr(rest.find(' ') + 1);
    }
    return e;
}

// Carries no time, which readTrace takes as 0. That is enough for the cases that insert it, since
// the extra token alone breaks the plan's order.
nlohmann::json effectEvent(const std::string& file) { return eventOf("effect " + file); }

nlohmann::json treeEvent(double t) {
    nlohmann::json e = nlohmann::json::object();
    e["t"] = t;
    e["type"] = "tree";
    e["nodes"] = nlohmann::json::object({{"name", "bowlSprite"}});
    return e;
}

// What a correct run of the plan leaves: its tokens, a second of game time for every sound,
// scene or host call, and equal trees wherever the script dumps.
Events correctRun(const demo::Plan& plan) {
    Events events;
    double t = 0;
    for (const demo::Token& token : plan.expected) {
        nlohmann::json e = eventOf(token);
        // These kinds leave the clock alone, so an interrupted run keeps the times of one without
        // the interruption. Sounds do advance it: "effect Mask.mp3" does not begin with "effects".
        if (token != "background" && token != "foreground" && token.rfind("music", 0) != 0 && token.rfind("effects", 0) != 0 &&
            token.rfind("volume", 0) != 0) {
            t += 1;
        }
        e["t"] = t;
        events.push_back(e);
        if (token == "background") events.push_back(treeEvent(t));
        // The dump goes in front of the foreground event just pushed, so it still belongs to the
        // time in the background.
        if (token == "foreground") events.insert(events.end() - 1, treeEvent(t));
    }
    return events;
}

e2e::Trace traceOf(const Events& events) {
    // Going through a real file puts readTrace under test as well. The process id keeps test
    // processes that run side by side from sharing the file.
    const auto path = std::filesystem::temp_directory_path() / ("e2e_check_" + std::to_string(::getpid()) + ".jsonl");
    {
        // The inner block closes the stream, which writes out its buffer before readTrace opens
        // the file.
        std::ofstream out(path);
        for (const auto& e : events) out << e.dump() << "\n";
    }
    e2e::Trace trace = e2e::readTrace(path.string());
    std::filesystem::remove(path);
    return trace;
}

std::size_t indexOf(const Events& events, const std::string& type, const std::string& key, const std::string& value, int nth = 1) {
    for (std::size_t i = 0; i < events.size(); ++i) {
        // nth falls only when type and value both match, as && stops at the first false part: with
        // nth = 2 the first match leaves 1 and the second gives 0. Too few matches end in the
        // throw below, so a case cannot go on without having spoiled anything.
        if (events[i].value("type", "") == type && events[i].value(key, "") == value && --nth == 0) return i;
    }
    throw std::logic_error("no " + type + " " + value);
}

struct Spoiling {
    const char* what;
    const char* scenario;
    std::function<void(Events&)> spoil;
};

// GoogleTest finds this through the namespace of Spoiling, so it must stay beside it; otherwise a
// failure would show the object's bytes.
void PrintTo(const Spoiling& s, std::ostream* os) { *os << s.what; }

class CheckerCatches : public ::testing::TestWithParam<Spoiling> {};

TEST(Checker, PassesACorrectRun) {
    for (const char* scenario : {"pizza3", "sound_off", "restart_stage1_flour@2", "home_stage5_heating@4"}) {
        const demo::Plan plan = demo::buildPlan(scenario);
        EXPECT_EQ(e2e::checkTrace(plan, traceOf(correctRun(plan)), nullptr), std::vector<std::string>{}) << scenario;
    }
}

TEST(Checker, PassesABackgroundRunThatKeepsItsTimes) {
    const demo::Plan plan = demo::buildPlan("background");
    const e2e::Trace reference = traceOf(correctRun(demo::buildPlan("pizza1")));
    EXPECT_EQ(e2e::checkTrace(plan, traceOf(correctRun(plan)), &reference), std::vector<std::string>{});
}

TEST_P(CheckerCatches, SpoiledRun) {
    const Spoiling& s = GetParam();
    const demo::Plan plan = demo::buildPlan(s.scenario);
    Events events = correctRun(plan);
    s.spoil(events);
    const e2e::Trace reference = traceOf(correctRun(demo::buildPlan("pizza1")));
    // Any complaint will do, whichever check made it. The reference goes in only for a plan that
    // names a run to keep time with.
    EXPECT_FALSE(e2e::checkTrace(plan, traceOf(events), plan.sameTimesAs.empty() ? nullptr : &reference).empty()) << s.what;
}

// The last two cases leave every token as it was, so comparing tokens cannot catch them. One
// alters the second dump, which must equal the first; the other moves a sound to 99.5, at least
// 0.5 s from the whole seconds of correctRun, where 0.0005 is allowed.
const Spoiling kSpoilings[] = {
    {"the old stage's pour ends after the restart", "restart_stage1_flour@1",
     [](Events& e) {
         const std::size_t at = indexOf(e, "running", "name", "Level_Screen_1", 2);
         e.insert(e.begin() + static_cast<long>(at) + 1, effectEvent("Complete.mp3"));
     }},
    {"the old panel drops in after home", "home_stage5_closed@3",
     [](Events& e) {
         const std::size_t at = indexOf(e, "running", "name", "MainScreen", 2);
         e.insert(e.begin() + static_cast<long>(at) + 1, effectEvent("level_complete.mp3"));
     }},
    {"a topping without its sound", "pizza2", [](Events& e) { e.erase(e.begin() + static_cast<long>(indexOf(e, "effect", "file", "Mask.mp3", 3))); }},
    {"a sound with sound off", "sound_off",
     [](Events& e) {
         const std::size_t at = indexOf(e, "running", "name", "Level_Screen_2");
         e.insert(e.begin() + static_cast<long>(at) + 1, effectEvent("Pimple Burst.mp3"));
     }},
    {"stage 3 without its host message", "pizza1",
     [](Events& e) { e.erase(e.begin() + static_cast<long>(indexOf(e, "host", "message", "LoadingChartboost"))); }},
    {"an error event", "pizza4", [](Events& e) {
         // tokenOf gives "" for an error event, so the tokens still match the plan and only the
         // trace's list of errors shows it.
         nlohmann::json error = eventOf("error");
         error["text"] = "picture \"x.png\" not found";
         e.push_back(error);
     }},
    {"the game does not end on the title", "pizza1", [](Events& e) { e.pop_back(); }},
    {"the scene moved in the background", "background",
     [](Events& e) { e[indexOf(e, "tree", "type", "tree", 2)]["nodes"]["name"] = "ovenDoor"; }},
    {"the pour lost its place in the background", "background",
     [](Events& e) { e[indexOf(e, "effect", "file", "Complete.mp3")]["t"] = 99.5; }},
};

INSTANTIATE_TEST_SUITE_P(Table, CheckerCatches, ::testing::ValuesIn(kSpoilings));

}  // namespace
