// The program-wide tables built at start-up: the editor's object parameter keys and the values it
// offers for each, the object kinds it can create, the automatic-tiling masks and the stat names.
//
// Filled by makeTypeTables and makeEditorTables at start-up on the main thread, read-only after.
#pragma once

#include <array>
#include <string>
#include <vector>

// The 11 parameter keys of world objects, in the order the editor's sprite page lists them.
extern std::vector<std::string> spriteParameterNames;
// One list per key of spriteParameterNames, same order: the values the editor offers for it.
extern std::vector<std::vector<std::string>> parameterValueLists;
// The 12 object kinds the editor can create, in the order of its kind list.
extern std::vector<std::string> spriteKindNames;
// Per cell k of an automatic-tiling palette block (row 10 + k / 16, column k % 16): the neighbour
// mask its tile stands for, and the diagonal neighbours (16, 32, 64, 128) it also accepts.
extern std::array<int, 96> autoTileMasks;
extern std::array<int, 96> autoTileCareMasks;
// The eight creature stats' names in stat order (vitality first).
extern std::vector<std::string> statNames;

// Made at start-up before the settings are read: World::buildnames, World::numberOfPlayers, the
// editor's name tables.
void makeTypeTables();
// Made at start-up after the boot menu and the camera: the parameter keys and values, the kinds
// and the tiling masks.
void makeEditorTables();
// Made at start-up right after makeEditorTables: the stat names.
void makeStatNames();
