# GameApp, the game state and the host message bridge.
tiny_oven_tests(shell
  SOURCES test_admob_helper.cpp
          test_game_app.cpp
          test_waiting_scene.cpp
  LIBS game engine)
