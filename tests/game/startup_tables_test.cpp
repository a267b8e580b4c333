// The tables start-up builds and the pad assignment.
#include <gtest/gtest.h>

#include <optional>

#include "world/edit_state.h"
#include "world/game_tables.h"
#include "game/pad_assignment.h"
#include "creatures/players/player.h"
#include "world/world.h"

namespace {

// makeEditorTables builds three tables. The 11 parameter names each get one list of values. The 12
// sprite kind names fill spriteKindNames.
TEST(StartupTables, EditorTablesHaveOneValueListPerKey) {
  makeEditorTables();
  ASSERT_EQ(spriteParameterNames.size(), 11u);
  ASSERT_EQ(parameterValueLists.size(), spriteParameterNames.size());
  EXPECT_EQ(spriteParameterNames.front(), "TEXTURE");
  EXPECT_EQ(spriteParameterNames.back(), "SCRIPT");
  // List 1 is the frame choices, the numbers "0" to "15" as text, which makes 16 entries.
  const std::vector<std::string> frames = parameterValueLists[1];
  ASSERT_EQ(frames.size(), 16u);
  EXPECT_EQ(frames.front(), "0");
  EXPECT_EQ(frames.back(), "15");
  // Lists 3 and 8 end in the same item spelled with different capitals; both spellings are kept as
  // they stand.
  EXPECT_EQ(parameterValueLists[3].back(), "WoodenShield");  // spellings kept as offered
  EXPECT_EQ(parameterValueLists[8].back(), "woodenshield");
  EXPECT_EQ(parameterValueLists[2].front(), "Null");
  EXPECT_EQ(parameterValueLists[10].back(), "<insert script>");
  ASSERT_EQ(spriteKindNames.size(), 12u);
  EXPECT_EQ(spriteKindNames[3], "Small Static Scenery");
  EXPECT_EQ(spriteKindNames[11], "Wall Torch");
}

// The 96 entries are six block rows of 16 columns, so index k is row 10 + k / 16 and column k %
// 16. For example, 5 * 16 + 8 = 88 is row 15, column 8. Columns 9 to 15 stay 0.
TEST(StartupTables, AutoTileMasksFillColumnsZeroToEightOfEachBlockRow) {
  makeEditorTables();
  EXPECT_EQ(autoTileMasks[0], 38);  // row 10, column 0
  EXPECT_EQ(autoTileCareMasks[0], 208);
  EXPECT_EQ(autoTileMasks[7], 0);  // row 10, column 7: the first entry of mask 0
  EXPECT_EQ(autoTileCareMasks[7], 240);
  EXPECT_EQ(autoTileMasks[17], 255);  // row 11, column 1
  EXPECT_EQ(autoTileMasks[32], 19);   // row 12, column 0
  EXPECT_EQ(autoTileCareMasks[32], 224);
  EXPECT_EQ(autoTileMasks[5 * 16 + 8], 111);  // row 15, column 8
  for (int k = 0; k < 96; ++k)
    if (k % 16 > 8) {
      EXPECT_EQ(autoTileMasks[size_t(k)], 0) << k;
      EXPECT_EQ(autoTileCareMasks[size_t(k)], 0) << k;
    }
  // No care mask sets any of the low four bits.
  for (int care : autoTileCareMasks) EXPECT_EQ(care & 15, 0) << "care masks are diagonals only";
}

TEST(StartupTables, TypeTablesAndStatNames) {
  makeTypeTables();
  EXPECT_EQ(World::buildnames, (std::vector<std::string>{"Barbarian", "Knight", "Mage", "Ranger"}));
  // numberOfPlayers is one more than MAX_PLAYERS.
  EXPECT_EQ(World::numberOfPlayers, World::MAX_PLAYERS + 1);
  EXPECT_EQ(EditState::brushNames[4], "GILL");
  EXPECT_EQ(EditState::modeNames.size(), 5u);
  makeStatNames();
  ASSERT_EQ(statNames.size(), 8u);
  EXPECT_EQ(statNames[0], "vitality");
  EXPECT_EQ(statNames[7], "faith");
}

// With one pad, slot 1 plays on pad port 0 and slot 2 on the keyboard with port -1, which keeps
// its own port. Six pads give the same as four.
TEST(PadAssignment, ByNumberOfPads) {
  constexpr int K = Player::CONTROL_KEYBOARD, P = Player::CONTROL_XBOX360,
                U = -1;  // U: unchanged
  // Per number of pads: control set and port for slots 1 to 4 (port -1 keeps the player's port).
  const struct {
    int pads;
    int set[4];
    int port[4];
  } table[] = {
      {0, {U, U, U, U}, {0, 0, 0, 0}},   {1, {P, K, U, U}, {0, -1, 0, 0}},
      {2, {P, P, K, K}, {0, 1, -1, -1}}, {3, {P, P, P, K}, {0, 1, 2, -1}},
      {4, {P, P, P, P}, {0, 1, 2, 3}},   {6, {P, P, P, P}, {0, 1, 2, 3}},
  };
  for (const auto& row : table)
    for (int slot = 0; slot < 4; ++slot) {
      const std::optional<PadControl> got = padAssignment(row.pads, slot);
      // U means padAssignment returns no value; the port column is not checked for that slot.
      if (row.set[slot] == U) {
        EXPECT_FALSE(got.has_value()) << row.pads << " pads, slot " << slot;
        continue;
      }
      ASSERT_TRUE(got.has_value()) << row.pads << " pads, slot " << slot;
      EXPECT_EQ(got->controlSet, row.set[slot]) << row.pads << " pads, slot " << slot;
      EXPECT_EQ(got->port, row.port[slot]) << row.pads << " pads, slot " << slot;
    }
}

}  // namespace
