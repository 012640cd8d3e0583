# Stage 1.
tiny_oven_tests(stage1
  SOURCES test_layout.cpp
          test_mixing.cpp
          test_pouring.cpp
  LIBS game engine)
