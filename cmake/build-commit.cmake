# Writes OUTPUT, the source of shell::buildCommit(): the commit of the git checkout at SOURCE_DIR,
# with " and changes" when tracked files differ from it; empty outside a checkout or without git.
# Run as cmake -DSOURCE_DIR=... -DOUTPUT=... -P build-commit.cmake; OUTPUT keeps its time stamp
# when its content stays the same.
set(commit "")
find_program(git_program git)
if(git_program)
  execute_process(COMMAND ${git_program} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
    OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(NOT failed AND head MATCHES "^[0-9a-f]+$")
    set(commit ${head})
    execute_process(COMMAND ${git_program} -C ${SOURCE_DIR} status --porcelain --untracked-files=no
      OUTPUT_VARIABLE changes OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT changes STREQUAL "")
      string(APPEND commit " and changes")
    endif()
  endif()
endif()
set(text "// Generated at build time by cmake/build-commit.cmake.\n#include \"shell/build_commit.h\"\n\nnamespace shell {\n\nstd::string_view buildCommit() { return \"${commit}\"; }\n\n}  // namespace shell\n")
set(old "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUTPUT} "${text}")
endif()
