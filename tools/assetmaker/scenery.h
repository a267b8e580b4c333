// Scenery sheets under gfx/sprites/: Trees, MedScenery, the three small destructible sheets,
// Seedling (masked) and SmallInteractiveScenery (lever and torch, real alpha).
#pragma once

#include <vector>

#include "tools/assetmaker/canvas.h"

namespace assetmaker {

std::vector<NamedCanvas> MakeScenerySheets();

}  // namespace assetmaker
