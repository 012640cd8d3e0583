#pragma once

// Plays a sound effect the game's way: only when MUSIC is exactly 1, no loop, pitch 1, pan 0, gain 1.
void playGameEffect(const char* file);
