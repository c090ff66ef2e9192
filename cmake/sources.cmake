# sources.cmake -- which files make the rules, the game without a backend, each backend and each entry, for
# the desktop's build (CMakeLists.txt) and the browser's (web/CMakeLists.txt). Set BUBENWUNSCH_ROOT to the
# repository's folder before including it. A backend's files are named one by one; a file added anywhere
# else under src/ belongs to the game and needs no line here.
set(SRC ${BUBENWUNSCH_ROOT}/src)

# The rules of the card game and the computer's strategies, with the random numbers they shuffle by.
file(GLOB RULES_SOURCES CONFIGURE_DEPENDS ${SRC}/text/*.cpp ${SRC}/game/rules/*.cpp ${SRC}/game/strategies/*.cpp)
list(APPEND RULES_SOURCES ${SRC}/platform/chance.cpp)

# The desktop's backend: the window, input and clock, the sound and the speech server's client over SDL.
# Decoding pictures and the helper thread are a part of their own, which the headless backend borrows, so
# that the tests read pictures as the game does.
set(SDL_PICTURE_SOURCES
  ${SRC}/platform/sdl/bitmap_sdl.cpp
  ${SRC}/platform/sdl/helper_thread_sdl.cpp)
set(SDL_BACKEND_SOURCES
  ${SRC}/platform/sdl/display_sdl.cpp
  ${SRC}/platform/sdl/sound_sdl.cpp
  ${SRC}/platform/sdl/speech_daemon.cpp
  ${SDL_PICTURE_SOURCES})

# The browser's backend: the canvas, input and the page's clock, Web Audio, the browser's speech, BMP files
# decoded by the plain reader, the work of helper threads done in place, and the browser's pace of frames.
set(WEB_BACKEND_SOURCES
  ${SRC}/platform/web/display_web.cpp
  ${SRC}/platform/web/loop_web.cpp
  ${SRC}/platform/web/bitmap_web.cpp
  ${SRC}/platform/web/helper_thread_web.cpp
  ${SRC}/platform/web/libc_web.cpp
  ${SRC}/platform/web/sound_web.cpp
  ${SRC}/platform/web/speech_web.cpp)

# The tests' backend: scripted input, a clock the test sets, readable pages, a record of the sounds asked for.
set(HEADLESS_BACKEND_SOURCES
  ${SRC}/platform/headless/display_headless.cpp
  ${SRC}/platform/headless/sound_headless.cpp
  ${SRC}/platform/headless/speech_headless.cpp)

# The entries: the desktop's program, and the browser page's ways into the game.
set(DESKTOP_ENTRY_SOURCES ${SRC}/shell/main.cpp)
set(WEB_ENTRY_SOURCES ${SRC}/shell/main_web.cpp ${SRC}/shell/scores_web.cpp)

# The game without a backend or an entry: every other file under src/.
file(GLOB_RECURSE CORE_SOURCES CONFIGURE_DEPENDS ${SRC}/*.cpp)
list(REMOVE_ITEM CORE_SOURCES ${RULES_SOURCES} ${SDL_BACKEND_SOURCES} ${WEB_BACKEND_SOURCES}
     ${HEADLESS_BACKEND_SOURCES} ${DESKTOP_ENTRY_SOURCES} ${WEB_ENTRY_SOURCES})
foreach(file IN LISTS CORE_SOURCES)
  if(file MATCHES "/src/platform/[^/]+/")
    message(FATAL_ERROR "${file} lies in a backend's folder but in no backend's list of cmake/sources.cmake")
  endif()
endforeach()
