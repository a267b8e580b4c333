// Creature sheets: the four body looks and the armour overlays, 512 by 512 with 256 frames of
// 32 by 32 (four facing groups of 64: up, right, down, left; left is right mirrored).
#pragma once

#include <string>
#include <vector>

#include "tools/assetmaker/canvas.h"

namespace assetmaker {

// Body sheet names (BaseHumanMale...) and armour overlay names, as the game loads them.
const std::vector<std::string>& BodyNames();
const std::vector<std::string>& ArmourNames();

Canvas MakeBodySheet(const std::string& name);
Canvas MakeArmourSheet(const std::string& name);

}  // namespace assetmaker
