# The headless scripts of the five stages played through the tiny-oven executable; tools/demo
# writes them.
tiny_oven_tests(scripts SOURCES test_scripts.cpp LIBS game engine)
target_compile_definitions(scripts_tests PRIVATE TINY_OVEN_EXE="$<TARGET_FILE:tiny-oven>")
add_dependencies(scripts_tests tiny-oven)
add_test(NAME scripts.written COMMAND tiny-oven-demo tests-current ${CMAKE_CURRENT_LIST_DIR})
