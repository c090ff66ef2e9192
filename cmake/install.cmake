# install.cmake -- installing the game for one user, and a portable tarball of the game folder.
#
# cmake --install build   puts the game folder (bubenwunsch, data/, Protokolle/) into
#                         ${XDG_DATA_HOME:-~/.local/share}/bubenwunsch, a launcher into ~/.local/bin,
#                         and the menu entry, icons and metainfo beside them; no root needed.
# cpack --config build/CPackConfig.cmake   packs the game folder alone into a .tar.gz;
#                         with -G DEB the Debian package (cmake/debian.cmake).
#
# The game keeps its settings, highscores and logs in its own folder while the player may write there,
# as in this install; a reinstall never replaces settings.dat and score.dat there.

set(BUBENWUNSCH_APP_ID de.bubenwunsch.Bubenwunsch)

# Without a prefix of the builder's choosing the game installs into ~/.local of whoever runs the
# install: HOME and XDG_DATA_HOME are read at install time, not now. /usr/local is also taken for
# that default, since a build tree configured before this file existed holds it untouched.
if(NOT DEFINED CACHE{BUBENWUNSCH_USER_PREFIX})
  set(BUBENWUNSCH_USER_PREFIX "$ENV{HOME}/.local" CACHE INTERNAL "The per-user install prefix")
  if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT OR CMAKE_INSTALL_PREFIX STREQUAL "/usr/local")
    set(CMAKE_INSTALL_PREFIX "${BUBENWUNSCH_USER_PREFIX}" CACHE PATH "Install prefix (default: ~/.local)" FORCE)
  endif()
endif()

# First at install time: where the shared data goes (BUBENWUNSCH_DATA_HOME, absolute) and the same
# relative to the prefix (BUBENWUNSCH_SHARE), which the destinations below are written in.
install(CODE "set(BUBENWUNSCH_USER_PREFIX \"${BUBENWUNSCH_USER_PREFIX}\")
set(BUBENWUNSCH_SOURCE \"${PROJECT_SOURCE_DIR}\")
set(BUBENWUNSCH_APP_ID \"${BUBENWUNSCH_APP_ID}\")" COMPONENT game)
install(CODE [[
set(BUBENWUNSCH_DATA_HOME "${CMAKE_INSTALL_PREFIX}/share")
if(CMAKE_INSTALL_PREFIX STREQUAL BUBENWUNSCH_USER_PREFIX)
  set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local")
  set(BUBENWUNSCH_DATA_HOME "${CMAKE_INSTALL_PREFIX}/share")
  if(IS_ABSOLUTE "$ENV{XDG_DATA_HOME}")
    set(BUBENWUNSCH_DATA_HOME "$ENV{XDG_DATA_HOME}")
  endif()
endif()
file(RELATIVE_PATH BUBENWUNSCH_SHARE "${CMAKE_INSTALL_PREFIX}" "${BUBENWUNSCH_DATA_HOME}")
if(BUBENWUNSCH_SHARE STREQUAL "")
  set(BUBENWUNSCH_SHARE .)
endif()
message(STATUS "Game folder: ${BUBENWUNSCH_DATA_HOME}/bubenwunsch")
]] COMPONENT game)

# The game folder.
set(game_dir "\${BUBENWUNSCH_SHARE}/bubenwunsch")
install(TARGETS bubenwunsch RUNTIME DESTINATION "${game_dir}" COMPONENT game)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/images ${PROJECT_SOURCE_DIR}/data/sounds
        DESTINATION "${game_dir}/data" COMPONENT game)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION "${game_dir}" COMPONENT game)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/LICENSES DESTINATION "${game_dir}" COMPONENT game)

# The player's files only where there are none yet; the log folder; the launcher; the menu entry,
# which starts the game by its full path so that it works whatever PATH the desktop session has.
install(CODE [[
set(folder "$ENV{DESTDIR}${BUBENWUNSCH_DATA_HOME}/bubenwunsch")
foreach(player_file settings.dat score.dat)
  if(EXISTS "${folder}/data/${player_file}")
    message(STATUS "Kept: ${folder}/data/${player_file}")
  else()
    file(INSTALL "${BUBENWUNSCH_SOURCE}/data/${player_file}" DESTINATION "${folder}/data")
  endif()
endforeach()
file(MAKE_DIRECTORY "${folder}/Protokolle")

set(bin_dir "${CMAKE_INSTALL_PREFIX}/bin")
file(RELATIVE_PATH link_target "${bin_dir}" "${BUBENWUNSCH_DATA_HOME}/bubenwunsch/bubenwunsch")
message(STATUS "Launcher: $ENV{DESTDIR}${bin_dir}/bubenwunsch -> ${link_target}")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${bin_dir}")
file(REMOVE "$ENV{DESTDIR}${bin_dir}/bubenwunsch")
file(CREATE_LINK "${link_target}" "$ENV{DESTDIR}${bin_dir}/bubenwunsch" SYMBOLIC)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "$ENV{DESTDIR}${bin_dir}/bubenwunsch")

# Exec quoting: a backslash is written as four, a quote, backquote or dollar after two, % doubled.
set(exec_path "${BUBENWUNSCH_DATA_HOME}/bubenwunsch/bubenwunsch")
string(REPLACE "\\" "\\\\\\\\" exec_path "${exec_path}")
string(REGEX REPLACE "([\"`$])" "\\\\\\\\\\1" exec_path "${exec_path}")
string(REPLACE "%" "%%" exec_path "${exec_path}")
file(READ "${BUBENWUNSCH_SOURCE}/desktop/${BUBENWUNSCH_APP_ID}.desktop" entry_text)
string(REPLACE "\nExec=bubenwunsch\n" "\nExec=\"${exec_path}\"\n" entry_text "${entry_text}")
set(entry_file "$ENV{DESTDIR}${BUBENWUNSCH_DATA_HOME}/applications/${BUBENWUNSCH_APP_ID}.desktop")
message(STATUS "Installing: ${entry_file}")
file(WRITE "${entry_file}" "${entry_text}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry_file}")
]] COMPONENT game)

foreach(size 48 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/data/icons/bubenwunsch_${size}.png
          DESTINATION "\${BUBENWUNSCH_SHARE}/icons/hicolor/${size}x${size}/apps"
          RENAME ${BUBENWUNSCH_APP_ID}.png COMPONENT game)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/desktop/${BUBENWUNSCH_APP_ID}.metainfo.xml
        DESTINATION "\${BUBENWUNSCH_SHARE}/metainfo" COMPONENT game)

# The portable folder: the same game folder at the top of the tarball, with fresh player files.
# Only CPack asks for it; a plain install leaves it out.
install(TARGETS bubenwunsch RUNTIME DESTINATION . COMPONENT portable EXCLUDE_FROM_ALL)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/images ${PROJECT_SOURCE_DIR}/data/sounds
        DESTINATION data COMPONENT portable EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/data/settings.dat ${PROJECT_SOURCE_DIR}/data/score.dat
        DESTINATION data COMPONENT portable EXCLUDE_FROM_ALL)
install(DIRECTORY DESTINATION Protokolle COMPONENT portable EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . COMPONENT portable EXCLUDE_FROM_ALL)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/LICENSES DESTINATION . COMPONENT portable EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR TGZ)
set(CPACK_PACKAGE_NAME bubenwunsch)
set(CPACK_PACKAGE_VENDOR "The Bubenwunsch developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A German card game with 32 cards for one player against the computer")
set(CPACK_PACKAGE_FILE_NAME "bubenwunsch-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL portable)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)   # unpacks into one folder, not loose files
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(cmake/debian.cmake)
include(CPack)
