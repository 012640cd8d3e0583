# The engine on its own.
tiny_oven_tests(engine
  SOURCES test_action.cpp
          test_arrivals.cpp
          test_assets.cpp
          test_audio.cpp
          test_runtime.cpp
          test_draw.cpp
          test_dump.cpp
          test_frame_pacer.cpp
          test_host.cpp
          test_log.cpp
          test_menu.cpp
          test_node.cpp
          test_particles.cpp
          test_plist.cpp
          test_quad_batch.cpp
          test_scene.cpp
          test_scene_freeze.cpp
          test_touch.cpp
          test_view_fit.cpp
  LIBS engine)
