# Stage 5.
tiny_oven_tests(stage5
  SOURCES test_oven.cpp
  LIBS game engine)
