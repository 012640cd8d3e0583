# The platform's tests: script parser, trace, script points, runner, drawing, real audio, and
# the tiny-oven executable end to end.
tiny_oven_tests(platform
  SOURCES test_executable.cpp
          test_file_write.cpp
          test_mixer_audio.cpp
          test_mixer_check.cpp
          test_options.cpp
          test_runner.cpp
          test_script.cpp
          test_script_points.cpp
          test_sdl_renderer.cpp
          test_touch_input.cpp
          test_trace.cpp
          test_window_placement.cpp
  LIBS platform_headless platform_sdl engine PkgConfig::STB)
target_compile_definitions(platform_tests PRIVATE TINY_OVEN_EXE="$<TARGET_FILE:tiny-oven>")
add_dependencies(platform_tests tiny-oven)
