// A local player's input: the device it reads (its control set and pad port) and the questions the
// game asks of it. Only these queries know keys, buttons, hats and axes; everything else asks "is
// action A held", "is left held".
//
// The ten most asked answers are cached for one frame, so every caller in a frame (the player's own
// update, portals, interactive scenery, loot) gets the same answer and the device is read once. The
// Player owns one PlayerInput and renews its cache at the start of its update. Main thread.
#pragma once

#include <array>

class PlayerInput {
 public:
  // ---- Control sets ----
  static constexpr int CONTROL_KEYBOARD = 0;
  static constexpr int CONTROL_XBOX360 = 1;  // the pad layout every pad player gets
  static constexpr int CONTROL_PS3 = 2;      // the other pad layout, same physical controls
  // Any other control set answers false to every query.

  // ---- Cache slots (slot 0 is never written) ----
  static constexpr int CONTROL_PRESS_A = 1, CONTROL_PRESS_B = 2, CONTROL_PRESS_C = 3,
                       CONTROL_PRESS_D = 4, CONTROL_PRESS_HEAVY = 5, CONTROL_PRESS_LEFT = 6,
                       CONTROL_PRESS_RIGHT = 7, CONTROL_PRESS_UP = 8, CONTROL_PRESS_DOWN = 9,
                       CONTROL_PRESS_E = 10;
  static constexpr int MAX_CONTROLS = 11;
  // A slot's value: not asked yet this frame, asked and held, asked and not held.
  static constexpr int NOT_ASKED = 0, HELD = 1, NOT_HELD = 2;

  int controlSet = CONTROL_KEYBOARD;  // set by start-up
  int joyPad = 0;                     // the pad port the pad layouts read; set by start-up
  std::array<int, MAX_CONTROLS> controlFlags{};  // this frame's answers, by slot

  // Forgets this frame's answers: the next query of each slot reads the device again.
  void renewCache() { controlFlags.fill(NOT_ASKED); }

  // ---- Cached queries: the first call in a frame reads the device, later calls repeat it ----
  // The heavy attack. On the keyboard: B together with the arrow of `facing` (0 up, 1 right,
  // 2 down, 3 left); on a pad its own control.
  bool pressingHeavyAttack(int facing);
  bool pressingLeft();
  bool pressingRight();
  bool pressingUp();
  bool pressingDown();
  bool pressingA();  // roll when tapped, run when held
  bool pressingB();  // right-hand attack or spell
  bool pressingC();  // left-hand action
  bool pressingD();  // interact; with B or C, drop or throw that hand's item
  bool pressingE();  // lock on

  // ---- Second stick (read on every call, never cached; the keyboard answers the arrows) ----
  bool pressingStickLeft() const;
  bool pressingStickRight() const;
  bool pressingStickUp() const;
  bool pressingStickDown() const;

  // Turns `facing` toward the held direction: left (3) before right (1) before up (0) before
  // down (2); with none held it stays. Reads the cached direction queries.
  void faceStickDirection(int& facing);

 private:
  // The slot's cached answer, or `read`'s answer stored in the slot.
  template <typename Read>
  bool cached(int slot, Read read);
  bool readHeavyAttack(int facing);
  bool padLayout() const;  // one of the two pad layouts
  bool readAction(int key, int button) const;
  bool readDirection(int key, bool (*onHat)(float hat), int stickSign, bool stickY) const;
};
