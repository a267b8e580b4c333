#pragma once
// What the editor draws after the widgets of the page shown: the automatic-tiling guide over the
// tile page's palette, and the world page's map of the 100 by 100 rooms with its click-to-warp.

// GUI::drawExtras. Main thread, 2D layer taken over.
void drawPageExtras();

// The world page's map: a 800 x 800 (times retina) black square centred on the display, one
// 8 x 8 cell per room, the rooms with a file drawn as squares. A left press on a cell warps the
// editor to that room (file or not) and back to the map page.
void drawWorldMap();

// Makes room (x, y) the current room, loads the rooms around it and shows the map page, with the
// camera over the room and its pick cubes made.
void warpTo(int x, int y);
