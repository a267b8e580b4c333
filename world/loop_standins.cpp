/*
 * Empty bodies for the loop's editor, GUI, spell-table and HUD calls.
 */
#include "world/loop_standins.h"

void createEditor() {}
void makeSpellTable() {}
void updateGUI() {}
void drawGUI() {}
void drawPlayersHud() {}
