/*
 * Builds the test scripts by appending finger commands, waits and shots to a ScriptWriter. Each
 * file function makes its own writer and a Stages over it, picks a pizza, plays the earlier stages
 * with the quick methods and its own stage with the detailed one, and returns the gathered text.
 * The commands play in the order of the calls, so the stages must be called in the game's order;
 * each one ends in panel(), whose tap leads into the next scene. Quick and detailed play share the
 * pour tables.
 */
#include "demo/stage_scripts.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "demo/places.h"
#include "demo/script_writer.h"

namespace demo {

namespace {

using places::Point;

// Where a drag lets go of an ingredient: inside the bowl, where its pour has started.
constexpr Point kDoughBowl{384, 380};
constexpr Point kSauceBowl{384, 350};
// Where the mixture is let go: its probe, 230 left of and 20 above the finger, over the centre.
constexpr Point kMixtureDrop{480, 445};

// One ingredient dragged into the bowl and its sequence waited out; a detailed stage takes a
// shot part way through the wait.
struct Pour {
    const char* name;
    Point from;
    // The whole wait after the drag, with the time before the shot counted in it.
    int waitMs;
    // Null for an ingredient that gets no shot even in a detailed stage.
    const char* shot = nullptr;
    // Counted from the end of the drag and kept within waitMs: water's 3700 becomes 1600, the
    // shot, then 2100.
    int shotAfterMs = 0;
};

// The stirring, as circles of the finger round `centre`: one circle when played quickly, two
// with a shot between them in detail.
struct Stir {
    Point centre;
    int firstMs;
    // When null, stir() leaves out the second circle and secondMs is not read.
    const char* shot = nullptr;
    int secondMs = 0;
};

// The order here is the order of pouring, and in a detailed stage each name becomes the note
// beside its drag.
const Pour kDoughPours[] = {
    {"flour", places::kDoughItems[0], 3700},
    {"water", places::kDoughItems[1], 3700, "stage1_pouring_water", 1600},
    {"oil", places::kDoughItems[2], 3700, "stage1_pouring_oil", 1500},
    {"sugar", places::kDoughItems[3], 3700},
    {"salt", places::kDoughItems[4], 2700, "stage1_salting", 1200},
};
// Marjoram's shot comes after its full 2700 ms, so no second wait follows it.
const Pour kSaucePours[] = {
    {"salt", places::kSauceItems[0], 2700, "stage3_salt_shake", 300},
    {"pepper", places::kSauceItems[1], 2700},
    {"tomato sauce", places::kSauceItems[2], 3700, "stage3_tomato_pour", 1600},
    {"marjoram", places::kSauceItems[3], 2700, "stage3_spoon_hint", 2700},
};

// The steps every script is made of; `detailed` ones take shots, quick ones only get through.
class Stages {
public:
    // Only a reference is kept, so the writer must outlive this object, and text written to it
    // directly falls between the stages' own commands.
    explicit Stages(ScriptWriter& s) : s_(s) {}

    // Starts from the title scene, so it has to come before any stage. Pizzas count from 1 and the
    // cards from 0, hence the index of pizza - 1.
    void opening(int pizza) {
        s_.wait(2200, "the play button has slid in");
        s_.tap(places::kPlayButton);
        s_.wait(700);
        s_.tap(places::kPizzaCards.at(pizza - 1), pizza == 1 ? "the first pizza" : "pizza " + std::to_string(pizza));
        s_.wait(1200);
    }

    // The panel drops in and lands; its button leads on to the next scene.
    void panel(int waitMs, const std::string& completeShot = "", const std::string& nextShot = "") {
        // The button can only be tapped once the panel has landed, so the wait comes first. A
        // stage that has already waited after its last action passes a shorter time.
        s_.wait(waitMs);
        if (!completeShot.empty()) s_.shot(completeShot);
        s_.tap(places::kCompletionButton);
        // Gives the next scene a second to come up, so that both the next shot and the first touch
        // of the following stage find it there.
        s_.wait(1000);
        if (!nextShot.empty()) s_.shot(nextShot);
    }

