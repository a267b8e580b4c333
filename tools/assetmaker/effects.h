// Effect sheets under gfx/sprites/: NegativeBeam, NegativeBall, Arrow, Impacts, Sparkles,
// MagicCylinders (real alpha on a black, alpha-0 background), Aura and AuraInner (masked glows),
// shadow1 (masked, dark grey) and Blank (the portal marker and an empty frame).
#pragma once

#include <vector>

#include "tools/assetmaker/canvas.h"

namespace assetmaker {

std::vector<NamedCanvas> MakeEffectSheets();

}  // namespace assetmaker
