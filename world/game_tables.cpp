/*
 * Defines the program-wide tables and fills them at start-up. makeTypeTables sets World's class
 * names and player count, and the editor's name tables. makeEditorTables fills the parameter keys,
 * one value list per key, the object kinds and the automatic-tiling masks. makeStatNames fills the
 * stat names. Each call replaces the whole contents of its tables, so calling one again gives the
 * same tables.
 */
#include "world/game_tables.h"

#include "platform/text.h"
#include "world/rooms/auto_tile_masks.h"
#include "world/edit_state.h"
#include "world/world.h"

// These start empty and are filled only by the make calls below.
std::vector<std::string> spriteParameterNames;
std::vector<std::vector<std::string>> parameterValueLists;
std::vector<std::string> spriteKindNames;
// Both mask tables are value-initialised to zeros before makeEditorTables runs.
std::array<int, 96> autoTileMasks{};
std::array<int, 96> autoTileCareMasks{};
std::vector<std::string> statNames;

void makeTypeTables() {
  World::buildnames = {"Barbarian", "Knight", "Mage", "Ranger"};
  World::numberOfPlayers = World::MAX_PLAYERS + 1;
  EditState::typeNames = {"AIR", "WALL", "PLATFORM"};
  // Six names, one for each EditState brushMode value from 0 to 5: four square sizes, then fill,
  // then stamp.
  EditState::brushNames = {"1x1", "2x2", "3x3", "4x4", "GILL", "STAMP"};
  EditState::modeNames = {"TILE MODE", "HEIGHT MODE", "FRONT MODE", "SIDE MODE",
                          "TILE+HEIGHT MODE"};
  EditState::environmentNames = {"Sea", "Interior"};
}

void makeEditorTables() {
  spriteParameterNames = {"TEXTURE", "FRAME", "NAME", "LEFT EQUIP", "RIGHT EQUIP", "ARMOUR",
                          "FACING",  "SIZE",  "LOOT", "HELMET",     "SCRIPT"};
  // The frame values "0" to "15" as text; they form the second list below, under "FRAME".
  std::vector<std::string> frames;
  for (int i = 0; i < 16; ++i) frames.push_back(platform::Str(i));
  // Spellings as the editor offers them: "WoodenShield" to hold, "woodenshield" as loot.
  parameterValueLists = {
      {"NULL", "BaseHumanMaleStone", "BaseHumanMaleWestern", "BaseHumanMaleEastern", "Trees"},
      frames,
      {"Null", "Untitled"},
      {"NULL", "longbow", "standardshield", "WoodenShield"},
      {"NULL", "shortsword", "greatclub", "StaffOfRa", "Claymore", "longsword", "dagger",
       "battleaxe"},
      {"NULL", "loincloth", "KnightArmour", "RedKnightArmour", "MageRobe", "BlueMageRobe",
       "BrownLeatherArmour", "GreyLeatherArmour"},
      {"Up", "Right", "Down", "Left"},
      {"NULL", "8", "16", "32", "64", "128", "256"},
      {"NULL", "shortsword", "greatclub", "StaffOfRa", "Claymore", "longsword", "dagger",
       "battleaxe", "longbow", "standardshield", "woodenshield"},
      {"NULL"},
      {"NULL", "<insert script>"},
  };
  spriteKindNames = {"Humanoid Enemy",
                     "Large Scenery",
                     "Medium Scenery",
                     "Small Static Scenery",
                     "Small Interactive Scenery",
                     "Small Dest. Scenery",
                     "Wide Dest. Scenery",
                     "Tall Dest. Scenery",
                     "Small Dest. Foliage",
                     "Portal",
                     "Mud Patch",
                     "Wall Torch"};
  // These are cleared first because only the 6 x 9 cells copied below are set. The rest of each
  // 16-wide row stays 0.
  autoTileMasks.fill(0);
  autoTileCareMasks.fill(0);
  for (int row = 0; row < 6; ++row)
    for (int column = 0; column < 9; ++column) {
      // The tables are row-major with a stride of 16, so palette cell (row, column) goes to index
      // row * 16 + column. For example, row 2, column 3 gives index 35.
      autoTileMasks[size_t(row * 16 + column)] = AUTO_TILE_MASKS[row][column];
      autoTileCareMasks[size_t(row * 16 + column)] = AUTO_TILE_CARE[row][column];
    }
}

void makeStatNames() {
  statNames = {"vitality", "endurance", "hardiness",    "wisdom",
               "strength", "dexterity", "intelligence", "faith"};
}
