# The committed resources against the layout and the particle format (stdlib-only Python).
find_program(PYTHON3 python3 REQUIRED)
add_test(NAME resources.picture_sizes COMMAND ${PYTHON3} ${CMAKE_SOURCE_DIR}/tools/art/check_sizes.py)
add_test(NAME resources.particle_descriptions COMMAND ${PYTHON3} ${CMAKE_SOURCE_DIR}/tools/particles/check_plists.py)
add_test(NAME resources.particle_checker
         COMMAND ${PYTHON3} -m unittest discover -s ${CMAKE_SOURCE_DIR}/tools/particles)
