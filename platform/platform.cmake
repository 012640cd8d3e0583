# The platform: what the engine runs on. Only this folder (and its tests) includes SDL.
set(PLATFORM_DIR ${CMAKE_CURRENT_LIST_DIR})

# Command line, resource root, host table, app lifecycle: shared by the window and headless runs.
add_library(platform_common STATIC
  ${PLATFORM_DIR}/common/options.cpp
  ${PLATFORM_DIR}/common/resource_root.cpp
  ${PLATFORM_DIR}/common/lifecycle.cpp
  ${PLATFORM_DIR}/common/desktop_host.cpp
  ${PLATFORM_DIR}/common/script_points.cpp
  ${PLATFORM_DIR}/common/session_recorder.cpp)
target_link_libraries(platform_common PUBLIC engine)

# SDL2 window, input and drawing; SDL2_mixer audio.
file(GLOB PLATFORM_SDL_SOURCES CONFIGURE_DEPENDS ${PLATFORM_DIR}/sdl/*.cpp)
add_library(platform_sdl STATIC ${PLATFORM_SDL_SOURCES})
target_link_libraries(platform_sdl PUBLIC platform_common engine PkgConfig::SDL2 PkgConfig::SDL2_MIXER)
# SDL already links ALSA on Linux; we only borrow its error handler to keep the console quiet.
pkg_check_modules(ALSA QUIET IMPORTED_TARGET alsa)
if(ALSA_FOUND)
  target_link_libraries(platform_sdl PRIVATE PkgConfig::ALSA)
  target_compile_definitions(platform_sdl PRIVATE TINY_OVEN_HAVE_ALSA)
endif()

# Headless runs: virtual clock, scripts, trace, offscreen screenshots.
file(GLOB PLATFORM_HEADLESS_SOURCES CONFIGURE_DEPENDS ${PLATFORM_DIR}/headless/*.cpp)
add_library(platform_headless STATIC ${PLATFORM_HEADLESS_SOURCES})
target_link_libraries(platform_headless PUBLIC platform_sdl)
# stb_image_write's header only, compiled in png_write.cpp: never the all-formats library.
target_include_directories(platform_headless SYSTEM PRIVATE $<TARGET_PROPERTY:PkgConfig::STB,INTERFACE_INCLUDE_DIRECTORIES>)
# zlib compresses the screenshots (stb's own compressor is far slower).
find_package(ZLIB REQUIRED)
target_link_libraries(platform_headless PRIVATE ZLIB::ZLIB)
# The benchmarks draw with the SDL renderer, on screen and offscreen.
add_library(platform_render ALIAS platform_headless)

file(GLOB TINY_OVEN_SOURCES CONFIGURE_DEPENDS ${PLATFORM_DIR}/app/*.cpp)
add_executable(tiny-oven ${TINY_OVEN_SOURCES})
target_link_libraries(tiny-oven PRIVATE game platform_headless platform_sdl)
# The source tree's resources, found when neither --resources nor an install gives them.
target_compile_definitions(tiny-oven PRIVATE TINY_OVEN_BUILT_IN_RESOURCES="${TINY_OVEN_RESOURCES}")

include(GNUInstallDirs)
install(TARGETS tiny-oven RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# BIN/../share/tiny-oven/resources, where the binary looks first.
install(DIRECTORY ${TINY_OVEN_RESOURCES}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tiny-oven/resources)
