# The program's version: the project version in CMakeLists.txt is the one place it is set. The
# program (--version, the comment line of a recording), the zip's README.txt, the page's bar, the
# Debian changelog and the AppStream release all take it from here.
#
# The commit the build comes from is looked up at every build rather than at configure time, so
# that a build after a new commit names that commit; the generated source is only rewritten when
# the commit changes, so an unchanged tree rebuilds nothing.
set(ZOOMRATH_VERSION ${PROJECT_VERSION})
set(zoomrath_generated ${CMAKE_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/src/platform/pc/version.h.in
  ${zoomrath_generated}/platform/pc/version.h @ONLY)

set(zoomrath_build_commit_source ${zoomrath_generated}/shell/build_commit.cpp)
add_custom_target(zoomrath_build_commit
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUTPUT=${zoomrath_build_commit_source}
          -P ${PROJECT_SOURCE_DIR}/cmake/build-commit.cmake
  BYPRODUCTS ${zoomrath_build_commit_source}
  COMMENT "Looking up the commit of the build"
  VERBATIM)
