#pragma once
// Flood fill of the edited layer: one undo step for a whole region. Main thread only.

#include <memory>

class EditBatch;
class Plane;

// Gives every cell of the four-connected region of cell (x, y) of the current room's edited layer
// (cells with the same top tile and the same height as that cell) the top tile `tile`, recording
// each in one undo step that ends with one rebuild of the room. Nothing when the cell already
// shows `tile` or lies outside the layer. A scan-line fill: its queue holds one seed per run of
// cells still to fill, never every cell, and it recurses nowhere; cost linear in the region.
void floodFill(int tile, int x, int y);

// The fill itself on any layer, recording into `batch` (made on the first change; nullptr
// when nothing changed). Answers the cells filled.
int fillRegion(Plane& layer, std::shared_ptr<EditBatch>& batch, int tile, int x, int y);
