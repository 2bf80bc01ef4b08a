# Cross build for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads flavour, whose
# libstdc++ has std::thread). Programs are linked statically so that zoomrath.exe runs alone,
# with no MinGW runtime DLLs beside it, and tests run through wine.
#   cmake -S . -B build-windows/game -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#     -DCMAKE_PREFIX_PATH="folders of SDL2 and GoogleTest built for Windows"
# (tools/windows.sh does all of it.)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingwTriple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingwTriple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingwTriple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingwTriple}-windres)
set(CMAKE_AR ${mingwTriple}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${mingwTriple}-ranlib CACHE FILEPATH "")

# Libraries and headers come from MinGW's own root and from the folders given as
# CMAKE_PREFIX_PATH (the libraries built for Windows here: SDL2, GoogleTest), never from the
# build machine's system.
set(CMAKE_FIND_ROOT_PATH /usr/${mingwTriple} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread go into every executable, and so do zlib (Debian's
# libz-mingw-w64-dev has it both ways) and SDL2 (built as a static library only).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(ZLIB_USE_STATIC_LIBS ON)

# GCC 12 warns of overlapping copies inside libstdc++'s string concatenation where there are
# none (GCC bug 105329); the warning would bury the real ones.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")

# CTest, its test discovery and the build's own steps start the cross-built programs through
# wine, in a wine prefix of the build folder's own (tools/windows.sh makes it before building). WINEDEBUG keeps
# wine's own diagnostics out of what the programs print; the overrides stop wine from offering
# to install its .NET and HTML engines, which nothing here uses.
find_program(ZOOMRATH_WINE NAMES wine wine64 REQUIRED)
set(ZOOMRATH_WINEPREFIX "${CMAKE_BINARY_DIR}/wine" CACHE PATH "The wine prefix the tests run in")
set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${ZOOMRATH_WINEPREFIX} WINEDEBUG=-all
    WINEDLLOVERRIDES=mscoree,mshtml= ${ZOOMRATH_WINE})
