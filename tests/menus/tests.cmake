# The title and the pizza choice.
tiny_oven_tests(menus
  SOURCES test_level_screen.cpp
          test_main_screen.cpp
  LIBS game engine)
