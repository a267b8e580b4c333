// The game: start-up, then the endless frame loop. Runs from the data folder (gfx/, sfx/, map/ and
// an optional setup.ini in the working directory). Takes no arguments.
#include "game/frame_loop.h"
#include "game/startup.h"

int main() {
  startUp();
  runFrameLoop();
}