    // The drag lasts the same and the waits add up to the same whether detailed or not, so a
    // change to a table's waitMs moves the quick and the detailed scripts alike.
    void pours(std::span<const Pour> list, Point bowl, bool detailed) {
        for (const Pour& p : list) {
            s_.drag(p.from, bowl, 800, detailed ? p.name : "");
            if (!detailed || !p.shot) {
                s_.wait(p.waitMs);
                continue;
            }
            s_.wait(p.shotAfterMs);
            s_.shot(p.shot);
            // Skipped when the shot has used up the whole wait, which would otherwise write a wait
            // of 0.0.
            if (p.waitMs > p.shotAfterMs) s_.wait(p.waitMs - p.shotAfterMs);
        }
    }

    // The finger stays down from the spoon's pick-up through the shot to the end of the last
    // circle, so the shot shows the spoon in use. The circling adds up to 5000 ms in each use
    // here: 5000 when quick, 2000 + 3000 in stage 1 and 1500 + 3500 in stage 3.
    void stir(const Stir& stir) {
        s_.down(places::kSpoon);
        s_.glide(stir.centre, 500);
        s_.circle(stir.centre, 40, stir.firstMs);
        if (stir.shot) {
            s_.shot(stir.shot);
            s_.circle(stir.centre, 40, stir.secondMs);
        }
        s_.up();
    }

    void quickStage1() {
        s_.section("Stage 1: five ingredients into the bowl, then the spoon round the middle of the bowl.");
        pours(kDoughPours, kDoughBowl, false);
        // With no shot named, this is a single circle of 5000 ms.
        stir({places::kDoughStir, 5000});
        panel(2200);
    }

    void quickStage2() {
        s_.section("Stage 2: the pin from its rest onto the dough, rolled round until the dough is flat.");
        s_.down(places::kPin);
        s_.glide({380, 502}, 400);
        // One unbroken hold does the work that the detailed stage spreads over four strokes, so
        // the pin is grabbed only once.
        s_.circle({380, 502}, 60, 5000);
        s_.up();
        panel(2200);
    }

    void quickStage3() {
        s_.section("Stage 3: salt, pepper, tomato sauce and marjoram into the bowl, then the spoon round it.");
        pours(kSaucePours, kSauceBowl, false);
        stir({places::kSauceStir, 5000});
        panel(2200);
    }

    // The pizza must be the one given to opening(), since it selects which toppings are tapped and
    // where.
    void quickStage4(int pizza) {
        s_.section("Stage 4: the mixture onto the base, the cheese rubbed on the grater at both its places, then "
                   "pizza " + std::to_string(pizza) + "'s toppings.");
        s_.drag(places::kMixture, kMixtureDrop, 800);
        // The detailed stage waits the same 3100 ms for the mixture, split by a shot into 1500 and
        // 1600.
        s_.wait(3100);
        // The block is put down between the two places because the grater moves once the first
        // rubbing is done; the second round has to pick it up again and rub where the grater now
        // stands.
        for (const auto& [place, ms] : {std::pair{places::kGraterFirst, 3000}, std::pair{places::kGraterSecond, 2000}}) {
            s_.down(places::kCheese);
            s_.glide(place, 500);
            s_.circle(place, 30, ms);
            s_.up();
        }
        // Time for the worktop to clear and the toppings to arrive; a tap before that would find
        // none in place.
        s_.wait(2800);
        // Taps each row once in the table's order, with 300 ms between taps and none before the
        // first.
        for (std::size_t row = 0; row < places::kToppings.at(pizza - 1).size(); ++row) {
            if (row > 0) s_.wait(300);
            s_.tap(places::topping(pizza, row));
        }
        panel(2200);
    }

    void stage1() {
        s_.section("Each ingredient from its desk item to the bowl; the pour starts as the tool meets the bowl.");
        pours(kDoughPours, kDoughBowl, true);
        s_.section("The spoon: its tip hangs 130 left of and 250 below the finger, so circling round (514, 658) "
                   "stirs the middle of the bowl.");
        stir({places::kDoughStir, 2000, "stage1_mixing", 3000});
        // The first shot shows the landed panel; the second is taken a second after the tap, when
        // stage 2 is up.
        panel(2200, "stage1_complete", "stage2_start");
    }

