// Pick cubes: one invisible cube per cell of the current room's active layer, standing on the
// cell's column, through which the editor finds the cell under the mouse (CameraPick).

#include "engine/mesh.h"
#include "world/editor_link.h"
#include "world/map.h"

std::vector<std::shared_ptr<TMesh>> Map::pickArray;
int Map::pickW = 0;
int Map::pickH = 0;
int Map::generatedPickArray = 0;

std::shared_ptr<TMesh> Map::pickCube(int x, int y) {
    if (x < 0 || y < 0 || x >= pickW || y >= pickH) return nullptr;
    return pickArray[static_cast<std::size_t>(x) * static_cast<std::size_t>(pickH) + static_cast<std::size_t>(y)];
}

int Map::generatePickArray() {
    const auto layer = activePlane();
    if (!layer) return 0;
    const int w = layer->w, h = layer->h;
    // The grid follows the size of the layer it stands for: a layer of another size gets a new one.
    if (!generatedPickArray || w != pickW || h != pickH) {
        for (const auto& cube : pickArray)
            if (cube) cube->FreeEntity();
        pickArray.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), nullptr);
        pickW = w;
        pickH = h;
        for (auto& cube : pickArray) cube = TMesh::CreateCube(nullptr);
        generatedPickArray = 1;
    }
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const auto& cube = pickArray[static_cast<std::size_t>(x) * static_cast<std::size_t>(h) + static_cast<std::size_t>(y)];
            const float n = static_cast<float>(layer->th(x, y));
            cube->ScaleEntity(0.5f, n * 0.65f * 0.5f, 0.65f);
            cube->PositionEntity(static_cast<float>(x) + 0.5f, n * 0.325f + 0.1f, (static_cast<float>(h - y) + 0.5f) * 1.3f);
            cube->EntityPickMode(2, 1);
            cube->EntityAlpha(0);
        }
    return 0;
}

void Map::clearPickArray() {
    if (generatedPickArray)
        for (const auto& cube : pickArray)
            if (cube) cube->EntityAlpha(0);
    EditorLink::oldPick.reset();
}
