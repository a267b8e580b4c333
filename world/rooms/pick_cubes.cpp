// Pick cubes: one invisible cube per cell of the current room's active layer, standing on the
// cell's column, through which the editor finds the cell under the mouse (CameraPick).

#include "engine/commands.h"
#include "engine/handles.h"
#include "world/edit_state.h"
#include "world/rooms/map.h"

std::vector<std::shared_ptr<TMesh>> Map::pickArray;
int Map::pickW = 0;
int Map::pickH = 0;
int Map::generatedPickArray = 0;

std::shared_ptr<TMesh> Map::pickCube(int x, int y) {
  if (x < 0 || y < 0 || x >= pickW || y >= pickH) return nullptr;
  return pickArray[static_cast<std::size_t>(x) * static_cast<std::size_t>(pickH) +
                   static_cast<std::size_t>(y)];
}

int Map::generatePickArray() {
  const auto layer = activePlane();
  if (!layer) return 0;
  const int w = layer->w, h = layer->h;
  // The grid follows the size of the layer it stands for: a layer of another size gets a new one.
  if (!generatedPickArray || w != pickW || h != pickH) {
    for (const auto& cube : pickArray)
      if (cube) FreeEntity(cube);
    pickArray.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), nullptr);
    pickW = w;
    pickH = h;
    for (auto& cube : pickArray) cube = CreateCube(nullptr);
    generatedPickArray = 1;
  }
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      const auto& cube = pickArray[static_cast<std::size_t>(x) * static_cast<std::size_t>(h) +
                                   static_cast<std::size_t>(y)];
      const float n = static_cast<float>(layer->th(x, y));
      ScaleEntity(cube, 0.5f, n * 0.65f * 0.5f, 0.65f);
      PositionEntity(cube, static_cast<float>(x) + 0.5f, n * 0.325f + 0.1f,
                     (static_cast<float>(h - y) + 0.5f) * 1.3f);
      EntityPickMode(cube, 2, 1);
      EntityAlpha(cube, 0);
    }
  return 0;
}

void Map::clearPickArray() {
  if (generatedPickArray)
    for (const auto& cube : pickArray)
      if (cube) EntityAlpha(cube, 0);
  EditState::oldPick.reset();
}

void Map::freePickArray() {
  for (const auto& cube : pickArray)
    if (cube) FreeEntity(cube);
  pickArray.clear();
  pickW = pickH = 0;
  generatedPickArray = 0;
  EditState::oldPick.reset();
}
