#include "demo/plan.h"

#include <functional>
#include <map>
#include <stdexcept>

#include "demo/places.h"

#ifndef TINY_OVEN_AD_UNIT_ID
#error "TINY_OVEN_AD_UNIT_ID comes from the build"
#endif

namespace demo {

namespace {

using places::at;
using places::Point;

std::string tap(Point p) { return "tap " + at(p); }

// Thrown at an interruption point: the stage that was left, and how.
struct LeftStage {
    int stage;
    bool home;
};

// Writes a scenario's script and its expected trace side by side, one game step at a time,
// keeping the sound switch as the game does.
class Game {
public:
    explicit Game(Plan& plan) : plan_(plan) {}

    bool music = true;
    int pizza = 1;
    // Run when the script reaches a point of that name (may throw LeftStage).
    std::map<std::string, std::function<void()>> hooks;

    void line(const std::string& text) { plan_.script.push_back(text); }
    void comment(const std::string& text) { line("# " + text); }
    void expect(const Token& token) { plan_.expected.push_back(token); }
    // A sound effect, heard only with sound on.
    void sound(const std::string& file) {
        if (music) expect("effect " + file);
    }
    // A point of the game: a screenshot, and whatever the scenario does there.
    void point(const std::string& name) {
        line("shot " + name);
        const auto hook = hooks.find(name);
        if (hook != hooks.end()) {
            const auto run = hook->second;
            hooks.erase(hook);
            run();
        }
    }
    int dumps = 0;

    void launch() {
        comment("Launch: the music starts and the title runs at once.");
        expect("music play BG.mp3");
        expect("scene MainScreen");
        expect("running MainScreen");
    }

    void title() {
        comment("The title: the play button slides in during the second second.");
        line("wait 2.2");
        point("title");
        line(tap(places::kPlayButton));
        sound("Button.mp3");
        expect("host openURL " TINY_OVEN_AD_UNIT_ID);
        expect("scene Level_Screen");
        expect("running Level_Screen");
    }

    void choosePizza(int n) {
        pizza = n;
        comment("The pizza choice: the home button is in by now; pizza " + std::to_string(n) + ".");
        line("wait 1.0");
        point("choice");
        line(tap(places::kPizzaCards.at(n - 1)));
        sound("Tap_Sound.mp3");
        enterStage(1);
    }

    // A stage's set-up and its fade-in; `soundBefore`, a sound that plays between the two (the
    // button that built it).
    void enterStage(int stage, const char* soundBefore = nullptr) {
        if (stage >= 3) expect("host openURL LoadingChartboost");
        if (music) {
            expect("music resume");
            expect("volume 5");
        } else {
            expect("music pause");
            expect("volume 0");
        }
        expect("scene Level_Screen_" + std::to_string(stage));
        if (soundBefore) sound(soundBefore);
        expect("running Level_Screen_" + std::to_string(stage));
    }

    void stage(int n) {
        switch (n) {
            case 1: stage1(); break;
            case 2: stage2(); break;
            case 3: stage3(); break;
            case 4: stage4(); break;
            case 5: stage5(); break;
            default: throw std::logic_error("no stage " + std::to_string(n));
        }
    }

    // The settings menu opened, then one of its buttons once the buttons have spread out.
    void settingsThen(Point button) {
        line(tap(places::kSettings));
        sound("Button.mp3");
        line("wait 0.6");
        line(tap(button));
    }

    void toggleSound() {
        comment("Sound switched " + std::string(music ? "off" : "on") + " from the settings menu.");
        settingsThen(places::kSound);
        sound("Tap_Sound.mp3");
        if (music) {
            expect("music pause");
            expect("volume 0");
        } else {
            expect("music resume");
            expect("volume 5");
        }
        music = !music;
    }

    void restart(int stage) {
        comment("Restart in the middle of it.");
        settingsThen(places::kRestart);
        sound("Tap_Sound.mp3");
        enterStage(stage);
        throw LeftStage{stage, false};
    }

