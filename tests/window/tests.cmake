# A session in a real window under Xvfb, with real X input, recorded and replayed headless.
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
if(XVFB_RUN AND XDOTOOL)
  add_test(NAME window.record_replay
           COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24"
                   ${CMAKE_CURRENT_LIST_DIR}/record_replay.sh $<TARGET_FILE:tiny-oven>
                   ${CMAKE_CURRENT_BINARY_DIR}/window-record-replay)
  set_tests_properties(window.record_replay PROPERTIES TIMEOUT 600
                       ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/lsan.supp")
  add_test(NAME window.x_server_gone
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/x_server_gone.sh $<TARGET_FILE:tiny-oven>
                   ${CMAKE_CURRENT_BINARY_DIR}/window-x-server-gone)
  set_tests_properties(window.x_server_gone PROPERTIES TIMEOUT 120
                       ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/lsan.supp")
else()
  message(STATUS "window.record_replay left out: needs xvfb-run and xdotool")
endif()
