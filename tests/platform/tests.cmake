# The platform's tests: script parser, trace, script points, runner, drawing, real audio, and
# the tiny-oven executable end to end.
file(GLOB PLATFORM_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(platform_tests ${PLATFORM_TEST_SOURCES})
target_link_libraries(platform_tests PRIVATE platform_headless platform_sdl engine PkgConfig::STB
                      GTest::gtest GTest::gtest_main GTest::gmock)
target_compile_definitions(platform_tests PRIVATE TINY_OVEN_EXE="$<TARGET_FILE:tiny-oven>")
add_dependencies(platform_tests tiny-oven)
gtest_discover_tests(platform_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 900)
