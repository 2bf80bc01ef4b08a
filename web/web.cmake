# The web build (Debian's Emscripten, configured with emcmake). Emscripten's ports would be
# downloaded, so the page has a back end of its own instead of SDL (src/platform/host/web).
#
#   zoomrath_node  the command line under Node (node --no-experimental-fetch zoomrath-node.js),
#                  for --headless runs that must equal the native build's; files are the host's.
#   zoomrath_page  the page's program, written with the page's own files into page/.

set(web_page_dir ${CMAKE_BINARY_DIR}/page)

# Compiled for speed (tools/web.sh builds Release): a fast replay repeats the frame's loops.
# -msse2 lets the drawing code's SSE2 paths compile to WebAssembly's 128-bit operations (the
# same pixels as the plain loops), and bulk memory makes memset and memcpy single instructions;
# both need a browser from 2021 or later (Chrome 91, Firefox 89, Safari 16.4) and Node 16.4.
# Binaryen's optimizer inlines no function for having only one caller: that would fold the
# whole game into the program's entry, which Node then never compiles beyond its baseline tier
# (an entry is called once), and which the page would instrument whole (below).
set(web_code_options -msimd128 -msse2 -mbulk-memory)
set(web_link_options -O2 -msimd128 -mbulk-memory
  -sBINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=0)
get_property(web_targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
foreach(target IN LISTS web_targets)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    target_compile_options(${target} PRIVATE ${web_code_options})
  endif()
endforeach()

add_executable(zoomrath_node src/shell/main.cpp)
target_link_libraries(zoomrath_node PRIVATE zoomrath_shell)
target_compile_options(zoomrath_node PRIVATE ${web_code_options})
set_target_properties(zoomrath_node PROPERTIES OUTPUT_NAME zoomrath-node)
target_link_options(zoomrath_node PRIVATE ${web_link_options}
  -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1)

set(page_scripts
  ${PROJECT_SOURCE_DIR}/src/platform/host/web/page_host.js
  ${PROJECT_SOURCE_DIR}/src/platform/host/web/page_files.js)
set(page_exports
  _main,_pageKeyDown,_pageResize,_pageScreenshot,_pageSaveReplay,_pageWriteReplay,_pageButtonDown,_pageCodeDown,_pageReplayPace,_pageSeek,_pageRefreshes)
# The page's back end: the parts that call the browser; its pure parts are zoomrath_page_pure.
set(page_backend_sources
  src/platform/host/web/page_backend.cpp
  src/platform/host/web/page_bridge.cpp
  src/platform/host/web/page_exports.cpp
  src/platform/host/web/page_picture.cpp)
add_executable(zoomrath_page src/shell/main.cpp ${page_backend_sources})
target_link_libraries(zoomrath_page PRIVATE zoomrath_shell zoomrath_page_pure)
target_compile_definitions(zoomrath_page PRIVATE ZOOMRATH_PAGE=1)
target_compile_options(zoomrath_page PRIVATE ${web_code_options})
set_target_properties(zoomrath_page PROPERTIES
  OUTPUT_NAME zoomrath
  RUNTIME_OUTPUT_DIRECTORY ${web_page_dir}
  LINK_DEPENDS "${page_scripts};${PROJECT_SOURCE_DIR}/data/bike.ini")
# Asyncify lets the program's blocking loops give the page back at every retrace and idle poll;
# its saved stacks live in a buffer of ASYNCIFY_STACK_SIZE bytes. The program suspends only in
# these imports: the back end's sleep and halt (EM_ASYNC_JS names them __asyncjs__..., called
# through host::pageHost, page_bridge.cpp) and
# fsync, which waits for IndexedDB when a saved bike.ini is flushed. (Emscripten adds its own
# suspending imports to the list; the program calls none of them.)
set(page_suspending_imports
  env.__asyncjs__hostSleep env.__asyncjs__hostHalt wasi_snapshot_preview1.fd_sync)
# Only the functions that can be on the stack when it does are instrumented, so that the drawing
# code runs as compiled: the entry and the game's lambda behind std::function (and on its own,
# where the optimizer keeps it apart), the back ends and the page's calls into the browser,
# the shell (menus, screens, start-up, the fatal stop), settings (its screen, reading and saving,
# whose failures end in the fatal stop, through pc::Failure's calls for a file), the keyboard's
# waits, the retrace, the screen calls
# that report an illegal function call from the menus and screens, the save's file writes, and
# the game's frame loop, key step, pause and closing lines. Names are those of the WebAssembly
# name section; `*` matches anything. A waiting path missing here fails loudly in the checked
# page (zoomrath_page_checked, Asyncify's assertions), which tests/web/suspend_test.js drives
# through every wait.
set(page_suspending_functions
  "main"
  "std::__2::__function::__func<main::$_0, *>::operator()*"
  "main::$_0::operator()*"
  "host::runInPage*"
  "host::Backend::*"
  "host::PageBackend::*"
  "host::pageHost::*"
  "shell::*"
  "non-virtual thunk to shell::*"
  "settings::*"
  "pc::Failure::*"
  "pc::Keyboard::*"
  "pc::Screen::waitRetrace*"
  "pc::Screen::illegal*"
  "pc::Screen::setScreen*"
  "pc::Screen::setColours*"
  "pc::Screen::setTextPosition*"
  "pc::Screen::copyPage*"
  "sys::saveFile*"
  "sys::writeWhole*"
  "sys::FileWriter::*"
  "sys::(anonymous namespace)::rewriteInPlace*"
  "fsync"
  "play::playGame*"
  "play::runFrame*"
  "play::keyStep*"
  "play::closeGame*")
string(REPLACE ";" "\n" page_suspending_lines "${page_suspending_functions}")
# Written only when the list changes, and a change links the page again.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/page_suspending.txt CONTENT "${page_suspending_lines}\n"
  @ONLY)
