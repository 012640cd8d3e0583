# Puts the page next to the built game in SITE and writes index.html and sw.js from their .in
# files with the release's facts: VERSION, the build id every address carries, changes whenever
# any file of the site does; WASM_SIZE, the program's true size, and PACKAGES_JSON, the resources'
# packages in play order with their files and sizes (pack_files.py's listing), which the page
# checks its downloads against (a compressing host announces other lengths) and unpacks by;
# FILES, every file the service worker keeps with its size.
#   cmake -DSOURCE=... -DSITE=... -DPACKAGES=... -P make_site.cmake
file(COPY ${SOURCE}/ DESTINATION ${SITE} PATTERN "*.in" EXCLUDE)

# The version: every copied file and both templates, by content.
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files index.html sw.js)
list(SORT files)
set(digests "")
foreach(f IN LISTS files)
  file(SHA256 ${SITE}/${f} digest)
  string(APPEND digests "${f} ${digest}\n")
endforeach()
foreach(template index.html.in sw.js.in)
  file(SHA256 ${SOURCE}/${template} digest)
  string(APPEND digests "${template} ${digest}\n")
endforeach()
string(SHA256 all "${digests}")
string(SUBSTRING ${all} 0 16 VERSION)

file(SIZE ${SITE}/tiny-oven.wasm WASM_SIZE)
file(READ ${PACKAGES} PACKAGES_JSON)
string(JSON TITLE_PACKAGE GET "${PACKAGES_JSON}" 0 file)
configure_file(${SOURCE}/index.html.in ${SITE}/index.html @ONLY)

# The page is kept as './'; the worker itself is the browser's to fetch.
file(SIZE ${SITE}/index.html size)
set(FILES "['./', ${size}]")
foreach(f IN LISTS files)
  file(SIZE ${SITE}/${f} size)
  string(APPEND FILES ", ['${f}?v=${VERSION}', ${size}]")
endforeach()
configure_file(${SOURCE}/sw.js.in ${SITE}/sw.js @ONLY)
