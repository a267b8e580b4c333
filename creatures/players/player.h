// Player: the creature a person steers, up to four of them. Its input (the control set, the pad
// port and the per-frame cache of answers) is the PlayerInput it derives from; its update turns
// that input into walking, running, rolling, the two hands' actions, throwing held items, locking
// on to a target and the timed special actions that objects of the world start on it (taking up
// loot, pulling a lever, planting and harvesting a mud patch). What a move does once started is the
// creature's move machine: the player only decides when a move starts, with which hand and which
// combo step, and pays its stamina.
//
// Made by World::setupPlayers (player_setup.cpp) and kept in World::players for the whole run.
// Files: player.cpp (construction, reset, drawing, lock-on, special-action starts),
// player_update.cpp (the frame's logic), player_hands.cpp (the hands' actions, dropping and
// throwing), player_special.cpp (one frame of a special action), player_loot.cpp (taking up and
// throwing loot), player_setup.cpp (the world's hooks). Main thread.
#pragma once

#include <memory>

#include "creatures/creature/creature.h"
#include "creatures/players/player_input.h"

class Player : public Creature, public PlayerInput {
 public:
  // Special actions (specialAction).
  static constexpr int SPECIAL_NONE = 0, SPECIAL_PLANT = 1, SPECIAL_HARVEST = 2, SPECIAL_LOOT = 4,
                       SPECIAL_LOOT_UNSKILLED = 5, SPECIAL_LEVER = 6;
  // Where every player starts, world pixels (the next players 32 pixels further east each).
  static constexpr float START_X = 25136, START_Y = 25328;
  // A drop chord held this many frames throws the hand's item; its count restarts after DROP_WRAP.
  static constexpr int DROP_FRAMES = 18, DROP_WRAP = 22;
  // Run charge above which the player runs, and the most it charges to.
  static constexpr float RUN_CHARGE = 60, RUN_CHARGE_MAX = 62;
  static constexpr float LOCK_RANGE = 160;  // a lock-on target farther away than this is let go

  // ---- Fields ----
  int dropLeft = 0, dropRight = 0;  // frames the left (C with D) or right (B or heavy, with D)
                                    // drop chord has been held, 0 to 22
  float run = 0;                    // run charge; above RUN_CHARGE the player runs
  int blink = 0;                    // frames left of the current blink of an idle player
  int index = 0;   // the player's number, 0 to 3; -1 for a player left out of the match
  int unhitZ = 0;  // A was released during a recoil (never cleared again)
  int unhitX = 0;  // C was released (attack at most 0.4) since the last left-hand action
  int unhitC = 0;  // neither B nor the heavy attack has been held since the last right-hand action
  int unpressedD = 0;  // D was released since the last interaction began (its starter clears it)
  int unpressedE = 0;  // E was released since the last lock-on toggle
  int specialAction = SPECIAL_NONE;    // the special action running
  int calledCallback = 0;              // the lever's callback has run in this action
  float actionTimer = 0;               // time left of the special action, from 1 downward
  std::weak_ptr<Sprite> interactWith;  // the object of the special action; empty when none
  int lockon = -1;                     // -1 not locked on, 1 locked on
  std::weak_ptr<Creature> lockTarget;  // the creature locked on to; empty when none
  int wins = 0;                        // rounds won in a contest

  // A new player at the start position: collision box 7 by 7, kind "Player", never written to the
  // object file, reading the keyboard. Not in any list: Sprite::New<Player>() makes one in the
  // world.
  Player();

  bool isPlayer() const override { return true; }
  // The moves read this player's own input (the walk while blocking or aiming, the roll out of
  // them).
  PlayerInput* input() override { return this; }
  // The creature's roll, steered by the held directions; the run charge is spent.
  int playerRoll() override;

  // ---- Input (the queries of PlayerInput, answered for this player's own facing) ----
  using PlayerInput::pressingHeavyAttack;
  bool pressingHeavyAttack() { return PlayerInput::pressingHeavyAttack(facing); }
  // Turns toward the held direction (left before right before up before down); none held keeps
  // the facing. Answers 0.
  int faceStickDirection() {
    PlayerInput::faceStickDirection(facing);
    return 0;
  }

  // ---- Builds ----
  // Gives the player the stats, items and armour of build 0 to 3 (World::WARRIOR_BARBARIAN ...),
  // its armour in this player's colour, and prints the "setup build" lines. Needs `index` set.
  int setupBuild(int build);

  // ---- Special actions ----
  // True when no special action runs and roll, attack and recoil are all at most 0: the player
  // may begin one (the objects that offer one ask before they show their prompt).
  bool canInteract() const;
  // Starts the lever action on `target`: the player faces it from `standOff` pixels away and pulls
  // for about 100 frames; the lever's interactionCallback runs once, halfway. `kind` is not read.
  int startSpecialAction(int kind, const std::shared_ptr<Sprite>& target, float standOff);
  // One frame of the running special action (called by update only).
  int doSpecialAction();

  // ---- Lock-on ----
  // Lets the target go: not locked on, the target's marker for this player cleared.
  int lockOff();

  // ---- Life cycle and drawing ----
  // Once a frame: see player_update.cpp. A player left out of the match or out of view does
  // nothing (and keeps its last frame's input answers).
  void update() override;
  // Back to the start position with full hit points, no special action, no lock-on and no
  // diagonal roll, drawn there at once.
  void reset() override;
  // A player left out of the match is first moved far out of the world, so it is never seen.
  void draw(int flag) override;

 private:
  void updateActions();  // magic, the roll out of trouble, the hands, dropping and throwing
  void rollOutOfTrouble();
  void leftHandAction();
  void rightHandAction();
  void dropAndThrow();
  // Throws the item in the left (leftHand) or right hand ahead of the player as loot.
  void throwHeldItem(bool leftHand);
  // Swaps the loot `loot` with what the player holds (unskilled: without the skill for it); an
  // object that is no loot is left alone.
  void takeUpLoot(Sprite& loot, bool unskilled);
  void walk();        // walking, running and the standing frames
  void toggleLock();  // E pressed afresh
  void keepLock();    // facing the target, and letting it go when dead or far
  std::shared_ptr<Creature> lockedTarget() const;
};
