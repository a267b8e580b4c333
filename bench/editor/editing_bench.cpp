// The editor's edits against the 16.7 ms of a frame at 60 Hz: one frame of a 4 x 4 brush stroke
// with its undo step and room rebuild (32 x 32 room), one flood fill of a whole layer (32 x 32 with
// the rebuild; 96 x 96, the size of the three by three rooms, the fill alone), and one undo of a
// whole-layer fill with its rebuild. Each rebuild prints its "Elapsed build" line.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <memory>
#include <random>

#include "editor/brushes.h"
#include "editor/editor.h"
#include "editor/flood_fill.h"
#include "engine/scene/camera.h"
#include "platform/input.h"
#include "world/edit_state.h"
#include "world/program_state.h"
#include "world/rooms/edit_batch.h"
#include "world/rooms/map.h"

namespace {

// A room of one size x size layer of tile set 0, varied tiles at height 2 to 6 (seeded), as the
// current room in the editor's 3D view.
std::shared_ptr<Map> editedRoom(int size) {
  auto room = std::make_shared<Map>();
  auto layer = room->addPlane(size, size, 0);
  std::mt19937 rng(5);
  for (int x = 0; x < size; ++x)
    for (int y = 0; y < size; ++y) {
      layer->t(x, y) = 1 + int(rng() % 4095);
      layer->th(x, y) = 2 + int(rng() % 5);
    }
  layer->reloadTiles();
  setCurrentRoom(room);
  EditState::mode = EditState::MODE_EDIT;
  EditState::viewMode = EditState::VIEW_3D;
  EditBatch::undo.clear();
  return room;
}

// Every cell of the room's first layer to tile 2 at height 2: one flat region.
void flattenFirstLayer(Map& room) {
  auto& layer = *room.planes[0];
  for (int x = 0; x < layer.w; ++x)
    for (int y = 0; y < layer.h; ++y) {
      layer.t(x, y) = 2;
      layer.th(x, y) = 2;
    }
}

void setLeftButton(bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  platform::HandleInputEvent(e);
}

void BrushStrokeFrame(benchmark::State& state) {
  auto room = editedRoom(32);
  room->regen(1, 0);
  EditState::brushMode = Editor::BRUSH_4x4;
  Editor::paintMode = Editor::PAINT_TILE;
  EditState::xM = 14;
  EditState::yM = 14;
  setLeftButton(true);
  int frame = 0;
  for (auto _ : state) {
    // A new tile every frame, so that every cell of the footprint changes.
    EditState::tile1 = 1 + frame++ % 2;
    Editor::newFrame();
    editWithMouse();
  }
  setLeftButton(false);
  state.counters["undo steps"] = double(EditBatch::undo.size());
  EditBatch::undo.clear();
  setCurrentRoom(nullptr);
}
BENCHMARK(BrushStrokeFrame)->Unit(benchmark::kMillisecond);

// A fill of a whole flat layer of one tile, with its undo step and the rebuild of the room.
void FloodFillRoom(benchmark::State& state) {
  auto room = editedRoom(32);
  flattenFirstLayer(*room);
  int tile = 2;
  for (auto _ : state) {
    tile = 3 - tile;
    floodFill(tile, 16, 16);
  }
  EditBatch::undo.clear();
  setCurrentRoom(nullptr);
}
BENCHMARK(FloodFillRoom)->Unit(benchmark::kMillisecond);

// The fill alone over a 96 x 96 layer (9,216 cells, each recorded for undo).
void FloodFillLargeLayer(benchmark::State& state) {
  auto layer = Plane::Make(96, 96, 0);
  int tile = 1;
  for (auto _ : state) {
    tile = 3 - tile;
    std::shared_ptr<EditBatch> batch;
    benchmark::DoNotOptimize(fillRegion(*layer, batch, tile, 48, 48));
    state.PauseTiming();
    EditBatch::undo.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(FloodFillLargeLayer)->Unit(benchmark::kMillisecond);

// Undo of a whole-layer fill: every cell written back and the room rebuilt.
void UndoLayerFill(benchmark::State& state) {
  auto room = editedRoom(32);
  flattenFirstLayer(*room);
  for (auto _ : state) {
    state.PauseTiming();
    floodFill(1, 0, 0);  // the fill of the flat layer: one step of 1,024 cells
    state.ResumeTiming();
    Editor::undo();
  }
  setCurrentRoom(nullptr);
}
BENCHMARK(UndoLayerFill)->Unit(benchmark::kMillisecond);

}  // namespace
