# The game on screens of other shapes than its own: whole demo games played in process, with
# frames drawn offscreen to read the pixels beside the game's column.
tiny_oven_test_dir(screens game engine platform_headless)
