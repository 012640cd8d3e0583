# The whole game end to end: the executable plays scripts headless, e2e_plan checks the traces
# against the plans of tools/demo.
set(E2E_DIR ${CMAKE_CURRENT_LIST_DIR})
# The trace checker, built once for the tool and its tests.
add_library(e2e_checker STATIC ${E2E_DIR}/trace.cpp)
target_include_directories(e2e_checker PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(e2e_checker PUBLIC demo_scripts nlohmann_json::nlohmann_json)
add_executable(e2e_plan ${E2E_DIR}/main.cpp)
target_link_libraries(e2e_plan PRIVATE e2e_checker)

# The checker's own teeth: spoiled traces it must refuse.
add_executable(e2e_check_tests ${E2E_DIR}/check_test.cpp)
target_link_libraries(e2e_check_tests PRIVATE e2e_checker GTest::gtest GTest::gtest_main)
gtest_discover_tests(e2e_check_tests DISCOVERY_TIMEOUT 60)

set(E2E_DEMOS ${CMAKE_SOURCE_DIR}/resources/demo)
add_test(NAME e2e.demo_scripts COMMAND tiny-oven-demo demos-current ${E2E_DEMOS})

if(TARGET tiny-oven)
  set(E2E_WORK ${CMAKE_CURRENT_BINARY_DIR}/e2e)

  function(e2e_run name scenario size)
    add_test(NAME ${name}
      COMMAND ${CMAKE_COMMAND} -DPLAN=$<TARGET_FILE:e2e_plan> -DGAME=$<TARGET_FILE:tiny-oven>
              -DSCENARIO=${scenario} -DSIZE=${size} -DWORK=${E2E_WORK}/${name} ${ARGN}
              -P ${E2E_DIR}/run_scenario.cmake)
    set_tests_properties(${name} PROPERTIES TIMEOUT 900)
  endfunction()

  # Every pizza, from launch back to the title, on five screen shapes, with a shot at each step.
  foreach(pizza 1 2 3 4)
    foreach(size 768x1024 1080x1920 1170x2532 1536x2048 2048x1536)
      e2e_run(e2e.pizza${pizza}.${size} pizza${pizza} ${size} -DSCRIPT=${E2E_DEMOS}/pizza${pizza}.txt -DSHOTS=ON)
    endforeach()
  endforeach()
  set_tests_properties(e2e.pizza1.768x1024 PROPERTIES FIXTURES_SETUP e2e_pizza1_course)
  # Screens wider than the game's 3:4 (a tablet and a phone held sideways, a laptop): the column
  # with the wall beside it. One pizza each keeps the time down; each plays a different one.
  e2e_run(e2e.pizza3.1180x820 pizza3 1180x820 -DSCRIPT=${E2E_DEMOS}/pizza3.txt -DSHOTS=ON)
  e2e_run(e2e.pizza2.844x390 pizza2 844x390 -DSCRIPT=${E2E_DEMOS}/pizza2.txt -DSHOTS=ON)
  e2e_run(e2e.pizza1.1920x1080 pizza1 1920x1080 -DSCRIPT=${E2E_DEMOS}/pizza1.txt -DSHOTS=ON)

  e2e_run(e2e.sound_off sound_off 1080x1920)
  e2e_run(e2e.background background 768x1024
          -DREFERENCE=${E2E_WORK}/e2e.pizza1.768x1024/trace.jsonl)
  set_tests_properties(e2e.background PROPERTIES FIXTURES_REQUIRED e2e_pizza1_course)

  # Restart and home wherever a timed sequence runs and while the completion panel is due; the
  # pizza changes from point to point so that every recipe meets an interruption.
  set(points
    stage1_flour stage1_water stage1_oil stage1_sugar stage1_salt stage1_mixed
    stage2_rolled
    stage3_salt stage3_pepper stage3_tomato stage3_marjoram stage3_stirred
    stage4_mixture stage4_topped
    stage5_opening stage5_closing stage5_heating stage5_reopening stage5_closed)
  set(pizza 1)
  foreach(point ${points})
    e2e_run(e2e.restart.${point} restart_${point}@${pizza} 768x1024)
    e2e_run(e2e.home.${point} home_${point}@${pizza} 768x1024)
    math(EXPR pizza "${pizza} % 4 + 1")
  endforeach()
endif()