    // Each stroke grabs the pin afresh, because lifting the finger sends it home. The first three
    // end in strokeEnd(), which leaves a dump and a shot of the dough after each, so its
    // flattening can be followed step by step.
    void stage2() {
        s_.section("Stroke 1: the pin onto the dough, then side to side across it.");
        pinOntoDough();
        s_.shot("stage2_holding", "the hint over the dough until the first counting move");
        s_.glide({250, 460}, 500);
        s_.glide({500, 460}, 500);
        strokeEnd(400, "stage2_bun_02");
        s_.section("Stroke 2: up and down through the middle.");
        pinOntoDough();
        s_.glide({380, 380}, 500);
        s_.glide({380, 560}, 500);
        strokeEnd(400, "stage2_bun_03");
        s_.section("Stroke 3: round and round.");
        pinOntoDough();
        s_.circle({380, 500}, 80, 1000);
        // Taken with the finger still down, so the pin is on the dough; the shots from strokeEnd()
        // come after it has gone home.
        s_.shot("stage2_rolling");
        strokeEnd(400, "stage2_bun_04");
        s_.section("Stroke 4: side to side until the base is flat; the pin goes home by itself mid-stroke.");
        pinOntoDough();
        s_.glide({250, 450}, 500);
        s_.glide({510, 450}, 500);
        s_.glide({250, 450}, 500);
        // The finger is lifted even though the pin has already left it, so that the tap on the
        // panel's button starts as a new touch.
        s_.up();
        s_.wait(300);
        s_.shot("stage2_bun_05");
        s_.dump();
        // The 300 ms before the shot count towards the panel's time: 300 + 1900 makes the 2200
        // that the quick stage waits.
        panel(1900, "stage2_complete", "stage3_start");
    }

    void stage3() {
        s_.section("Each shaker or can is dragged from its desk item to the bowl; its sequence starts the moment "
                   "it meets the bowl, and the rest of the drag is not felt.");
        pours(kSaucePours, kSauceBowl, true);
        s_.section("The spoon circles round (514, 600) to stir the middle of the bowl; the stirring ends on its "
                   "own after 255 counting moves.");
        stir({places::kSauceStir, 1500, "stage3_spinning", 3500});
        panel(2200, "stage3_complete", "stage4_start");
    }

    // The toppings are tapped in the order of `rows`, a row given twice is tapped again.
    void stage4(int pizza, const std::vector<std::size_t>& rows) {
        // Begins the shots that depend on the toppings. The mixture and grating shots go without
        // it, so they bear the same names in all four pizza scripts.
        const std::string p = "stage4_pizza" + std::to_string(pizza) + "_";
        s_.section("Stage 4, step 1: the mixture from its desk item onto the pizza. It hangs left of the finger, "
                   "and it spreads the moment its probe (230 left of and 20 above the finger) meets the centre.");
        s_.drag(places::kMixture, kMixtureDrop, 800);
        s_.wait(1500);
        s_.shot("stage4_mixture_spreading");
        s_.wait(1600);
        s_.shot("stage4_mixture_spread", "the mixture over the base, the hint under the cheese");
        s_.section("Step 2: the cheese block rubbed round and round on the grater. When the counter reaches 100 "
                   "the grater moves right; the block is lifted, picked up again and rubbed at the new place.");
        // The first place is rubbed in two grabs, 1000 + 600 ms here and 1000 ms in the next, 2600
        // in all. The grater has to move within that time, since the next shot shows it at its
        // second place.
        grate(places::kGraterFirst, "stage4_grating", "", 600);
        s_.wait(300);
        grate(places::kGraterFirst, "stage4_grater_moved", "the grater at its second place, the hint over it", 0);
        s_.wait(300);
        // Written out instead of calling grate(), because one shot falls between the pick-up and
        // the glide, while the hint still shows, and another after the finger is lifted.
        s_.down(places::kCheese);
        s_.shot("stage4_hint_second_place");
        s_.glide(places::kGraterSecond, 500);
        s_.circle(places::kGraterSecond, 30, 1000);
        s_.shot("stage4_grating_second_place");
        s_.circle(places::kGraterSecond, 30, 1000);
        s_.up();
        s_.shot("stage4_cheese_grated");
        s_.section("Step 3: the worktop clears and pizza " + std::to_string(pizza) +
                   "'s toppings slide down into their column.");
        s_.wait(1750);
        s_.shot(p + "toppings_coming");
        s_.wait(1000);
        s_.shot(p + "toppings_in");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string name = places::kToppings.at(pizza - 1).at(rows[i]).name;
            // Only a repeat straight after the same row counts: in {0, 1, 1, 2, 3} that is the
            // third tap. A row that came back later would get the plain note.
            const bool again = i > 0 && rows[i] == rows[i - 1];
            s_.tap(places::topping(pizza, rows[i]), again ? name + " again: the same, nothing completes" : name);
            s_.wait(500);
        }
        s_.shot(p + "finished");
        // The last tap is already followed by 500 ms, so 1700 more makes the usual 2200.
        panel(1700, p + "complete", "stage5_pizza" + std::to_string(pizza) + "_start");
    }

