// The program's start-up: the engine, the tables, the settings file, the display and font, the
// audio, the boot menu, the camera, the shared sounds and images, the editor, the world, the HUD
// slots and the pads, in that order. Main thread.
#pragma once

#include <string>

#include "game/settings.h"

// The first half of start-up, up to the display: engine start, tables, settings from
// `setupIniPath` (desktop size and retina 1 without it), the display of DW x DH pixels, pointer
// hidden, the text font, the 2D clear colour.
// Sets retina, DW and DH. Answers the settings used. Ends the program with a message on standard
// error (exit code 1) when there is no display to show the game on, or none can be opened.
DisplaySettings openGameDisplay(const std::string& setupIniPath = "setup.ini");

// The second half of start-up, after the boot menu (which must have run): camera, editor tables,
// shared sounds and images, zoom, editor, world, ambience, HUD slots, pads.
void startWorld();

// Takes the HUD slots again from World::players: player1 always; player2 to player4 when the list
// is that long (a slot beyond it keeps its player). Each slot taken gets its trailing values set to
// its player's maxima, except player1 when `resetPlayer1Trail` is false.
void takeHudSlots(bool resetPlayer1Trail);

// Registers the program's hooks in the world (the boot menu). startUp does it first.
void registerGameHooks();

// The whole start-up: openGameDisplay, the audio and the title tune, the boot menu, startWorld;
// then the frame loop may begin. Ends the program with a message first when the working directory
// is not the data folder.
void startUp();

// Ends the program at once, without clean-up (Escape in the boot menu, closing the window).
[[noreturn]] void endProgram();
