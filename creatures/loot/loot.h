// Loot: an item lying in the world (the object kind "Loot"): a weapon, shield, staff or bow that a
// player takes up in exchange for what that hand holds, or that a player throws away. It glows
// while it lies still, offers itself to the nearest player within 16 pixels, and hurts what it
// touches while it flies fast.
//
// The parameter "LOOT" holds the item's name as Equipment knows it ("NULL" for an empty loot) and
// "FRAME" its icon in the "Loot" sheet. A loot placed in the world (the object file, the editor)
// or thrown by a player is stored in the object file and stays through world resets; one dropped
// by a broken pot, and an empty one, are not, and the next reset drops them.
//
// Files: loot.cpp (construction, the item table, parameters, update, reset, the kind),
// loot_hands.cpp (throwing and swapping with a creature's hands), loot_draw.cpp (prompt, glow).
// Main thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "world/objects/collidable_object.h"

class Creature;
class Player;

class Loot : public CollidableObject {
 public:
  static constexpr int COOL_DOWN = 100;  // updates after a throw or a swap before it is offered

  // The breakable object that dropped this loot: the item a player gives up goes back into it, so
  // the object, once restored, yields that item. Empty for any other loot.
  std::weak_ptr<Sprite> box;
  int coolDown = 0;  // updates left before the loot may be taken; falls by 1 an update
  // The attacker of its contact damage. Nothing sets it: a thrown item strikes without one (its
  // thrower is kept out through cantHurt).
  std::weak_ptr<Creature> ownedBy;
  int leftHand = 0;  // 1: the item belongs in the left hand (shields and bows)
  // Stats the item needs: hardiness, wisdom, strength, dexterity, intelligence, faith.
  int reqHar = 0, reqWis = 0, reqStr = 0, reqDex = 0, reqInt = 0, reqFth = 0;

  // 16 x 16 frames, a 7 x 7 box, not solid, with a motion; contact damage 10 physical, 75 stun.
  Loot();

  // Registers the kind "Loot" with Sprite::Create: a loot made by kind is stored.
  static void registerKind();

  // A new loot holding the item of the thrower's left (leftHand 1) or right hand, flying off along
  // the thrower's facing; the hand is emptied. Answers nullptr when the kind is not registered.
  static std::shared_ptr<Loot> SpawnByThrowing(Creature& thrower, int leftHand);
  // Turns the item of the thrower's hand (leftHand) into this loot and sends it flying at
  // 2 + 3 x (1 - weight / 10) pixels an update, rising; 100 updates before anyone is offered it.
  void getThrownBy(Creature& thrower);
  // Swaps this loot's item with the taker's item in the matching hand (nothing while the cool-down
  // runs or when the two are the same item): the taker equips it (used unskilled when unskilled is
  // set) and the loot shows what the taker gave up ("NULL" for an empty hand), with sndHeal.
  void giveTo(Creature& taker, int unskilled);

  // The parameter store; for "LOOT" also the icon and the needed stats of the item table (an
  // unknown name keeps the icon and needs nothing), its hand (shields and bows the left), and
  // "FRAME". "null" makes the loot unstored.
  void setValue(std::string_view key, std::string_view value) override;
  // The base parameters, the icon from "FRAME", and the needed stats and hand of the item named in
  // "LOOT", so a loot read back from the object file goes to the hand its item belongs in.
  void readParams() override;
  void writeParams() override;  // the base parameters and "FRAME"
  // The collision test with its contact damage (only while it flies fast, see flyingFast) and the
  // motion; a reset leaves it where it lies; the cool-down falls.
  void update() override;
  void reset() override;  // the collidable reset; an unstored loot is marked kill
  // The editor's label; then nothing out of view or for an empty loot. Hurts on contact only while
  // flying at 0.5 or more (|xv| + |yv|); offers itself to the nearest living player within 16
  // pixels when no special action of the player runs and the cool-down is over (the prompt red
  // when the player lacks the stats; the interaction key starts taking it up); glows while it
  // lies still.
  void draw2D() override;
  Sprite* owner() const override;
  void setBox(const std::shared_ptr<Sprite>& dropper) override { box = dropper; }

  // Whether it flies at 0.5 or more (|xv| + |yv|): only then does it hurt what it touches.
  bool flyingFast() const;
  // The item's name in the loot ("NULL" for none).
  std::string item() const { return getValue("LOOT"); }
  // Whether a creature with these stats meets every requirement of the item.
  bool skilledFor(const Creature& taker) const;

 private:
  void applyItem(std::string_view itemName, bool setIcon);
  // The prompt to a player within reach, and the start of the player's taking it up while the
  // player presses the interaction key (D): special action 4, or 5 without the stats.
  void offerTo(Player& p);
};
