/*
 * Defines the two globals; resetGameState() repeats their initial values by hand.
 */
#include "shell/game_state.h"

int MUSIC = 1;
int SELECTED_PIZZA = 0;

void resetGameState() {
    MUSIC = 1;
    SELECTED_PIZZA = 0;
}
