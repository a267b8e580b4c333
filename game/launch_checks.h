// What the program checks before it opens anything: that it was started from its data folder and
// that a display can show its window. A failed check ends the program with one line on standard
// error and exit code 1, instead of a menu that no one sees or a start that fails later. Main
// thread.
#pragma once

#include <string>

// The line printed when the program was started outside its data folder.
extern const char* const kNotInDataFolderLine;
// The line printed when there is no graphical display to show the game on.
extern const char* const kNoDisplayLine;

// True when `folder` holds what every start needs: the gfx/ and sfx/ folders and map/template.map.
bool isDataFolder(const std::string& folder = ".");

// Ends the program with kNotInDataFolderLine unless the working directory is a data folder.
void requireDataFolder();
// Ends the program with kNoDisplayLine when SDL can show nothing (see platform::VideoCanShow).
void requireVisibleDisplay();
