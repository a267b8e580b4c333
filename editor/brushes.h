#pragma once
// Mouse editing on the map page: painting with the brush (left button), erasing (right button),
// capturing stamps (left control and two presses). Main thread only.

// Steps of one frame: skipped by the caller while the pointer was over a widget.
void editWithMouse();

// The brush footprint: brush + 1 cells a side for the square brushes, the stamp's size for the
// stamp brush with a stamp, else one cell. Its corner is the cell under the pointer.
int footprintWidth();
int footprintHeight();
