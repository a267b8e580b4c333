/*
 * Gives each HUD slot a control from the number of pads present: padAssignment decides for one
 * slot, and assignPads applies the answer to player1 .. player4, skipping empty slots.
 */
#include "game/pad_assignment.h"

#include "creatures/players/player.h"
#include "world/program_state.h"

std::optional<PadControl> padAssignment(int pads, int slot) {
  if (pads <= 0 || slot < 0 || slot > 3) return std::nullopt;
  // With one pad, slots 2 and 3 are left as they are; with three pads, slots 0 to 2 take pads and
  // slot 3 the keyboard.
  if (pads == 1 && slot > 1) return std::nullopt;
  if (slot < pads) return PadControl{Player::CONTROL_XBOX360, slot};
  return PadControl{Player::CONTROL_KEYBOARD, -1};
}

void assignPads(int pads) {
  Player* slots[4] = {player1.get(), player2.get(), player3.get(), player4.get()};
  for (int slot = 0; slot < 4; ++slot) {
    if (!slots[slot]) continue;
    if (auto control = padAssignment(pads, slot)) {
      slots[slot]->controlSet = control->controlSet;
      if (control->port != -1) slots[slot]->joyPad = control->port;
    }
  }
}