    void home(int stage) {
        comment("Home in the middle of it.");
        settingsThen(places::kHome);
        sound("Tap_Sound.mp3");
        expect("scene MainScreen");
        expect("running MainScreen");
        throw LeftStage{stage, true};
    }

    // Once the panel is down the settings menu no longer answers, not even its hidden buttons.
    void pressDeadSettings() {
        comment("The settings menu is dead under the completion panel.");
        line(tap(places::kSettings));
        line("wait 0.6");
        line(tap(places::kHome));
        line(tap(places::kRestart));
    }

    // Away and back: nothing moves while away, and the sequence goes on where it stopped.
    void awayAndBack() {
        comment("To the background and back.");
        line("dump");
        line("background");
        expect("background");
        if (music) {
            expect("music pause");
            expect("effects pause_all");
        }
        line("wait 3.0");
        line("dump");
        plan_.equalDumps.emplace_back(dumps, dumps + 1);
        dumps += 2;
        line("foreground");
        expect("foreground");
        if (music) {
            expect("music resume");
            expect("effects resume_all");
        }
    }

    void finish() {
        comment("Back on the title.");
        line("wait 1.0");
        point("title_again");
    }

private:
    // The panel drops in 1 s after the last step and lands 1 s later; its button leads on.
    void completion(int stage, const std::string& label) {
        comment("The completion panel drops in and its button leads on.");
        sound("level_complete.mp3");
        line("wait 2.2");
        point(label + "_panel");
        line(tap(places::kCompletionButton));
        if (stage < 5) {
            // The next stage is built by GO_OK before the button's own sound plays.
            enterStage(stage + 1, "Pimple Burst.mp3");
        } else {
            expect("scene MainScreen");
            sound("Pimple Burst.mp3");
            expect("running MainScreen");
        }
    }

    void stageStart(int n) {
        line("wait 1.0");
        point("stage" + std::to_string(n) + "_start");
    }

    // An ingredient lifted from its desk item, carried over and into the bowl along a path.
    void carry(Point from, const std::string& over, const std::string& into) {
        line("down " + at(from));
        sound("Pimple Burst.mp3");
        line("glide " + over + " 0.4");
        line("glide " + into + " 0.5");
        line("up");
    }

    struct Ingredient {
        const char* name;
        Point from;
        const char* over;
        const char* wait;  // until its sequence is over and the next step waits
    };

    // Each ingredient carried into the bowl, its sequence waited out; stars at its end.
    void pourAll(const std::string& stage, const std::vector<Ingredient>& ingredients, const std::string& bowl) {
        for (const Ingredient& i : ingredients) {
            comment(std::string("The ") + i.name + ": lifted from the worktop, over and into the bowl.");
            carry(i.from, i.over, bowl);
            point(stage + "_" + i.name);
            line(std::string("wait ") + i.wait);
            sound("Complete.mp3");
        }
    }

    // The spoon lifted from its desk item and circled round `centre` until the stirring is done.
    void stir(Point centre, const std::string& seconds) {
        line("down " + at(places::kSpoon));
        sound("Pimple Burst.mp3");
        line("glide " + at(centre) + " 0.5");
        line("circle " + at(centre) + " 40 " + seconds);
        line("up");
        sound("Complete.mp3");
    }

    void stage1() {
        comment("Stage 1, the dough: five ingredients into the bowl, then the spoon.");
        stageStart(1);
        const auto& items = places::kDoughItems;
        pourAll("stage1", {{"flour", items[0], "150 650", "3.7"},
                           {"water", items[1], "300 640", "3.7"},
                           {"oil", items[2], "384 620", "3.7"},
                           {"sugar", items[3], "470 640", "3.7"},
                           {"salt", items[4], "600 640", "2.7"}},
                "384 420");
        comment("Stirring: the spoon's tip hangs 130 left of and 250 below the finger, so circles");
        comment("round (514, 658) stir the middle of the bowl; the dough is done after 255 moves.");
        stir(places::kDoughStir, "4.0");
        point("stage1_mixed");
        completion(1, "stage1");
    }

