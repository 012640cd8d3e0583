# Stage 1's tests, and its headless script played through the tiny-oven executable.
tiny_oven_test_dir(stage1 game engine)
target_compile_definitions(stage1_tests PRIVATE TINY_OVEN_EXE="$<TARGET_FILE:tiny-oven>")
add_dependencies(stage1_tests tiny-oven)
