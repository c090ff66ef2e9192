# debian.cmake -- the Debian package: cpack --config build/CPackConfig.cmake -G DEB
#
# Installed read-only under /usr: the executable in /usr/games, its pictures, sounds and the shipped
# settings.dat and score.dat in /usr/share/games/bubenwunsch/data. The game finds that folder from its
# own, so an unpacked package runs from anywhere, and keeps each player's files in their data home.
# Everything here belongs to the component deb, which only CPack's DEB generator asks for.

set(deb_share share/games/bubenwunsch)
set(deb_doc share/doc/bubenwunsch)
set(deb_out ${CMAKE_BINARY_DIR}/deb)
file(MAKE_DIRECTORY ${deb_out})

# The machine-readable copyright file, its licence texts taken from LICENSE and LICENSES/.
function(deb_licence_text file regex out)
  file(READ ${file} text)
  string(REGEX MATCH "${regex}" text "${text}")
  string(STRIP "${text}" text)
  string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
  string(REPLACE "\n" "\n " text " ${text}")
  string(REGEX REPLACE "\n \n" "\n .\n" text "${text}")
  string(REGEX REPLACE "\n \n" "\n .\n" text "${text}")   # once more for blank lines that follow each other
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
deb_licence_text(${PROJECT_SOURCE_DIR}/LICENSE "This software is provided.*any source distribution\\." ZLIB_TEXT)
deb_licence_text(${PROJECT_SOURCE_DIR}/LICENSES/OFL-1.1.txt "SIL OPEN FONT LICENSE Version 1\\.1.*" OFL_TEXT)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${deb_out}/copyright @ONLY)

# The manual page and the changelog, compressed as Debian wants them: best compression, no time stamp.
configure_file(${PROJECT_SOURCE_DIR}/docs/bubenwunsch.6.in ${deb_out}/bubenwunsch.6 @ONLY)
add_custom_command(OUTPUT ${deb_out}/bubenwunsch.6.gz ${deb_out}/changelog.gz
  COMMAND sh -c "gzip -9nc bubenwunsch.6 > bubenwunsch.6.gz && gzip -9nc \"$1\" > changelog.gz" sh
          ${PROJECT_SOURCE_DIR}/packaging/changelog
  DEPENDS ${deb_out}/bubenwunsch.6 ${PROJECT_SOURCE_DIR}/packaging/changelog
  WORKING_DIRECTORY ${deb_out} VERBATIM)
add_custom_target(deb_docs ALL DEPENDS ${deb_out}/bubenwunsch.6.gz ${deb_out}/changelog.gz)

set(deb_component COMPONENT deb EXCLUDE_FROM_ALL)
install(TARGETS bubenwunsch RUNTIME DESTINATION games ${deb_component})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/images ${PROJECT_SOURCE_DIR}/data/sounds
        DESTINATION ${deb_share}/data ${deb_component})
install(FILES ${PROJECT_SOURCE_DIR}/data/settings.dat ${PROJECT_SOURCE_DIR}/data/score.dat
        DESTINATION ${deb_share}/data ${deb_component})
install(FILES ${PROJECT_SOURCE_DIR}/desktop/${BUBENWUNSCH_APP_ID}.desktop DESTINATION share/applications ${deb_component})
install(FILES ${PROJECT_SOURCE_DIR}/desktop/${BUBENWUNSCH_APP_ID}.metainfo.xml DESTINATION share/metainfo ${deb_component})
foreach(size 48 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/data/icons/bubenwunsch_${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${BUBENWUNSCH_APP_ID}.png ${deb_component})
endforeach()
install(FILES ${deb_out}/bubenwunsch.6.gz DESTINATION share/man/man6 ${deb_component})
install(FILES ${deb_out}/copyright ${deb_out}/changelog.gz DESTINATION ${deb_doc} ${deb_component})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)         # bubenwunsch_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Bubenwunsch developers <bubenwunsch@example.org>")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opened at run time: without SDL2_mixer the game is silent, without speech-dispatcher it does not speak.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-mixer-2.0-0, speech-dispatcher")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Bubenwunsch is the German shedding game with 32 cards in the suits Herz,
Karo, Pik and Kreuz from 7 to As. Lay a card of the same suit or value on
the open card, or draw one. A 7 makes the next player draw two cards, an 8
skips the next player, and a Bube goes on anything and lets its player wish
the suit that must follow. Whoever first has an empty hand wins.

A good win enters the eight-place highscore table under your name. The game
has sounds, options, a stronger computer and a four-colour deck, and it can
write a German log of every game. All its texts are German.")
set(CPACK_DEB_COMPONENT_INSTALL ON)
# The tarball and the package differ in what they hold: cpack picks the component set per generator.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_generators.cmake)
