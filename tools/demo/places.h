#pragma once

#include <array>
#include <string>
#include <vector>

// Where the game's things stand, in design points (768 x 1024, origin bottom-left): what every
// script written here touches.
namespace demo::places {

struct Point {
    int x, y;
};

// "X Y", as a script line takes a point.
inline std::string at(Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// The title's play button once it has slid in, and the pizza cards of the choice.
constexpr Point kPlayButton{655, 127};
constexpr std::array<Point, 4> kPizzaCards{{{190, 590}, {578, 590}, {190, 275}, {578, 275}}};
// The completion panel's button once the panel has landed.
constexpr Point kCompletionButton{384, 410};
// The settings menu's buttons once it is open.
constexpr Point kSettings{54, 62};
constexpr Point kHome{154, 62};
constexpr Point kSound{254, 62};
constexpr Point kRestart{354, 62};

// Stage 1: the dough's desk items in the order they go into the bowl; stage 3: the sauce's.
constexpr std::array<Point, 5> kDoughItems{{{65, 790}, {233, 790}, {384, 790}, {545, 790}, {690, 790}}};
constexpr std::array<Point, 4> kSauceItems{{{150, 790}, {300, 790}, {450, 790}, {630, 790}}};
// The spoon's desk item, and where the finger circles so that the tip stirs each bowl: the tip
// hangs 130 left of and 250 below the finger.
constexpr Point kSpoon{666, 508};
constexpr Point kDoughStir{514, 658};
constexpr Point kSauceStir{514, 600};

// Stage 2: the rolling pin at rest.
constexpr Point kPin{384, 820};

// Stage 4: the mixture and the cheese block on the desk, the grater's two places.
constexpr Point kMixture{627, 356};
constexpr Point kCheese{609, 596};
constexpr Point kGraterFirst{192, 709};
constexpr Point kGraterSecond{355, 709};
// The chosen pizza's toppings come down the right side, all at this x.
constexpr int kToppingX = 650;
struct Topping {
    const char* name;
    int y;
};
// From the top of the column down.
const std::array<std::vector<Topping>, 4> kToppings{{
    {{"green pepper", 712}, {"paneer", 512}, {"red pepper", 312}},
    {{"black olives", 812}, {"green pepper", 612}, {"mushrooms", 412}, {"tomato", 212}},
    {{"black olives", 812}, {"corn", 642}, {"green pepper", 472}, {"onion", 302}, {"tomato", 132}},
    {{"green pepper", 812}, {"onion", 612}, {"paneer", 412}, {"tomato", 212}},
}};
inline Point topping(int pizza, std::size_t row) { return {kToppingX, kToppings.at(pizza - 1).at(row).y}; }

// Stage 5: the oven's switch and knob, the pizza on the table and in the oven.
constexpr Point kOvenSwitch{642, 586};
constexpr Point kKnob{623, 698};
constexpr Point kPizzaOnTable{322, 257};
constexpr Point kPizzaInOven{322, 679};

}  // namespace demo::places
