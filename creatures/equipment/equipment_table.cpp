/*
 * Holds the fixed values of every named hand-held item and copies them onto an Equipment that
 * Equipment::define has already filled with its defaults. applyItemValues scans the table for a
 * row whose name matches exactly and overwrites every scalar from it. It replaces only the
 * per-move arrays that the row fills, so a row that leaves an array empty inherits the default.
 * The table is built once and is only read afterwards.
 */
#include "creatures/equipment/equipment_table.h"

#include <string_view>
#include <vector>

#include "creatures/equipment/equipment.h"

namespace {

// One item's values. A per-move array left empty keeps its default (no item sets an empty one).
struct ItemValues {
  // Names match case and all: Equipment::get("claymore") finds no row and keeps the defaults,
  // while "Claymore" gets this row.
  std::string_view name, attachmentFile, graphic;
  float weight = 0;
  int spell0 = -1, spell1 = -1;
  // Rows must name these members in declaration order, as C++20 designated initializers require; a
  // member a row skips keeps the default given here.
  float scaleStr = 0, scaleDex = 0, scaleInt = 0, scaleHar = 0;
  // Shield values.
  float physicalDef = 0, stunDef = 0, positiveDef = 0, negativeDef = 0, absorbtion = 0;
  // Combo entries are move indexes into the per-move arrays: longsword's combo {2, 3, 1, 1, 0}
  // opens with move index 2 (kind 2, damage 52) and ends with index 0 (kind 3, damage 112), and
  // define then sets comboLimit to 5.
  std::vector<int> moves = {}, combo = {};
  // The fist row sets damage {10} and movement {2.2f} but no timeScale or hitboxDistance, so its
  // only move plays with define's timeScale 1.85f and hitboxDistance 8.
  std::vector<float> damage = {}, stun = {}, timeScale = {}, movement = {}, spCost = {};
  std::vector<int> hitboxWidth = {}, hitboxHeight = {}, hitboxDistance = {};
};

// A function-local static, built on its first call and shared by every later one.
const std::vector<ItemValues>& itemTable() {
  static const std::vector<ItemValues> table = {
      {.name = "fist",
       .attachmentFile = "melee",
       .graphic = "",
       .scaleStr = 2,
       .moves = {1},
       .combo = {0},
       .damage = {10},
       .movement = {2.2f},
       .hitboxWidth = {12},
       .hitboxHeight = {16}},
      {.name = "club",
       .attachmentFile = "melee",
       .graphic = "club",
       .weight = 4,
       .moves = {1},
       .combo = {0},
       .damage = {150},
       .timeScale = {1.5f}},
      {.name = "greatclub",
       .attachmentFile = "melee",
       .graphic = "greatclub",
       .weight = 7,
       .scaleStr = 1.1f,
       .scaleDex = 0.1f,
       .moves = {1, 2, 8},
       .combo = {1, 2, 0},
       .damage = {180, 100, 100},
       .stun = {0.9f, 0.4f, 0.4f},
       .timeScale = {1.9f, 1.35f, 1.35f},
       .movement = {0.91f, 0.975f, 0.975f},
       .spCost = {150, 55, 55},
       .hitboxWidth = {18, 30, 30},
       .hitboxHeight = {20, 20, 20},
       .hitboxDistance = {8, 10, 10}},
      {.name = "battleaxe",
       .attachmentFile = "melee",
       .graphic = "battleaxe",
       .weight = 7,
       .scaleStr = 0.9f,
       .scaleDex = 0.2f,
       .moves = {6, 1, 2, 8},
       .combo = {1, 2, 3, 0},
       .damage = {120, 70, 70, 70},
       .stun = {0.5f, 0.2f, 0.2f, 0.2f},
       .timeScale = {2.9f, 1.45f, 1.45f, 1.45f},
       .movement = {2.08f, 1.9f, 1.9f, 1.9f},
       .spCost = {140, 48, 48, 48},
       .hitboxWidth = {29, 18, 29, 29},
       .hitboxHeight = {20, 22, 22, 22},
       .hitboxDistance = {8, 10, 10, 10}},
      {.name = "dagger",
       .attachmentFile = "melee",
       .graphic = "dagger",
       .weight = 1,
       .scaleStr = 0.1f,
       .scaleDex = 0.9f,
       .scaleInt = 0.05f,
       .moves = {3, 2, 8},
       .combo = {1, 2, 1, 2, 1, 2, 1, 2, 0},
       .damage = {40, 30, 30},
       .stun = {0.2f, 0.075f, 0.075f},
       .timeScale = {0.7f, 0.6f, 0.6f},
       .movement = {1.885f, 0.975f, 0.845f},
       .spCost = {45, 10, 10},
       .hitboxWidth = {12, 16, 16},
       .hitboxHeight = {14, 12, 12},
       .hitboxDistance = {8, 9, 9}},
      {.name = "shortsword",
       .attachmentFile = "melee",
       .graphic = "shortsword",
       .weight = 1.5f,
       .scaleStr = 0.25f,
       .scaleDex = 0.65f,
       .moves = {3, 2, 8},
       .combo = {1, 2, 1, 2, 0},
       .damage = {64, 50, 50},
       .stun = {0.3f, 0.125f, 0.125f},
       .timeScale = {1.1f, 0.8f, 0.8f},
       .movement = {1.885f, 1.105f, 1.105f},
       .spCost = {70, 20, 20},
       .hitboxWidth = {14, 20, 20},
       .hitboxHeight = {16, 12, 12},
       .hitboxDistance = {8, 10, 10}},
      {.name = "longsword",
       .attachmentFile = "melee",
       .graphic = "longsword",
       .weight = 2,
       .scaleStr = 0.45f,
       .scaleDex = 0.45f,
       .moves = {3, 1, 2, 8},
       .combo = {2, 3, 1, 1, 0},
       .damage = {112, 60, 52, 52},
       .stun = {0.73f, 0.155f, 0.155f, 0.155f},
       .timeScale = {1.5f, 0.9f, 1.2f, 1.2f},
       .movement = {2.3f, 1.7f, 1, 1},
       .spCost = {80, 25, 25, 25},
       .hitboxWidth = {16, 12, 24, 24},
       .hitboxHeight = {19, 20, 17, 17},
       .hitboxDistance = {8, 10, 8, 8}},
      {.name = "Claymore",
       .attachmentFile = "melee",
       .graphic = "Claymore",
       .weight = 8,
       .scaleStr = 0.75f,
       .scaleDex = 0.25f,
       .moves = {3, 2, 8, 1},
       .combo = {1, 2, 3, 0},
       .damage = {160, 84, 84, 112},
       .stun = {0.8f, 0.225f, 0.225f, 0.6f},
       .timeScale = {2.8f, 1.2f, 1.4f, 2.5f},
       .movement = {1.45f, 1.955f, 2.125f, 2},
       .spCost = {110, 80, 50, 80},
       .hitboxWidth = {20, 32, 32, 16},
       .hitboxHeight = {24, 17, 17, 28},
       .hitboxDistance = {7, 8, 8, 10}},
      {.name = "standardshield",
       .attachmentFile = "shield",
       .graphic = "steelshield",
       .weight = 3,
       .scaleStr = 0.3f,
       .scaleDex = 0.2f,
       .scaleHar = 0.2f,
       .physicalDef = 0.1f,
       .stunDef = 0.4f,
       .positiveDef = 0.2f,
       .negativeDef = 0.2f,
       .absorbtion = 0.99f,
       .moves = {4},
       .combo = {0},
       .timeScale = {0.7f}},
      {.name = "WoodenShield",
       .attachmentFile = "shield",
       .graphic = "WoodenShield",
       .weight = 1.1f,
       .scaleStr = 0.1f,
       .scaleDex = 0.3f,
       .scaleInt = 0.05f,
       .scaleHar = 0.1f,
       .physicalDef = 0.05f,
       .stunDef = 0.1f,
       .positiveDef = 0.5f,
       .negativeDef = 0.5f,
       .absorbtion = 0.8f,
       .moves = {4},
       .combo = {0},
       .timeScale = {0.6f}},
      {.name = "StaffOfRa",
       .attachmentFile = "staff",
       .graphic = "StaffOfRa",
       .weight = 1.2f,
       .spell0 = 0,
       .spell1 = 1,
       .moves = {5, 16},
       .combo = {0, 1}},
      {.name = "longbow",
       .attachmentFile = "bow",
       .graphic = "longbow",
       .weight = 3,
       .moves = {14},
       .combo = {0},
       .timeScale = {0.466f}},
  };
  return table;
}

// An empty value leaves the field untouched; a filled one replaces it whole, so club's one-entry
// timeScale {1.5f} discards define's three entries while its movement keeps {1.3f, 0.75f, 0.75f}.
template <class T>
void replaceIfSet(std::vector<T>& field, const std::vector<T>& value) {
  if (!value.empty()) field = value;
}

}  // namespace

