# The web build (Debian's Emscripten, configured with emcmake). Emscripten's ports would be
# downloaded, so the page has a back end of its own instead of SDL (src/platform/host/web).
#
#   zoomrath_node  the command line under Node (node --no-experimental-fetch zoomrath-node.js),
#                  for --headless runs that must equal the native build's; files are the host's.
#   zoomrath_page  the page's program, written with the page's own files into page/.

set(web_page_dir ${CMAKE_BINARY_DIR}/page)

add_executable(zoomrath_node src/shell/main.cpp)
target_link_libraries(zoomrath_node PRIVATE zoomrath_shell)
set_target_properties(zoomrath_node PROPERTIES OUTPUT_NAME zoomrath-node)
target_link_options(zoomrath_node PRIVATE
  -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1)

set(page_scripts
  ${PROJECT_SOURCE_DIR}/src/platform/host/web/page_host.js
  ${PROJECT_SOURCE_DIR}/src/platform/host/web/page_files.js)
set(page_exports _main,_pageKeyDown,_pageResize,_pageScreenshot,_pageSaveReplay)
add_executable(zoomrath_page src/shell/main.cpp src/platform/host/web/page_backend.cpp)
target_link_libraries(zoomrath_page PRIVATE zoomrath_shell zoomrath_page_input)
target_compile_definitions(zoomrath_page PRIVATE ZOOMRATH_PAGE=1)
set_target_properties(zoomrath_page PROPERTIES
  OUTPUT_NAME zoomrath
  RUNTIME_OUTPUT_DIRECTORY ${web_page_dir}
  LINK_DEPENDS "${page_scripts};${PROJECT_SOURCE_DIR}/data/bike.ini")
# Asyncify lets the program's blocking loops give the page back at every retrace and idle poll;
# its saved stacks live in a buffer of ASYNCIFY_STACK_SIZE bytes.
target_link_options(zoomrath_page PRIVATE
  -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536 -sENVIRONMENT=web -sINITIAL_MEMORY=16777216
  -sEXPORTED_FUNCTIONS=${page_exports}
  -lidbfs.js
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/src/platform/host/web/page_host.js"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/src/platform/host/web/page_files.js"
  "SHELL:--embed-file ${PROJECT_SOURCE_DIR}/data/bike.ini@/defaults/bike.ini")

# The page's own files beside the program; the page's bar shows the version.
configure_file(${PROJECT_SOURCE_DIR}/web/index.html ${web_page_dir}/index.html @ONLY)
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
foreach(file page.css page.js)
  add_custom_command(OUTPUT ${web_page_dir}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${file} ${web_page_dir}/${file}
    DEPENDS ${PROJECT_SOURCE_DIR}/web/${file})
  list(APPEND page_outputs ${web_page_dir}/${file})
endforeach()
add_custom_target(page_files ALL DEPENDS ${page_outputs})