    void stage2() {
        comment("Stage 2, rolling: the pin rolled up and down over the dough until it is flat.");
        stageStart(2);
        line("down " + at(places::kPin));
        sound("Pimple Burst.mp3");
        line("glide 380 620 0.4");
        for (int stroke = 0; stroke < 4; ++stroke) {
            line("glide 340 400 0.5");
            line("glide 420 620 0.5");
        }
        line("glide 380 500 0.25");
        line("up");
        sound("Complete.mp3");
        point("stage2_rolled");
        completion(2, "stage2");
    }

    void stage3() {
        comment("Stage 3, the sauce: salt, pepper, tomato sauce and marjoram, then the spoon.");
        stageStart(3);
        const auto& items = places::kSauceItems;
        pourAll("stage3", {{"salt", items[0], "250 640", "2.6"},
                           {"pepper", items[1], "330 660", "2.6"},
                           {"tomato", items[2], "430 660", "3.6"},
                           {"marjoram", items[3], "560 660", "2.6"}},
                "384 380");
        comment("Stirring round (514, 600) keeps the spoon's tip in the sauce; 255 moves finish it.");
        stir(places::kSauceStir, "3.9");
        point("stage3_stirred");
        completion(3, "stage3");
    }

    void stage4() {
        comment("Stage 4: the mixture onto the pizza, the cheese rubbed on the grater, the toppings.");
        stageStart(4);
        comment("The mixture is carried to the middle of the pizza and spreads there for 3 s.");
        line("down " + at(places::kMixture));
        sound("Pimple Burst.mp3");
        line("glide 560 420 0.4");
        line("glide 488 443 0.4");
        line("up");
        point("stage4_mixture");
        line("wait 3.2");
        sound("Complete.mp3");
        comment("The grater comes in at the first move and moves right after 155 rubs.");
        line("down " + at(places::kCheese));
        sound("Pimple Burst.mp3");
        line("glide " + at(places::kGraterFirst) + " 0.6");
        rub(places::kGraterFirst, 42, 5);
        line("glide " + at(places::kGraterSecond) + " 0.4");
        rub(places::kGraterSecond, 35, 3);
        line("up");
        point("stage4_grated");
        comment("The toppings of the chosen pizza come down the right side; each is tapped once.");
        line("wait 2.8");
        point("stage4_toppings");
        for (std::size_t row = 0; row < places::kToppings.at(pizza - 1).size(); ++row) {
            if (row > 0) line("wait 0.4");
            line(tap(places::topping(pizza, row)));
            sound("Mask.mp3");
        }
        point("stage4_topped");
        completion(4, "stage4");
    }

    // The cheese block rubbed side to side across a place of the grater.
    void rub(Point place, int reach, int strokes) {
        for (int stroke = 0; stroke < strokes; ++stroke) {
            line("glide " + at({place.x - reach, place.y}) + " 0.3");
            line("glide " + at({place.x + reach, place.y}) + " 0.3");
        }
    }

    void stage5() {
        comment("Stage 5, baking: door, pizza in, door, knob, door, pizza out, door.");
        stageStart(5);
        comment("Each press of the switch moves the door for 1 s; the knob heats for 3 s.");
        press(places::kOvenSwitch, "stage5_opening");
        line("wait 1.2");
        carryPizza(places::kPizzaOnTable, places::kPizzaInOven, "stage5_pizza_in");
        press(places::kOvenSwitch, "stage5_closing");
        line("wait 1.2");
        press(places::kKnob, "stage5_heating");
        line("wait 3.2");
        press(places::kOvenSwitch, "stage5_reopening");
        line("wait 1.2");
        carryPizza(places::kPizzaInOven, places::kPizzaOnTable, "stage5_pizza_out");
        press(places::kOvenSwitch, "stage5_closed");
        completion(5, "stage5");
    }

    // A tap on the oven's switch or knob: its sound, then the step's point.
    void press(Point place, const std::string& pointName) {
        line(tap(place));
        sound("Pimple Burst.mp3");
        point(pointName);
    }

    // The pizza picked up (its sound), carried over the oven's mouth and put down.
    void carryPizza(Point from, Point to, const std::string& pointName) {
        line("down " + at(from));
        sound("Pimple Burst.mp3");
        line("glide 322 460 0.4");
        line("glide " + at(to) + " 0.4");
        line("up");
        point(pointName);
    }

