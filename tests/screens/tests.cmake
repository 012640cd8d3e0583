# The game on screens of other shapes than its own: whole demo games played in process, with
# frames drawn offscreen to read the pixels beside the game's column.
tiny_oven_tests(screens
  SOURCES test_turned_window.cpp
          test_wide_screens.cpp
  LIBS game engine platform_headless)
