// The four warrior builds a player can play (World::WARRIOR_BARBARIAN ... WARRIOR_RANGER): each
// one's items, armour and stats, and how a build is given to a creature. Main thread.
#pragma once

#include <array>
#include <string>

class Creature;

struct PlayerBuild {
  const char* name;          // as the boot menu shows it
  const char* rightEquip;    // "RIGHT EQUIP"
  const char* leftEquip;     // "LEFT EQUIP"; "NULL" for an empty hand
  const char* armour;        // "ARMOUR" before the player's colour suffix
  bool colouredArmour;       // each player wears its own colour of this armour
  std::array<int, 8> stats;  // vitality, endurance, hardiness, wisdom, strength, dexterity,
                             // intelligence, faith
  float rollCost;            // stamina a roll costs; 0 leaves the creature's as it is
};

// The build numbered `build` (0 to 3); nullptr for any other number.
const PlayerBuild* playerBuild(int build);

// The armour colour of player `index` (0 to 3): "" for player 1, else its number ("2" to "4").
std::string armourSuffix(int index);

// Gives `creature`, player number `index`, the items, armour and stats of `build`, refills its hit
// points, stamina and magic, gives it its items' spells and prints the "setup build" lines. Any
// other build number sets no items and no stats. Equipping the items needs their definitions.
void setupBuild(Creature& creature, int build, int index);
