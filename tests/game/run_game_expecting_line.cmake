# Starts the built game the way a newcomer might get it wrong, and checks that it ends at once:
# a non-zero exit code and the one line that says what is missing.
#   cmake -DGAME=<game binary> -DWORK=<scratch folder> -DCASE=no-display|outside-data-folder -P
# The game runs without DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER (the test run itself sits
# under a virtual X server), so a check that failed to fire would meet no display either, and
# could never pass by opening a window.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(CASE STREQUAL "no-display")
  # A data folder in every other respect, so that the display is all that is missing.
  file(MAKE_DIRECTORY "${WORK}/gfx" "${WORK}/sfx" "${WORK}/map")
  file(WRITE "${WORK}/map/template.map" "")
  set(expected "needs a graphical display")
elseif(CASE STREQUAL "outside-data-folder")
  set(expected "must be started from its data folder")
else()
  message(FATAL_ERROR "unknown case '${CASE}'")
endif()

string(TIMESTAMP started "%s" UTC)
execute_process(
  COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "${GAME}"
  WORKING_DIRECTORY "${WORK}"
  TIMEOUT 20
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
string(TIMESTAMP ended "%s" UTC)
math(EXPR seconds "${ended} - ${started}")
file(REMOVE_RECURSE "${WORK}")

set(report "exit: ${rc}, ${seconds} s\nstdout:\n${out}\nstderr:\n${err}")
if(NOT rc MATCHES "^[0-9]+$")
  message(FATAL_ERROR "the game did not end by itself\n${report}")
endif()
if(rc EQUAL 0)
  message(FATAL_ERROR "the game ended with exit code 0\n${report}")
endif()
if(seconds GREATER 10)
  message(FATAL_ERROR "the game took more than 10 s to end\n${report}")
endif()
if(NOT err MATCHES "${expected}")
  message(FATAL_ERROR "no line saying '${expected}' on standard error\n${report}")
endif()
message(STATUS "ended with exit code ${rc} in ${seconds} s: ${err}")
