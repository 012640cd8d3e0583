# Plays one end-to-end scenario headless and checks its trace.
#   cmake -DPLAN=e2e_plan -DGAME=tiny-oven -DSCENARIO=name -DSIZE=WxH -DWORK=dir
#         [-DSCRIPT=file] [-DSHOTS=ON] [-DREFERENCE=trace] -P run_scenario.cmake
# Without SCRIPT the plan writes the scenario's script; the demo games are played from their
# committed files.
foreach(var PLAN GAME SCENARIO SIZE WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_scenario.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(NOT SCRIPT)
  set(SCRIPT "${WORK}/script.txt")
  execute_process(COMMAND "${PLAN}" script "${SCENARIO}" "${SCRIPT}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "no script for ${SCENARIO}")
  endif()
endif()

set(trace "${WORK}/trace.jsonl")
set(args --headless --size "${SIZE}" --script "${SCRIPT}" --trace "${trace}")
if(SHOTS)
  file(MAKE_DIRECTORY "${WORK}/shots")
  list(APPEND args --screenshots "${WORK}/shots")
endif()
execute_process(COMMAND "${GAME}" ${args} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "tiny-oven ${args} exited with ${rc}")
endif()

set(check "${PLAN}" check "${SCENARIO}" "${trace}")
if(REFERENCE)
  list(APPEND check --same-times "${REFERENCE}")
endif()
execute_process(COMMAND ${check} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the trace of ${SCENARIO} at ${SIZE} is not what the game should do (${trace})")
endif()
