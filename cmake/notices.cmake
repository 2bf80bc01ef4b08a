# Writes OUTPUT, the notices of the libraries linked into SHIPPED: for each, its name and the
# copyright file of Debian's package of it, whole. LIBRARIES holds "name|Debian package|copyright
# file" entries.
# Run as cmake -DOUTPUT=... -DSHIPPED=... "-DLIBRARIES=a|/path;b|/path" -P notices.cmake.
set(rule "------------------------------------------------------------------------------")
set(text "Third-party software in ${SHIPPED}\n\n")
string(APPEND text "${SHIPPED} contains the libraries below, linked into it. Each comes under its\n")
string(APPEND text "own licence; the text under each name is the copyright file that Debian's\n")
string(APPEND text "package of the library ships, the source the library was built from.\n")
foreach(entry IN LISTS LIBRARIES)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 package)
  list(GET parts 2 path)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "The licence of ${name} is not at ${path}")
  endif()
  file(READ "${path}" licence)
  string(APPEND text "\n${rule}\n${name} (Debian package ${package})\n${rule}\n\n${licence}")
endforeach()
file(WRITE "${OUTPUT}" "${text}")
