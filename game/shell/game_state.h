#pragma once

// Process-wide game state; the only state that outlives a scene. Never persisted.
extern int MUSIC;           // 1 sound on, 0 off; starts at 1 in every process
extern int SELECTED_PIZZA;  // 1..4 as numbered on the pizza-choice scene; 0 before the first choice

// Back to the values of a fresh process (tests).
void resetGameState();
