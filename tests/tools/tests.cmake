# The committed resources against the layout and the particle format (stdlib-only Python).
find_program(PYTHON3 python3 REQUIRED)
add_test(NAME resources.picture_sizes COMMAND ${PYTHON3} ${CMAKE_SOURCE_DIR}/tools/art/check_sizes.py)
add_test(NAME resources.particle_descriptions COMMAND ${PYTHON3} ${CMAKE_SOURCE_DIR}/tools/particles/check_plists.py)
add_test(NAME resources.particle_checker
         COMMAND ${PYTHON3} -m unittest discover -s ${CMAKE_SOURCE_DIR}/tools/particles)
# The browser's file groups: what the demo games read, scene by scene, against the committed list.
if(TARGET tiny-oven)
  add_test(NAME resources.file_groups
           COMMAND ${PYTHON3} ${CMAKE_SOURCE_DIR}/tools/web/file_groups.py $<TARGET_FILE_DIR:tiny-oven> --check)
endif()
# The palette rule of tools/art draws its fixtures with pycairo, which the system interpreter sees.
find_program(SYSTEM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
add_test(NAME resources.palette_rule
         COMMAND ${SYSTEM_PYTHON3} -m unittest discover -s ${CMAKE_SOURCE_DIR}/tools/art -p test_quantise.py)
