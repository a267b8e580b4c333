/*
 * Registers the creature modules at start-up and empties their program-wide tables before handing
 * the rest of the reset to the world.
 */
#include "creatures/creatures_state.h"

#include "creatures/attachments/attachment.h"
#include "creatures/creature/creature.h"
#include "creatures/equipment/armour.h"
#include "creatures/equipment/equipment.h"
#include "creatures/monsters/monster.h"
#include "creatures/players/player_setup.h"
#include "creatures/portals/followers.h"
#include "creatures/scenery/interactive_kinds.h"
#include "creatures/spells/spell.h"
#include "world/world_state.h"

void registerCreatures() {
  registerCreatureKinds();
  registerPlayers();
  registerInteractiveKinds();
  registerPortals();
}

void resetCreaturesState() {
  Equipment::equipments.clear();
  // Cleared along with the item list, so the next Equipment::define makes the fist afresh instead
  // of keeping one that is no longer listed.
  fistEquipment = nullptr;
  Armour::armours.clear();
  spellTable.clear();
  Creature::unitList.clear();
  Attachment::unreadReported.clear();
  Attachment::clampsReported.clear();
  resetWorldState();
}
