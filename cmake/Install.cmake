# Installing the game as a desktop game, and packaging it for Debian (cpack -G DEB).
#
#   bin/partygame
#   share/partygame/                 the content folder (catalogues, tuning, fonts); the program
#                                    finds it as <bindir>/../share/partygame
#   share/applications/, share/metainfo/, share/icons/hicolor/   the desktop entry, AppStream, icons
#   share/man/man6/partygame.6.gz, share/bash-completion/completions/partygame
#
# Icons and the manual page are made by the freshly built program itself (--export-icon, --help).

include(GNUInstallDirs)

# The desktop's name for the game (desktop entry, AppStream) and the project's web site, where the
# screenshots in packaging/screenshots are published. Both sit on a reserved example domain until
# the project has its own; set them when publishing.
set(PARTY_APP_ID "org.example.partytable" CACHE STRING "Reverse-DNS application id")
set(PARTY_WEB_URL "https://partytable.example.org" CACHE STRING "The game's web site")
# The version the game shows is the one package and AppStream use.
file(STRINGS ${CMAKE_SOURCE_DIR}/src/app/BuildInfo.cpp version_line REGEX "GameVersion\\(\\) { return \"[0-9.]+\"")
string(REGEX MATCH "[0-9]+(\\.[0-9]+)+" PARTY_GAME_VERSION "${version_line}")
if(NOT PARTY_GAME_VERSION)
  message(FATAL_ERROR "No version found in src/app/BuildInfo.cpp")
endif()
set(party_release_date 2026-12-24)  # the day PARTY_GAME_VERSION was released; change them together

# The commit for --version, refreshed on every build.
set(party_commit_header ${CMAKE_BINARY_DIR}/generated/PartyCommit.h)
add_custom_target(partygame_commit
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DOUTPUT=${party_commit_header}
          -P ${CMAKE_SOURCE_DIR}/cmake/BuildCommit.cmake
  BYPRODUCTS ${party_commit_header}
  COMMENT "Noting the commit" VERBATIM)
target_include_directories(partygame PRIVATE ${CMAKE_BINARY_DIR}/generated)
add_dependencies(partygame partygame_commit)

# Files made by the program: the icon theme's tree and the manual page from --help.
set(party_generated ${CMAKE_BINARY_DIR}/packaging)
set(party_icon_sizes 16 22 24 32 48 64 128 256 512)
set(party_icons ${party_generated}/icons/scalable/apps/partygame.svg)
foreach(s ${party_icon_sizes})
  list(APPEND party_icons ${party_generated}/icons/${s}x${s}/apps/partygame.png)
endforeach()
add_custom_command(OUTPUT ${party_icons}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${party_generated}/icons
  COMMAND $<TARGET_FILE:partygame> --export-icon ${party_generated}/icons
  DEPENDS partygame COMMENT "Drawing the icons" VERBATIM)

find_program(HELP2MAN help2man)
find_program(GZIP gzip)
set(party_man ${party_generated}/partygame.6.gz)
if(HELP2MAN AND GZIP)
  # help2man reads --help and --version; the extra sections (environment, files, exit status)
  # come from packaging/partygame.h2m.
  add_custom_command(OUTPUT ${party_man}
    COMMAND ${HELP2MAN} --no-info --section=6 --source=partygame --version-string=${PARTY_GAME_VERSION}
            --name=A\ party\ game\ for\ one\ to\ four\ people\ around\ one\ screen
            --include=${CMAKE_SOURCE_DIR}/packaging/partygame.h2m
            --output=${party_generated}/partygame.6 $<TARGET_FILE:partygame>
    COMMAND ${GZIP} -9nf ${party_generated}/partygame.6
    DEPENDS partygame ${CMAKE_SOURCE_DIR}/packaging/partygame.h2m
    COMMENT "Writing the manual page" VERBATIM)
else()
  message(WARNING "help2man or gzip not found: no manual page is made (install help2man)")
  set(party_man)
endif()

configure_file(${CMAKE_SOURCE_DIR}/packaging/partygame.metainfo.xml.in
  ${party_generated}/${PARTY_APP_ID}.metainfo.xml @ONLY)
add_custom_target(partygame_desktop_files ALL DEPENDS ${party_icons} ${party_man})

install(TARGETS partygame RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/partygame)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/partygame.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications RENAME ${PARTY_APP_ID}.desktop)
install(FILES ${party_generated}/${PARTY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${party_generated}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
if(party_man)
  install(FILES ${party_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/partygame.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME partygame)

# The Debian package. Its library dependencies are read from the binary by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME partygame)
set(CPACK_PACKAGE_VERSION ${PARTY_GAME_VERSION})
set(CPACK_PACKAGE_VENDOR "The party game developers")
set(CPACK_PACKAGE_CONTACT "The party game developers <partygame@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Party game for one to four people around one screen")
set(CPACK_PACKAGE_DESCRIPTION "Twenty short arena mini-games for one to four people on one screen,\n\
played alone, in a tournament or between the rounds of an adventure board. The computer plays\n\
every empty seat. Keyboards, game pads and touch screens.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL and its mixer and font libraries are opened at run time, so the binary does not name them
# and dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0 (>= 2.26), libsdl2-mixer-2.0-0 (>= 2.6), libsdl2-ttf-2.0-0 (>= 2.20)")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
include(CPack)
