# Stage 4.
tiny_oven_tests(stage4
  SOURCES test_toppings.cpp
  LIBS game engine)
