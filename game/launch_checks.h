// What the program checks before it opens its display: that a display can show its window. A
// failed check ends the program with one line on standard error and exit code 1, instead of a menu
// that no one sees. Main thread.
#pragma once

// The line printed when there is no graphical display to show the game on.
extern const char* const kNoDisplayLine;

// Ends the program with kNoDisplayLine when SDL can show nothing (see platform::VideoCanShow).
void requireVisibleDisplay();
