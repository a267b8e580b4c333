#include "creatures/equipment/equipment.h"

#include "creatures/equipment/equipment_table.h"

std::shared_ptr<Equipment> Equipment::get(std::string_view name) {
  for (const auto& e : equipments)
    if (e->name == name) return e;
  return define(name);
}

std::shared_ptr<Equipment> Equipment::define(std::string_view name) {
  // The bare fist comes first, so an empty hand always has an item to strike with.
  if (!fistEquipment && name != "fist") fistEquipment = define("fist");

  auto e = std::make_shared<Equipment>();
  equipments.push_back(e);
  e->moves = {1};
  e->combo = {0};
  e->spCost = {1};
  e->hitboxWidth = {12, 30, 30};
  e->hitboxHeight = {20, 12, 12};
  e->hitboxDistance = {8, 10, 10};
  e->timeScale = {1.85f, 1.2f, 1.2f};
  e->movement = {1.3f, 0.75f, 0.75f};
  e->stun = {0.18f, 0.5f, 0.5f};
  e->attachmentFile = "melee";
  e->spells = {-1, -1};
  e->name = std::string(name);
  if (name != "fist") e->graphic = std::string(name);

  applyItemValues(*e);
  // A "fist" asked for by name before any other item is the fist too, so it is never made twice.
  if (!fistEquipment && name == "fist") fistEquipment = e;
  e->comboLimit = int(e->combo.size());
  return e;
}
