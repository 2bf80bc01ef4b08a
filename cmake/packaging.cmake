# Installation and the packages for players.
#
# On a POSIX system: the program, a launcher that runs it in the player's own folder (bike.ini
# lives in the current directory), the default settings, a desktop entry, an icon drawn from the
# rider's own picture, the manual pages (compressed, as Debian installs them), the AppStream
# description for software centres, the copyright and changelog, and the Debian package that
# CPack makes of all of it (tools/package.sh).
#
# On Windows: zoomrath.exe, bike.ini, a README for players and the licences side by side, zipped
# by CPack into zoomrath-windows-x86_64.zip (tools/windows.sh); the game runs where it is unpacked.
include(GNUInstallDirs)
set(CPACK_PACKAGE_NAME zoomrath)
set(CPACK_PACKAGE_VENDOR "Zoomrath Quarn II developers")
# Whoever makes the package maintains it: tools/package.sh passes the packager's DEBFULLNAME and
# DEBEMAIL, as Debian's own tools take them. The project has no mail domain of its own, so the
# default address is on the reserved .invalid domain: it names no one else's.
set(ZOOMRATH_MAINTAINER "Zoomrath Quarn II developers <developers@zoomrath.invalid>" CACHE STRING
  "The package's maintainer, as Name <address>")
set(CPACK_PACKAGE_CONTACT "${ZOOMRATH_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling bike action game on a 16-colour screen")

if(WIN32)
  # A program for players: started from Explorer it opens no console window, and Explorer shows
  # the rider's icon for it.
  set_target_properties(zoomrath PROPERTIES WIN32_EXECUTABLE ON)
  enable_language(RC)
  add_executable(make_icon tools/make_icon.cpp)
  target_link_libraries(make_icon PRIVATE zoomrath_play zoomrath_host)
  set(icon ${CMAKE_CURRENT_BINARY_DIR}/icons/zoomrath.ico)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons
    COMMAND make_icon ${icon}
    DEPENDS make_icon
    COMMENT "Drawing the program's icon")
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/icons/zoomrath.rc "1 ICON \"zoomrath.ico\"\n")
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/icons/zoomrath.rc PROPERTIES
    OBJECT_DEPENDS ${icon})
  target_sources(zoomrath PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/icons/zoomrath.rc)

  # Beside the program: the players' README with the version, the game's licence, and the
  # licences of the libraries linked into zoomrath.exe. SDL2 is built from Debian's source
  # package (tools/windows.sh passes its copyright file), zlib comes from libz-mingw-w64-dev, the
  # C runtime and the threads library from mingw-w64-x86-64-dev.
  set(ZOOMRATH_SDL2_COPYRIGHT /usr/share/doc/libsdl2-dev/copyright CACHE FILEPATH
    "The copyright file of Debian's SDL2 package whose source the Windows build links")
  configure_file(data/windows/README.txt ${CMAKE_CURRENT_BINARY_DIR}/zip/README.txt @ONLY)
  configure_file(LICENSE ${CMAKE_CURRENT_BINARY_DIR}/zip/LICENSE.txt COPYONLY)
  set(notices ${CMAKE_CURRENT_BINARY_DIR}/zip/THIRD-PARTY-NOTICES.txt)
  set(mingw_copyright /usr/share/doc/mingw-w64-x86-64-dev/copyright)
  set(notice_sources ${ZOOMRATH_SDL2_COPYRIGHT} /usr/share/doc/libz-mingw-w64-dev/copyright
    ${mingw_copyright})
  set(libraries "SDL2|libsdl2|${ZOOMRATH_SDL2_COPYRIGHT}"
    "zlib|libz-mingw-w64-dev|/usr/share/doc/libz-mingw-w64-dev/copyright"
    "MinGW-w64 runtime and winpthreads|mingw-w64-x86-64-dev|${mingw_copyright}")
  string(REPLACE ";" "$<SEMICOLON>" libraries "${libraries}")
  add_custom_command(OUTPUT ${notices}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${notices} -DSHIPPED=zoomrath.exe "-DLIBRARIES=${libraries}"
      -P ${PROJECT_SOURCE_DIR}/cmake/notices.cmake
    DEPENDS ${notice_sources} ${PROJECT_SOURCE_DIR}/cmake/notices.cmake
    COMMENT "Gathering the licences of the libraries in zoomrath.exe"
    VERBATIM)
  add_custom_target(notices ALL DEPENDS ${notices})

  install(TARGETS zoomrath RUNTIME DESTINATION .)
  install(FILES data/bike.ini ${CMAKE_CURRENT_BINARY_DIR}/zip/README.txt
    ${CMAKE_CURRENT_BINARY_DIR}/zip/LICENSE.txt ${notices} DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME zoomrath-windows-x86_64)
  set(CPACK_STRIP_FILES ON)
  include(CPack)
  return()
