#pragma once
// Shared helpers of the world object tests: objects made by kind name, and fakes of the creatures
// library's types (creatures, spell effects) as the world sees them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "world/objects/destructible_object.h"
#include "world/objects/sprite.h"

namespace worldtest {

// One update walk of the world's objects: Sprite::updateAll, whose searches for neighbours go
// through the grid, or the same updates and sort over the whole list with no grid, the walk the
// grid must answer exactly as.
inline void updateWalk(bool throughTheGrid) {
  if (throughTheGrid) {
    Sprite::updateAll();
    return;
  }
  Sprite::sprites.forEach([](const std::shared_ptr<Sprite>& s) {
    if (s->dead != 1) s->update();
  });
  Sprite::sprites.sort();
}

// Makes an object of `kind` through Sprite::Create and checks what the kind gives it: one new entry
// of the object list, its kind, the kind's graphic at its frame width (and the scale of that
// width), an engine entity and a place in the object file. nullptr, and a failure, when nothing is
// made.
inline std::shared_ptr<Sprite> createKind(const std::string& kind, const std::string& graphic,
                                          int texWidth) {
  const int before = Sprite::sprites.count();
  auto s = Sprite::Create(kind);
  if (!s) {
    ADD_FAILURE() << "no object made of " << kind;
    return nullptr;
  }
  EXPECT_EQ(Sprite::sprites.count(), before + 1);
  EXPECT_EQ(s->kind, kind);
  EXPECT_EQ(s->graphic, graphic);
  EXPECT_EQ(s->texWidth, texWidth);
  EXPECT_FLOAT_EQ(s->xs, float(texWidth) / 32);
  EXPECT_TRUE(s->ent);
  EXPECT_EQ(s->store, 1);
  return s;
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
