# Fuzz targets: one reader of outside input each. The normal suite builds each with a small main
# that replays the seeds and the inputs kept from fixed crashes; with TINY_OVEN_FUZZ (clang)
# each is also a libFuzzer binary, run by scripts/fuzz.sh.
set(FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
set(FUZZ_TARGETS plist script picture)
set(FUZZ_LIBS_plist engine)
set(FUZZ_LIBS_script platform_headless)
set(FUZZ_LIBS_picture engine)
# Seeds, as scripts/fuzz.sh copies them into the corpora too.
set(FUZZ_SEEDS_plist ${TINY_OVEN_RESOURCES} ${CMAKE_SOURCE_DIR}/tests/engine/fixtures)
set(FUZZ_SEEDS_script ${TINY_OVEN_RESOURCES}/demo ${CMAKE_SOURCE_DIR}/tests/scripts)
set(FUZZ_SEEDS_picture ${CMAKE_SOURCE_DIR}/tests/engine/fixtures)

foreach(target ${FUZZ_TARGETS})
  add_executable(fuzz_${target}_replay ${FUZZ_DIR}/fuzz_${target}.cpp ${FUZZ_DIR}/replay_main.cpp)
  target_link_libraries(fuzz_${target}_replay PRIVATE ${FUZZ_LIBS_${target}})
  add_test(NAME fuzz.${target}.replay
           COMMAND fuzz_${target}_replay ${FUZZ_SEEDS_${target}} ${FUZZ_DIR}/regressions/${target})
  if(TINY_OVEN_FUZZ)
    add_executable(fuzz_${target} ${FUZZ_DIR}/fuzz_${target}.cpp)
    target_link_libraries(fuzz_${target} PRIVATE ${FUZZ_LIBS_${target}})
    target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
  endif()
endforeach()