// Copies the first row whose name equals item.name exactly and answers true; later rows with the
// same name are never read. With no match the item is left as it was and the answer is false.
bool applyItemValues(Equipment& item) {
  for (const ItemValues& v : itemTable()) {
    if (v.name != item.name) continue;
    // Scalars are copied even where the row leaves them at their defaults, so a matched item's
    // graphic, weight, spells and defences come from the row alone, and a row with an empty
    // graphic empties it.
    item.attachmentFile = std::string(v.attachmentFile);
    item.graphic = std::string(v.graphic);
    item.weight = v.weight;
    // Only StaffOfRa sets spell numbers (0 and 1); every other row gives {-1, -1}.
    item.spells = {v.spell0, v.spell1};
    // No row supplies scaleFth or scaleWis, so those Equipment fields are left as they were.
    item.scaleStr = v.scaleStr;
    item.scaleDex = v.scaleDex;
    item.scaleInt = v.scaleInt;
    item.scaleHar = v.scaleHar;
    item.physicalDef = v.physicalDef;
    item.stunDef = v.stunDef;
    item.positiveDef = v.positiveDef;
    item.negativeDef = v.negativeDef;
    item.absorbtion = v.absorbtion;
    replaceIfSet(item.moves, v.moves);
    replaceIfSet(item.combo, v.combo);
    replaceIfSet(item.damage, v.damage);
    replaceIfSet(item.stun, v.stun);
    replaceIfSet(item.timeScale, v.timeScale);
    replaceIfSet(item.movement, v.movement);
    replaceIfSet(item.spCost, v.spCost);
    replaceIfSet(item.hitboxWidth, v.hitboxWidth);
    replaceIfSet(item.hitboxHeight, v.hitboxHeight);
    replaceIfSet(item.hitboxDistance, v.hitboxDistance);
    return true;
  }
  return false;
}
