# The stage frame: settings menu and completion sequence.
tiny_oven_tests(frame
  SOURCES test_completion.cpp
          test_settings_menu.cpp
  LIBS game engine)