endif()

add_executable(make_icon tools/make_icon.cpp)
target_link_libraries(make_icon PRIVATE zoomrath_play zoomrath_host)
set(icon_sizes 64 128 256)
set(icon_files)
foreach(size IN LISTS icon_sizes)
  set(icon ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}/zoomrath.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}
    COMMAND make_icon ${icon} ${size}
    DEPENDS make_icon
    COMMENT "Drawing the ${size} x ${size} icon")
  list(APPEND icon_files ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(icons ALL DEPENDS ${icon_files})

install(TARGETS zoomrath RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS data/zoomrath-launch DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/bike.ini DESTINATION ${CMAKE_INSTALL_DATADIR}/zoomrath)
install(FILES data/zoomrath.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# Manual pages, gzipped without a time stamp so that the same sources give the same package.
find_program(ZOOMRATH_GZIP gzip REQUIRED)
set(ZOOMRATH_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/zoomrath)
configure_file(data/zoomrath-launch.6.in ${CMAKE_CURRENT_BINARY_DIR}/man/zoomrath-launch.6 @ONLY)
configure_file(data/zoomrath.6 ${CMAKE_CURRENT_BINARY_DIR}/man/zoomrath.6 @ONLY)
set(man_pages ${CMAKE_CURRENT_BINARY_DIR}/man/zoomrath.6 ${CMAKE_CURRENT_BINARY_DIR}/man/zoomrath-launch.6)
set(man_gz)
foreach(page IN LISTS man_pages)
  get_filename_component(name ${page} NAME)
  set(gz ${CMAKE_CURRENT_BINARY_DIR}/man/${name}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${ZOOMRATH_GZIP} -9 -n -c ${page} > ${gz}
    DEPENDS ${page}
    COMMENT "Compressing the manual page ${name}")
  list(APPEND man_gz ${gz})
endforeach()
# The changelog and the AppStream description carry the version (and the changelog the
# maintainer) from here.
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog)
configure_file(data/changelog ${changelog} @ONLY)
set(ZOOMRATH_METAINFO ${CMAKE_CURRENT_BINARY_DIR}/metainfo/org.zoomrath.quarn2.metainfo.xml)
include(cmake/changelog.cmake)
zoomrath_appstream_releases(ZOOMRATH_APPSTREAM_RELEASES ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
configure_file(data/org.zoomrath.quarn2.metainfo.xml ${ZOOMRATH_METAINFO} @ONLY)
set(changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND ${ZOOMRATH_GZIP} -9 -n -c ${changelog} > ${changelog_gz}
  DEPENDS ${changelog}
  COMMENT "Compressing the changelog")
add_custom_target(manual_pages ALL DEPENDS ${man_gz} ${changelog_gz})
install(FILES ${man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES data/copyright ${changelog_gz} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${ZOOMRATH_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The Debian package. tools/package.sh configures with the prefix /usr, the programs in
# /usr/games and Debian's build flags, then runs cpack -G DEB.
set(CPACK_PACKAGE_DESCRIPTION
  "Your bike stands on a road at the left of the scene; tires, rocks, hawks that
fire lasers, enemy cycles and cycle shooters come in from the right, one at a
time. Jump over them, shoot them, and shift forward and back in bursts. A
score of 50 wins, running out of health loses. Behind the action a sun and a
moon rise and set, clouds drift, hills scroll and stars flicker, all on an
emulated 320 x 200 screen of sixteen colours.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
