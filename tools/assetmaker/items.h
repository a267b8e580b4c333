// Hand items (16 by 16 frames, 256 per sheet), their attachment tables and the loot icons.
//
// Item sheet layout, shared by every item of a class: frame = angle index x 8 + variant, the
// angle index (0-31) turning the item in steps of 11.25 degrees clockwise from pointing up.
// Variants: melee items 0 full length, 1 and 2 foreshortened (pointing toward or away from the
// viewer); shields 0 face, 1 edge-on, 2 back; the staff 0 plain and 1-4 a growing glow (casting
// adds 0-4 to the frame); the bow 0 side view, 1 side view drawn, 2 seen from front or back,
// 3 the same drawn (shooting adds 1).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetmaker/canvas.h"

namespace assetmaker {

enum class ItemClass { kMelee, kShield, kStaff, kBow };

struct ItemInfo {
  std::string file;  // sheet name under gfx/sprites/ without ".png"
  ItemClass kind;
};

// Every hand item sheet the game names.
const std::vector<ItemInfo>& HandItems();

// Where the hand holds the item in frame (angle index, variant), in item-frame pixels.
void ItemGrip(ItemClass kind, int angleIndex, float& gx, float& gy);

// The 256 by 256 sheet of one item.
Canvas MakeItemSheet(const std::string& file);

// The 512 by 512 loot icon sheet (icons at frames 0-10, frame 1 empty).
Canvas MakeLootSheet();

// The attachment table of a class ("melee.att" and so on): 16 bytes per body frame, 256 frames.
std::vector<uint8_t> MakeAttachmentTable(ItemClass kind);

}  // namespace assetmaker