set_property(TARGET zoomrath_page APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/page_suspending.txt)
string(REPLACE ";" "," page_suspending_imports "${page_suspending_imports}")
set(page_asyncify_options
  -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536 -sASYNCIFY_IMPORTS=${page_suspending_imports}
  -sASYNCIFY_ONLY=@${CMAKE_BINARY_DIR}/page_suspending.txt)
target_link_options(zoomrath_page PRIVATE ${web_link_options} ${page_asyncify_options}
  -sENVIRONMENT=web -sINITIAL_MEMORY=16777216
  -sEXPORTED_FUNCTIONS=${page_exports}
  -lidbfs.js
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/src/platform/host/web/page_host.js"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/src/platform/host/web/page_files.js"
  "SHELL:--embed-file ${PROJECT_SOURCE_DIR}/data/bike.ini@/defaults/bike.ini")

# A replay as large as the page takes (4 MiB, web/page_replays.js) holds more lines than the
# initial memory has room for.
target_link_options(zoomrath_page PRIVATE -sALLOW_MEMORY_GROWTH=1)

# The page's own files beside the program; the page's bar shows the version, and its head
# carries web/page_start.js, which runs before any other file of the page has arrived.
file(READ ${PROJECT_SOURCE_DIR}/web/page_start.js PAGE_START_SCRIPT)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/page_start.js)
configure_file(${PROJECT_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.template.html @ONLY)
# The licences beside the page: the game's, and zlib's, which is compiled into zoomrath.wasm.
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${web_page_dir}/LICENSE.txt COPYONLY)
set(zlib_copyright ${ZOOMRATH_ZLIB_SOURCE}/debian/copyright)
if(NOT EXISTS ${zlib_copyright})
  set(zlib_copyright /usr/share/doc/zlib1g/copyright)
endif()
add_custom_command(OUTPUT ${web_page_dir}/THIRD-PARTY-NOTICES.txt
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${web_page_dir}/THIRD-PARTY-NOTICES.txt -DSHIPPED=zoomrath.wasm
    "-DLIBRARIES=zlib|zlib|${zlib_copyright}" -P ${PROJECT_SOURCE_DIR}/cmake/notices.cmake
  DEPENDS ${zlib_copyright} ${PROJECT_SOURCE_DIR}/cmake/notices.cmake
  VERBATIM)
set(page_outputs ${web_page_dir}/THIRD-PARTY-NOTICES.txt)
# What a first visit needs before the first picture comes in as few requests as can be: the
# style sheet and the page's scripts are written into index.html (web/bundle_page.py), beside the
# program's zoomrath.js and zoomrath.wasm, which the page's head asks for at once.
find_program(PYTHON3_EXECUTABLE python3 REQUIRED)
set(page_inlined page.css page_replays.js page_seek.js page_games.js page_touch.js page_lock.js
  page.js)
