# zlib for the web build. Emscripten's own zlib would be downloaded, and Debian's Emscripten ships
# none, so the web build compiles the part of Debian's zlib source that compressing needs;
# tools/web.sh fetches that source and passes its folder as ZOOMRATH_ZLIB_SOURCE.
if(NOT ZOOMRATH_ZLIB_SOURCE OR NOT EXISTS ${ZOOMRATH_ZLIB_SOURCE}/deflate.c)
  message(FATAL_ERROR "The web build needs zlib's source: set ZOOMRATH_ZLIB_SOURCE (tools/web.sh does)")
endif()
enable_language(C)
add_library(zoomrath_zlib STATIC
  ${ZOOMRATH_ZLIB_SOURCE}/adler32.c
  ${ZOOMRATH_ZLIB_SOURCE}/compress.c
  ${ZOOMRATH_ZLIB_SOURCE}/crc32.c
  ${ZOOMRATH_ZLIB_SOURCE}/deflate.c
  ${ZOOMRATH_ZLIB_SOURCE}/trees.c
  ${ZOOMRATH_ZLIB_SOURCE}/zutil.c)
target_include_directories(zoomrath_zlib SYSTEM PUBLIC ${ZOOMRATH_ZLIB_SOURCE})
target_compile_options(zoomrath_zlib PRIVATE -w)
add_library(ZLIB::ZLIB ALIAS zoomrath_zlib)