    // `p` begins each shot's name.
    void stage5(const std::string& p) {
        s_.section("Stage 5: the switch opens the door; the pizza is carried from the table into the oven; the "
                   "switch closes the door; the knob heats the oven; the switch opens it again; the baked pizza "
                   "is carried back to the table; the switch closes the door and the panel drops in.");
        s_.tap(places::kOvenSwitch, "the switch: the door slides open in 1.0 s");
        s_.wait(1200);
        s_.shot(p + "open_empty", "the hint over the pizza on the table");
        // Let go short of the oven on purpose, to show the pizza returning; the carry that follows
        // starts from the table again and relies on that return.
        s_.drag(places::kPizzaOnTable, {330, 430}, 400, "lifted too early: the pizza goes back to the table");
        s_.wait(300);
        s_.shot(p + "put_back");
        // A drag is a single command with no room for a shot inside it, so this carry is written
        // as down, two glides and up, with the shot between the glides.
        s_.down(places::kPizzaOnTable, "into the oven; it lands as it meets the oven's pizza place");
        s_.glide({322, 450}, 400);
        s_.shot(p + "carrying_in", "the carried pizza, the hint under the inside of the oven");
        s_.glide(places::kPizzaInOven, 400);
        s_.up();
        s_.wait(300);
        s_.shot(p + "pizza_in_oven", "the open oven with the pizza inside, the hint under the switch");
        s_.tap(places::kOvenSwitch, "the door closes in 1.0 s");
        // The door needs 1000 ms, so 200 are to spare before the shot and the next touch. The
        // other waits for the door are the same.
        s_.wait(1200);
        s_.shot(p + "knob_hint");
        s_.tap(places::kKnob, "the knob: 3.0 s of heat, the door glowing, the knob turning once");
        s_.wait(1500);
        s_.shot(p + "heating");
        // Together with the 1500 before the shot this is 3200 ms, just over the 3.0 s of heat, so
        // the switch is tapped only after the heating has ended.
        s_.wait(1700);
        s_.shot(p + "heated_door", "the heated door shut, the hint under the switch again");
        s_.tap(places::kOvenSwitch, "the door opens");
        s_.wait(1200);
        s_.shot(p + "open_baked", "the heated door slid aside, the baked pizza inside");
        s_.down(places::kPizzaInOven, "back onto the table");
        s_.glide({322, 480}, 300);
        s_.shot(p + "carrying_out", "the hint below the pizza's place on the table");
        s_.glide(places::kPizzaOnTable, 500);
        s_.up();
        s_.wait(300);
        s_.shot(p + "pizza_out");
        s_.tap(places::kOvenSwitch, "the door closes; the panel drops in 1.0 s later, in 2.0 s");
        // The button leads back to the title here, so the last shot is named for that scene and
        // nothing can follow but a new opening().
        panel(2200, p + "complete", p + "title");
    }

private:
    // Leaves the finger down at (380, 560), so each stroke starts from the same point and its
    // caller must lift the finger.
    void pinOntoDough() {
        s_.down(places::kPin);
        s_.glide({380, 560}, 300);
    }
    // The finger lifted, the pin home, the dough's state dumped and shot.
    void strokeEnd(int waitMs, const std::string& shot) {
        // The lift comes first so that the pin has waitMs to slide home; the dump and the shot
        // then record the same resting state.
        s_.up();
        s_.wait(waitMs);
        s_.dump();
        s_.shot(shot);
    }
    // The block picked up and rubbed round a place of the grater for a second, a shot, and on
    // for `moreMs` more.
    void grate(Point place, const std::string& shot, const std::string& note, int moreMs) {
        // The shot is taken with the block still held on the grater. With moreMs at 0 the finger
        // lifts right after it.
        s_.down(places::kCheese);
        s_.glide(place, 500);
        s_.circle(place, 30, 1000);
        s_.shot(shot, note);
        if (moreMs > 0) s_.circle(place, 30, moreMs);
        s_.up();
    }

