// Creature: armour, the two equipment hands and the helmet.
#include "creatures/attachments/attachment.h"
#include "creatures/creature/creature.h"
#include "creatures/equipment/armour.h"
#include "creatures/equipment/equipment.h"
#include "creatures/spells/spell.h"
#include "engine/commands.h"
#include "engine/handles.h"
#include "platform/console.h"
#include "platform/image.h"

// Asking for the set already worn returns at once, so the texture is not reloaded on every call.
// The lookup below runs before the NONE test, so choosing NONE also replaces armourSet with
// whatever Armour::get gives for that name.
int Creature::setArmour(std::string_view armourName) {
  if (armourSet && armourSet->name == armourName) return 0;
  armourSet = Armour::get(armourName);
  if (armourName == ParameterSlots::NONE) {
    // NONE frees the armour sprite. A later set creates a new one, because the next branch tests
    // armourEnt for null.
    if (armourEnt) FreeEntity(armourEnt);
    armourEnt = nullptr;
    return 0;
  }
  // The sprite is made once and kept across changes of armour; only its texture is swapped. It is
  // moved a small step along its z axis so it is not drawn at exactly the body's depth.
  if (!armourEnt) {
    armourEnt = CreateSprite();
    MoveEntity(armourEnt, 0, 0, -0.003f);
  }
  // The texture path is built from the armour name, so each set needs a matching png under
  // gfx/sprites.
  armourTexture = Sprite::loadSpriteTexture("gfx/sprites/" + std::string(armourName) + ".png", 5,
                                            32, 32, 0, 256);
  EntityFX(armourEnt, 17);  // full bright, both faces drawn
  EntityTexture(armourEnt, armourTexture, 0, 0);
  return 0;
}

// Equipping the item already held in that hand does nothing. Any other item there is unequipped
// first, which clears that hand's spells and resets its combo counter to 1.
int Creature::equip(std::string_view itemName, int hand) {
  const std::shared_ptr<Equipment> e = Equipment::get(itemName);
  std::shared_ptr<Equipment>& item = handItem(hand);
  if (item) {
    if (item->name == itemName) return 0;
    unequip(hand);
  }
  std::shared_ptr<Attachment>& attachment = handAttachment(hand);
  // An existing attachment is reused and only its graphic is replaced.
  if (!attachment) attachment = Sprite::New<Attachment>();
  setValue(hand == 0 ? "RIGHT EQUIP" : "LEFT EQUIP", itemName);

  attachment->setGraphic(e->graphic, 16, 16, 0, 3, 1);
  EntityBlend(attachment->ent, 1);
  // The attachment is bound through weak_from_this().lock(), so this creature must already be
  // owned by a shared_ptr.
  attachment->attach(std::static_pointer_cast<Creature>(weak_from_this().lock()));
  attachment->loadAttachments(e->attachmentFile);
  item = e;
  attachment->aura = 0;

  // A staff gives its two spells to the right hand (the staff always goes there); a bow gives the
  // arrow to the left.
  if (e->attachmentFile == "staff") {
    rSpell = Spell::get(Equipment::at(e->spells, 0));
    r2Spell = Spell::get(Equipment::at(e->spells, 1));
    if (rHand) rHand->aura = 0.2f;
  }
  // A bow supplies the arrow only when the left hand has no spell yet; a left spell already set is
  // kept.
  if (e->attachmentFile == "bow" && !lSpell) lSpell = Spell::get(Spell::ARROW);

  platform::Print("equipping: " + std::string(itemName));
  recalcStats();
  return 0;
}

// An empty hand changes nothing but still recalculates the stats.
int Creature::unequip(int hand) {
  std::shared_ptr<Equipment>& item = handItem(hand);
  if (item) {
    std::shared_ptr<Attachment>& attachment = handAttachment(hand);
    if (attachment) {
      // The attachment leaves the sprite list before it is destroyed. Both the pointer and the
      // item are then cleared, so handItem and handAttachment read empty afterwards.
      Sprite::sprites.remove(*attachment);
      attachment->destroy();
    }
    attachment = nullptr;
    item = nullptr;
    if (hand == 0) {
      rSpell = r2Spell = nullptr;
    } else {
      lSpell = l2Spell = nullptr;
    }
    setValue(hand == 0 ? "RIGHT EQUIP" : "LEFT EQUIP", ParameterSlots::NONE);
    (hand == 0 ? currentRightCombo : currentLeftCombo) = 1;
  }
  recalcStats();
  return 0;
}

int Creature::skinColour(int r, int g, int b) {
  skinR = r;
  skinG = g;
  skinB = b;
  return 0;
}

int Creature::setHelmet(std::string_view helmetName) {
  helmet = platform::LoadAnimImage(std::string(helmetName) + ".png", 16, 16, 0, 256);
  platform::SetImageHandle(helmet, 8, 16);
  return 0;
}

// Returns 1 only in the middle half of the attack timer (above 0.25 and below 0.75), for a
// left-hand attack whose left item has block as its first move.
int Creature::usingShield() const {
  return attack > 0.25f && attack < 0.75f && attackHand == 1 && lEquip &&
                 Equipment::at(lEquip->moves, 0) == Equipment::MOVE_BLOCK
             ? 1
             : 0;
}

int Creature::isRanged() const {
  return rEquip && Equipment::at(rEquip->moves, 0) == Equipment::MOVE_SPELL_1 ? 1 : 0;
}

int Creature::casting() const {
  return attack > 0 &&
                 (currentMove == Equipment::MOVE_SPELL_1 || currentMove == Equipment::MOVE_SPELL_2)
             ? 1
             : 0;
}
