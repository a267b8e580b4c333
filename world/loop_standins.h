// Calls of the start-up and the frame loop into parts of the game that are not built yet: the
// players' HUD, the editor with its GUI and the spell table. Each is a
// stand-in that does nothing (world/loop_standins.cpp) and goes when its part is built.
// Main thread.
#pragma once

class Map;

void createEditor();    // the one Editor with all its pages
void makeSpellTable();  // Spell.makeAll
void updateGUI();       // GUI.update of the editor's page shown
void drawGUI();         // GUI.draw of that page
void drawPlayersHud();  // the players' HUD (play mode, 2D layer taken over)
