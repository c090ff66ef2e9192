# stage_game.cmake -- lays out the runnable game folder beside the freshly built executable.
# Pictures and sounds are always refreshed; the player's settings and highscores are never overwritten.
foreach(dir images sounds)
  if(EXISTS ${SOURCE}/${dir})
    file(COPY ${SOURCE}/${dir} DESTINATION ${GAME}/data)
  endif()
endforeach()
foreach(file settings.dat score.dat)
  if(NOT EXISTS ${GAME}/data/${file})
    file(COPY ${SOURCE}/${file} DESTINATION ${GAME}/data)
  endif()
endforeach()
file(MAKE_DIRECTORY ${GAME}/Protokolle)
