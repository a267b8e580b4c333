// Pictures under gfx/gui/: the brush tool strip, the automatic-tiling guide, the title screen and
// the two end screens (text in the pixel font).
#pragma once

#include <vector>

#include "tools/assetmaker/canvas.h"

namespace assetmaker {

std::vector<NamedCanvas> MakeGuiPictures();

}  // namespace assetmaker