list(TRANSFORM page_inlined PREPEND ${PROJECT_SOURCE_DIR}/web/ OUTPUT_VARIABLE page_inlined_paths)
add_custom_command(OUTPUT ${web_page_dir}/index.html
  COMMAND ${PYTHON3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/web/bundle_page.py
          ${CMAKE_BINARY_DIR}/index.template.html ${web_page_dir}/index.html
          ${PROJECT_SOURCE_DIR}/web ${page_inlined}
  DEPENDS ${CMAKE_BINARY_DIR}/index.template.html ${page_inlined_paths}
          ${PROJECT_SOURCE_DIR}/web/bundle_page.py
  VERBATIM)
list(APPEND page_outputs ${web_page_dir}/index.html)
set(page_sources manifest.webmanifest)
foreach(file IN LISTS page_sources)
  add_custom_command(OUTPUT ${web_page_dir}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${file} ${web_page_dir}/${file}
    DEPENDS ${PROJECT_SOURCE_DIR}/web/${file})
  list(APPEND page_outputs ${web_page_dir}/${file})
endforeach()

# The rider's icon for the manifest and the favicon, drawn by tools/make_icon.cpp under Node.
find_program(NODE_EXECUTABLE node REQUIRED)
add_executable(make_icon_node tools/make_icon.cpp)
target_link_libraries(make_icon_node PRIVATE zoomrath_play zoomrath_host)
target_link_options(make_icon_node PRIVATE
  -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1)
foreach(size 192 512)
  add_custom_command(OUTPUT ${web_page_dir}/icon-${size}.png
    COMMAND ${NODE_EXECUTABLE} --no-experimental-fetch $<TARGET_FILE:make_icon_node>
            ${web_page_dir}/icon-${size}.png ${size}
    DEPENDS make_icon_node
    COMMENT "Drawing the page's ${size} x ${size} icon")
  list(APPEND page_outputs ${web_page_dir}/icon-${size}.png)
  list(APPEND page_sources icon-${size}.png)
endforeach()

# The service worker, its cache named after every file it keeps.
set(page_cached index.html LICENSE.txt THIRD-PARTY-NOTICES.txt ${page_sources} zoomrath.js
  zoomrath.wasm)
string(REPLACE ";" "," page_cached "${page_cached}")
add_custom_command(OUTPUT ${web_page_dir}/service-worker.js
  COMMAND ${CMAKE_COMMAND} -DFOLDER=${web_page_dir} "-DFILES=${page_cached}"
          -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/service-worker.js
          -DOUTPUT=${web_page_dir}/service-worker.js -P ${PROJECT_SOURCE_DIR}/web/service_worker.cmake
  DEPENDS ${page_outputs} zoomrath_page
          ${PROJECT_SOURCE_DIR}/web/service-worker.js ${PROJECT_SOURCE_DIR}/web/service_worker.cmake
  VERBATIM)
# Compressed copies beside the files that compress (web/compress_page.py), which
# tools/page_server.py serves as static hosts do.
set(page_compressed index.html LICENSE.txt THIRD-PARTY-NOTICES.txt manifest.webmanifest
  service-worker.js zoomrath.js zoomrath.wasm)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/page_compressed.stamp
  COMMAND ${PYTHON3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/web/compress_page.py ${web_page_dir}
          ${page_compressed}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/page_compressed.stamp
  DEPENDS ${page_outputs} ${web_page_dir}/service-worker.js zoomrath_page
          ${PROJECT_SOURCE_DIR}/web/compress_page.py
  VERBATIM)
add_custom_target(page_files ALL DEPENDS ${page_outputs} ${web_page_dir}/service-worker.js
  ${CMAKE_BINARY_DIR}/page_compressed.stamp)

# The checked page: the same program with Emscripten's assertions, Asyncify's among them, so
# that an unwind through a function left off the list above stops the program at once instead
# of corrupting its stack. Only the tests load it (tests/web/suspend_test.js), from
# build-web/checked/ in place of the page's own program; it is built on demand.
add_executable(zoomrath_page_checked EXCLUDE_FROM_ALL src/shell/main.cpp ${page_backend_sources})
foreach(property LINK_LIBRARIES COMPILE_DEFINITIONS COMPILE_OPTIONS LINK_OPTIONS LINK_DEPENDS)
  get_target_property(value zoomrath_page ${property})
  set_property(TARGET zoomrath_page_checked PROPERTY ${property} ${value})
endforeach()
set_target_properties(zoomrath_page_checked PROPERTIES
  OUTPUT_NAME zoomrath RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/checked)
target_link_options(zoomrath_page_checked PRIVATE -sASSERTIONS=1)

# The game's conversions to integers against the C library's on WebAssembly's long double, run
# under Node by tools/web-test.sh.
add_executable(rounding_check_node tests/web/rounding_check.cpp)
target_link_libraries(rounding_check_node PRIVATE zoomrath_pc)
target_compile_options(rounding_check_node PRIVATE ${web_code_options})
set_target_properties(rounding_check_node PROPERTIES OUTPUT_NAME rounding-check-node)
target_link_options(rounding_check_node PRIVATE -O2 -sEXIT_RUNTIME=1 -sENVIRONMENT=node)
