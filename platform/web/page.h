#pragma once

#include <string>

namespace platform::web {

// What the game tells the page around it (index.html and page.js, through window.tinyOven).
// The page keeps no game state: it shows, collects and forwards.

// The address asks for the trace (?trace).
bool pageWantsTrace();
// The address asks for the steady clock (?clock=steady), a test's mode: each animation frame
// ticks the game 1/60 s, only up to the tick the page holds it at, and draws it only when the
// page asks (window.tinyOven.clock).
bool pageWantsSteadyClock();
// Steady clock: the tick the page lets the game go up to (clock.until; 0 until the page sets it).
long pageClockHold();
// Steady clock: whether the page asks to see the game as it stands (clock.show, then cleared).
bool pageClockTakeShow();
// Steady clock: the game stands at `ticks` ticks, drawn there if `shown` (clock.ticks, and
// clock.onFrame(ticks, shown) when the page waits for it).
void pageClockFrame(long ticks, bool shown);
// One trace line (JSON): the page collects it in window.tinyOven.trace and logs it.
void pageTraceLine(const std::string& line);
// The game cannot go on: the page shows `message` in place of the canvas.
void pageShowError(const std::string& message);
// A frame was drawn; its tick and draw took these milliseconds.
void pageFrameDrawn(double tickMs, double drawMs);
// A message for the host (openURL on the phone): logged, and handed to an embedding page.
void pageHostMessage(const std::string& method, const std::string& message);
// The resources' packages in play order, a line each, HERE GROUP FILE FILE ... apart by tabs
// (HERE 1 when its files are in place), asked for once at the start: from then on the page calls
// tiny_oven_files_arrived(index) as each one's are. Empty without the page.
std::string pagePackages();
// A scene waits for `group`'s package: if the page cannot get it, it says so now.
void pageGameWaitsFor(const std::string& group);

}  // namespace platform::web
