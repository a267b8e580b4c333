// The level editor as the program sees it: made once at start-up, its GUI updated and drawn each
// frame in edit mode. Stand-ins that do nothing until the editor's pages are built. Main thread.
#pragma once

void createEditor();  // the one Editor with all its pages
void updateGUI();     // GUI.update of the editor's page shown
void drawGUI();       // GUI.draw of that page
