# Stage 2.
tiny_oven_tests(stage2
  SOURCES test_rolling.cpp
  LIBS game engine)