    // Not owned; the file functions declare the writer before the Stages that uses it.
    ScriptWriter& s_;
};

ScriptFile stage1File() {
    ScriptWriter s("Stage 1, the dough: from the title through the pizza choice, five ingredients dragged into the bowl, "
             "the spoon stirred round the bowl, and the completion button on to stage 2.");
    Stages stages(s);
    s.section("The title and the pizza choice.");
    stages.opening(1);
    // Taken here because opening() takes no shots; its last wait of 1200 ms has let the first
    // stage appear.
    s.shot("stage1_start");
    stages.stage1();
    return {"stage1.txt", s.text()};
}

ScriptFile stage2File() {
    ScriptWriter s("Stage 2, the rolling: from the title through stage 1, then the pin grabbed from its rest and rolled "
             "over the dough in four strokes until the base is flat, and the completion button on to stage 3. Each "
             "stroke lifts the finger, so the pin slides home and the next grab starts again.");
    Stages stages(s);
    s.section("The title and the pizza choice.");
    stages.opening(1);
    stages.quickStage1();
    // The stage 1 script ends with a shot of this same name, reached there through the detailed
    // stage instead of the quick one.
    s.shot("stage2_start", "the ball of dough, the pin at rest, the hint under it");
    stages.stage2();
    return {"stage2.txt", s.text()};
}

ScriptFile stage3File() {
    ScriptWriter s("Stage 3, the sauce: from the title through the first two stages, then salt, pepper, tomato sauce and "
             "marjoram dragged from the worktop into the bowl, the spoon stirred round the bowl until the sauce is "
             "done, and the completion button on to stage 4.");
    Stages stages(s);
    s.section("The title and the pizza choice.");
    stages.opening(1);
    stages.quickStage1();
    stages.quickStage2();
    // quickStage2() ended by waiting a second after the button, so the third stage is already on
    // screen.
    s.shot("stage3_start");
    stages.stage3();
    return {"stage3.txt", s.text()};
}

// `pizza` counts from 1 and `rows` from 0, as positions in that pizza's list of toppings. The same
// pizza goes to opening() and stage4(), so the tapped column matches the chosen card.
ScriptFile stage4File(int pizza, const std::vector<std::size_t>& rows) {
    const std::string n = std::to_string(pizza);
    ScriptWriter s("Stage 4 with pizza " + n + ": from the title through stages 1 to 3, then the mixture dragged onto the "
             "base, the cheese block rubbed on the grater, pizza " + n + "'s toppings tapped in the column on the "
             "right, the completion button on to stage 5, the pizza baked there, and back to the title scene.");
    Stages stages(s);
    s.section("The title and the pizza choice.");
    stages.opening(pizza);
    stages.quickStage1();
    stages.quickStage2();
    stages.quickStage3();
    s.shot("stage4_start");
    stages.stage4(pizza, rows);
    // The pizza's number in the prefix keeps these shots apart from those of stage5.txt, which
    // passes plain "stage5_".
    stages.stage5("stage5_pizza" + n + "_");
    return {"stage4_pizza" + n + ".txt", s.text()};
}

ScriptFile stage5File() {
    ScriptWriter s("Stage 5, the oven: from the title through stages 1 to 4 with the first pizza, then the door opened "
             "with the switch, the pizza carried into the oven (once lifted too early and put back), the door "
             "closed, the knob turned to heat, the door opened, the baked pizza carried back to the table, the door "
             "closed, and the completion button back to the title scene.");
    Stages stages(s);
    s.section("The title and the pizza choice.");
    stages.opening(1);
    stages.quickStage1();
    stages.quickStage2();
    stages.quickStage3();
    // The argument has to match opening(1) above: another number would tap the places of a
    // different pizza's toppings.
    stages.quickStage4(1);
    s.shot("stage5_start");
    stages.stage5("stage5_");
    return {"stage5.txt", s.text()};
}

}  // namespace

// Each file has a writer of its own, so the entries don't depend on each other. The rows vary the
// order of the taps: pizza 1 starts with its second topping and pizza 3 runs backwards, while
// pizza 4 keeps the order of the table.
std::vector<ScriptFile> stageScripts() {
    return {
        stage1File(),
        stage2File(),
        stage3File(),
        // Pizza 2 taps its green pepper twice: the second tap completes nothing.
        stage4File(1, {1, 0, 2}),
        stage4File(2, {0, 1, 1, 2, 3}),
        stage4File(3, {4, 3, 2, 1, 0}),
        stage4File(4, {0, 1, 2, 3}),
        stage5File(),
    };
}

}  // namespace demo
