# The libraries of the browser build, under the names the native build finds them by, so the
# engine's and the game's CMake files stay as they are. pugixml and zlib are built from Debian's
# source packages (web.sh fetches them); stb and nlohmann come from their Debian packages.
enable_language(C)

set(TINY_OVEN_PUGIXML_SOURCE "" CACHE PATH "Unpacked pugixml source package")
set(TINY_OVEN_ZLIB_SOURCE "" CACHE PATH "Unpacked zlib source package")
set(TINY_OVEN_SYSTEM_INCLUDE "/usr/include" CACHE PATH "Where the stb and nlohmann headers are installed")
function(require_source var file)
  if(NOT EXISTS "${${var}}/${file}")
    message(FATAL_ERROR "the browser build needs ${var}, an unpacked source with ${file}; ./web.sh fetches it")
  endif()
endfunction()
require_source(TINY_OVEN_PUGIXML_SOURCE src/pugixml.cpp)
require_source(TINY_OVEN_ZLIB_SOURCE inflate.c)

# Small over fast: the download is what a phone waits for, and a frame takes the game well under
# a millisecond either way.
add_compile_options(-Oz)
add_link_options(-Oz)

# The engine catches errors; emscripten's default turns every throw into an abort.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# An include folder holding only stb and nlohmann: all of /usr/include would bring glibc's headers in.
set(web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
foreach(dir stb nlohmann)
  if(NOT EXISTS ${web_include}/${dir})
    file(CREATE_LINK ${TINY_OVEN_SYSTEM_INCLUDE}/${dir} ${web_include}/${dir} SYMBOLIC)
  endif()
endforeach()

# stb's header only: the engine compiles its PNG decoder itself.
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_include_directories(PkgConfig::STB INTERFACE ${web_include})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${web_include})

add_library(web_pugixml STATIC ${TINY_OVEN_PUGIXML_SOURCE}/src/pugixml.cpp)
target_include_directories(web_pugixml SYSTEM PUBLIC ${TINY_OVEN_PUGIXML_SOURCE}/src)
target_compile_options(web_pugixml PRIVATE -w)
add_library(PkgConfig::PUGIXML ALIAS web_pugixml)

# Only what inflating needs.
add_library(web_zlib STATIC
  ${TINY_OVEN_ZLIB_SOURCE}/adler32.c ${TINY_OVEN_ZLIB_SOURCE}/crc32.c ${TINY_OVEN_ZLIB_SOURCE}/inffast.c
  ${TINY_OVEN_ZLIB_SOURCE}/inflate.c ${TINY_OVEN_ZLIB_SOURCE}/inftrees.c ${TINY_OVEN_ZLIB_SOURCE}/zutil.c)
target_include_directories(web_zlib SYSTEM PUBLIC ${TINY_OVEN_ZLIB_SOURCE})
target_compile_options(web_zlib PRIVATE -w)
add_library(ZLIB::ZLIB ALIAS web_zlib)