    Plan& plan_;
};

// From the title through the five stages; a restart plays the stage again, home the whole game.
void playFromTitle(Game& game, int pizza) {
    game.title();
    game.choosePizza(pizza);
    for (int stage = 1; stage <= 5; ++stage) {
        try {
            game.stage(stage);
        } catch (const LeftStage& left) {
            if (left.home) {
                playFromTitle(game, pizza);
                return;
            }
            --stage;  // the same stage, new
        }
    }
    game.finish();
}

// "stage3_tomato" -> 3.
int stageOfPoint(const std::string& point) {
    if (point.size() < 7 || point.compare(0, 5, "stage") != 0 || point[5] < '1' || point[5] > '5' || point[6] != '_') {
        throw std::invalid_argument("\"" + point + "\" is not a point of a stage (stageN_...)");
    }
    return point[5] - '0';
}

Plan wholeGame(int pizza, const std::function<void(Game&)>& setHooks) {
    Plan plan;
    Game game(plan);
    setHooks(game);
    game.launch();
    playFromTitle(game, pizza);
    if (!game.hooks.empty()) throw std::logic_error("a hook at a point the game never reached: " + game.hooks.begin()->first);
    return plan;
}

}  // namespace

Plan buildPlan(const std::string& scenario) {
    for (int pizza = 1; pizza <= 4; ++pizza) {
        if (scenario == "pizza" + std::to_string(pizza)) return wholeGame(pizza, [](Game&) {});
    }
    if (scenario == "sound_off") {
        return wholeGame(2, [](Game& g) {
            g.hooks["stage1_start"] = [&g] { g.toggleSound(); };
            g.hooks["stage2_panel"] = [&g] { g.pressDeadSettings(); };
            g.hooks["stage4_start"] = [&g] { g.toggleSound(); };
        });
    }
    if (scenario == "background") {
        Plan plan = wholeGame(1, [](Game& g) {
            g.hooks["stage1_flour"] = [&g] { g.awayAndBack(); };
            g.hooks["stage5_heating"] = [&g] { g.awayAndBack(); };
        });
        plan.sameTimesAs = "pizza1";
        return plan;
    }
    // restart_POINT@PIZZA, home_POINT@PIZZA
    const std::size_t underscore = scenario.find('_');
    const std::size_t at = scenario.rfind('@');
    if (underscore != std::string::npos && at != std::string::npos && at > underscore && at + 2 == scenario.size() &&
        scenario[at + 1] >= '1' && scenario[at + 1] <= '4') {
        const std::string how = scenario.substr(0, underscore);
        const std::string point = scenario.substr(underscore + 1, at - underscore - 1);
        const int pizza = scenario[at + 1] - '0';
        const int stage = stageOfPoint(point);
        if (how == "restart") return wholeGame(pizza, [&](Game& g) { g.hooks[point] = [&g, stage] { g.restart(stage); }; });
        if (how == "home") return wholeGame(pizza, [&](Game& g) { g.hooks[point] = [&g, stage] { g.home(stage); }; });
    }
    throw std::invalid_argument("no scenario named \"" + scenario + "\"");
}

std::string scriptText(const Plan& plan, bool withShots) {
    // The shipped demo files carry this header word for word.
    std::string text =
        "# Tiny Oven headless script: one command a line, points in the 768 x 1024 design space.\n"
        "# Written by tools/demo (tiny-oven-demo demos DIR); the e2e tests play it and check its trace.\n";
    for (const std::string& l : plan.script) {
        if (!withShots && l.rfind("shot ", 0) == 0) continue;
        text += l;
        text += '\n';
    }
    return text;
}

std::vector<ScriptFile> demoScripts() {
    std::vector<ScriptFile> files;
    for (int pizza = 1; pizza <= 4; ++pizza) {
        const std::string name = "pizza" + std::to_string(pizza);
        files.push_back({name + ".txt", scriptText(buildPlan(name), true)});
    }
    return files;
}

}  // namespace demo
