#pragma once
// Shared helpers of the world object tests: stand-ins for the creatures library's types
// (creatures, spell effects) as the world sees them.

#include <vector>

#include "world/objects/destructible_object.h"
#include "world/objects/sprite.h"

namespace worldtest {

// Registers for the kind "Loot", whose own type lives in the creatures library, a plain stored
// object of the loot's frame size, so that the world's own tests make and keep every kind of the
// object file. Sprite::registerKind("Loot", nullptr) takes it back.
inline void registerPlainLoot() {
  Sprite::registerKind("Loot", [] {
    auto s = Sprite::New<Sprite>();
    s->texWidth = s->texHeight = 16;
    s->store = 1;
    return s;
  });
}

// A creature as the world sees it, answering the queries a Creature answers from its fields, and
// recording the damage it takes.
struct FakeCreature : DestructibleObject {
  struct Hurt {
    Sprite* attacker;
    float physical, stun, positive, negative;
    int unblockable;
  };
  float hp = 10, roll = -1, recoil = 0, attack = 0;
  bool player = false, facing = true;
  std::vector<Hurt> hurts;

  bool isCreature() const override { return true; }
  bool isPlayer() const override { return player; }
  float hitPoints() const override { return hp; }
  float moveTimer() const override { return attack; }
  float rollTimer() const override { return roll; }
  bool touchableBySpellOf(const Sprite*) const override {
    return (roll < 0.15f || roll > 0.95f) && recoil < 0.75f;
  }
  bool facesSprite(const Sprite&) const override { return facing; }
  int hurt(Sprite* attacker, float physical, float stun, float positive, float negative,
           int unblockable) override {
    hurts.push_back({attacker, physical, stun, positive, negative, unblockable});
    return 1;
  }
};

// A spell effect (or thrown item) owned by a creature.
struct FakeSpell : CollidableObject {
  Sprite* ownedBy = nullptr;
  bool isSpellEffect() const override { return true; }
  Sprite* owner() const override { return ownedBy; }
};

}  // namespace worldtest
