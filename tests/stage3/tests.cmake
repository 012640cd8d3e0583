# Stage 3.
tiny_oven_tests(stage3
  SOURCES test_ingredients.cpp
          test_layout.cpp
          test_stir_drawn.cpp
          test_stirring.cpp
  LIBS game engine)
