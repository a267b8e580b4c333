// What the world calls in the libraries above it (the creatures and the program). Each library
// registers its part at start-up; a hook not registered does nothing (or answers nothing), which is
// what a test of the world alone wants. Main thread.
#pragma once

#include <functional>
#include <memory>

class Player;
class Spark;
class Sprite;
class World;

struct WorldHooks {
  std::function<void()> chooseGameType;      // the boot menu (the program)
  std::function<void(World&)> setupPlayers;  // one set-up player per warrior (creatures)
  std::function<void(Player&)> leaveMatch;   // a player left out of the match (creatures)
  std::function<void()> makeSpellTable;      // the spell table (creatures)
  std::function<const Sprite*(const Player&)> playerSprite;  // a player as a world object
  // A hit spark placed at the creature (Creature::makeSpark; creatures); nullptr when the object is
  // no creature. Scenery struck by a creature shows one.
  std::function<std::shared_ptr<Spark>(Sprite& creature)> makeSpark;
  // Brings the followers of a portal trip over, one at a time (creatures).
  std::function<void(World&)> updateCreaturesToMove;
  // Ends the program at once (the program): a left-facing portal pushed by player 1 in cooperation.
  std::function<void()> endProgram;

  // Puts every hook back to unregistered.
  void reset() { *this = WorldHooks{}; }
};

// The one set of hooks.
WorldHooks& worldHooks();
