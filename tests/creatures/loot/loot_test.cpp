// Loot without a display: the item table, reading and writing the object file, throwing from a
// hand, swapping with a hand, the cool-down, resets, and when a flying item hurts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "creatures/equipment/equipment.h"
#include "creatures/loot/loot.h"
#include "platform/console.h"
#include "tests/creatures/creatures_test_support.h"
#include "world/edit_state.h"
#include "world/world.h"

namespace {

class LootTest : public creaturestest::OpenRoomTest {
 protected:
  void SetUp() override {
    OpenRoomTest::SetUp();
    EditState::mode = EditState::MODE_EDIT;  // resets leave the rooms alone
    Loot::registerKind();
    std::filesystem::create_directories(dir_.file("map"));
  }
  void TearDown() override {
    Sprite::registerKind("Loot", nullptr);
    OpenRoomTest::TearDown();
  }

  static std::shared_ptr<Loot> lootOf(std::string_view item) {
    auto loot = std::dynamic_pointer_cast<Loot>(Sprite::Create("Loot"));
    if (loot) {
      loot->x = loot->startX = CENTRE;
      loot->y = loot->startY = CENTRE;
      if (!item.empty()) loot->setValue("LOOT", item);
    }
    return loot;
  }
  // A creature at the centre holding the given items ("" for an empty hand).
  std::shared_ptr<Creature> holder(std::string_view right, std::string_view left) {
    auto c = makeCreature();
    c->x = c->y = CENTRE;
    if (!right.empty()) c->equip(right, 0);
    if (!left.empty()) c->equip(left, 1);
    return c;
  }
  static void resetAll() {
    platform::ConsoleCapture console;
    Sprite::resetAll();
  }
};

TEST_F(LootTest, TheItemTableGivesIconNeedsAndHandInAnyCase) {
  struct Case {
    std::string item;
    int icon, reqStr, reqDex, reqInt, leftHand;
  };
  const Case cases[] = {
      {"longsword", 3, 7, 7, 0, 0},    {"LONGSWORD", 3, 7, 7, 0, 0},
      {"LongSword", 3, 7, 7, 0, 0},    {"dagger", 0, 2, 5, 0, 0},
      {"Claymore", 4, 12, 9, 0, 0},    {"StaffOfRa", 7, 0, 0, 8, 0},
      {"WoodenShield", 5, 4, 0, 0, 1}, {"standardshield", 6, 8, 6, 0, 1},
      {"longbow", 9, 8, 11, 0, 1},     {"battleaxe", 10, 16, 6, 0, 0},
      {"greatclub", 8, 18, 5, 0, 0},   {"shortsword", 2, 3, 5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const auto loot = lootOf(c.item);
    ASSERT_TRUE(loot);
    EXPECT_EQ(loot->f, c.icon);
    EXPECT_EQ(loot->getValue("FRAME"), std::to_string(c.icon));
    EXPECT_EQ(loot->reqStr, c.reqStr);
    EXPECT_EQ(loot->reqDex, c.reqDex);
    EXPECT_EQ(loot->reqInt, c.reqInt);
    EXPECT_EQ(loot->reqHar + loot->reqWis + loot->reqFth, 0);
    EXPECT_EQ(loot->leftHand, c.leftHand);
    EXPECT_EQ(loot->store, 1) << "placed loot is kept in the object file";
  }

  // An unknown item keeps the icon it had and needs nothing; a sword after a shield goes right.
  const auto loot = lootOf("WoodenShield");
  loot->setValue("LOOT", "club");
  EXPECT_EQ(loot->f, 5);
  EXPECT_EQ(loot->reqStr, 0);
  EXPECT_EQ(loot->leftHand, 0);
  // An empty loot shows icon 1 and is not kept.
  loot->setValue("LOOT", "NULL");
  EXPECT_EQ(loot->f, 1);
  EXPECT_EQ(loot->store, 0);
}

TEST_F(LootTest, ReadBackFromTheObjectFileItGoesToItsHandWithItsNeeds) {
  {
    const auto bow = lootOf("");
    bow->readParameterString("LOOT=longbow,FRAME=9,NAME=,TEXTURE=Loot");
    EXPECT_EQ(bow->leftHand, 1) << "a bow belongs in the left hand";
    EXPECT_EQ(bow->reqDex, 11);
    EXPECT_EQ(bow->f, 9);
    // The stored icon stays, even where it differs from the table's.
    const auto odd = lootOf("");
    odd->readParameterString("LOOT=longsword,FRAME=6");
    EXPECT_EQ(odd->f, 6);
    EXPECT_EQ(odd->reqStr, 7);
    EXPECT_EQ(odd->leftHand, 0);
    Sprite::saveAll();
  }
  Sprite::sprites.clear();

  {
    platform::ConsoleCapture console;
    Sprite::loadAll();
  }
  std::vector<std::shared_ptr<Loot>> read;
  for (const auto& s : Sprite::sprites.items())
    if (auto loot = std::dynamic_pointer_cast<Loot>(s)) read.push_back(loot);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0]->item(), "longbow");
  EXPECT_EQ(read[0]->leftHand, 1);
  EXPECT_EQ(read[1]->f, 6);

  // Placed loot stays through world resets and is written back.
  resetAll();
  EXPECT_EQ(Sprite::sprites.count(), 2);
  EXPECT_EQ(read[0]->kill, 0);
  Sprite::saveAll();
  const auto records = loadObjectFile("map/objects.obj");
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 2u);
  EXPECT_EQ((*records)[0].kind, "Loot");
  EXPECT_NE((*records)[0].parameters.find("LOOT=longbow"), std::string::npos);
  EXPECT_NE((*records)[0].parameters.find("FRAME=9"), std::string::npos);
}

TEST_F(LootTest, AThrownItemLeavesTheHandAndFliesAtItsWeightsSpeed) {
  struct Case {
    std::string item;
    int hand, facing;
    float speed, damage;
  };
  const Case cases[] = {
      {"dagger", 0, 1, 4.7f, 1},    // weight 1
      {"Claymore", 0, 2, 2.6f, 8},  // weight 8
      {"longbow", 1, 3, 4.1f, 3},   // weight 3, from the left hand
      {"WoodenShield", 1, 0, 2 + 3 * (1 - 0.11f), 1.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const auto thrower = c.hand == 0 ? holder(c.item, "") : holder("", c.item);
    thrower->facing = c.facing;
    const auto loot = Loot::SpawnByThrowing(*thrower, c.hand);
    ASSERT_TRUE(loot);
    EXPECT_EQ(loot->item(), c.item);
    EXPECT_EQ(loot->leftHand, c.hand);
    EXPECT_EQ(c.hand == 0 ? thrower->rEquip : thrower->lEquip, nullptr);
    EXPECT_EQ(thrower->getValue(c.hand == 0 ? "RIGHT EQUIP" : "LEFT EQUIP"), "NULL");
    EXPECT_FLOAT_EQ(loot->x, CENTRE);

    const PhysicsComponent& p = *loot->physics;
    const float along[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    const float vx = along[c.facing][0], vy = along[c.facing][1];
    EXPECT_NEAR(vx != 0 ? p.xv : p.yv, (vx + vy) * c.speed, 1e-5);
    EXPECT_LE(std::fabs(vx != 0 ? p.yv : p.xv), 0.2f);
    EXPECT_FLOAT_EQ(p.zv, 0.22f);
    EXPECT_FLOAT_EQ(loot->vertical, 0.4f);
    EXPECT_NEAR(p.weight, 1 - c.damage / 10, 1e-6);
    EXPECT_NEAR(loot->phyDamage, c.damage, 1e-5);
    EXPECT_EQ(loot->coolDown, Loot::COOL_DOWN);
    EXPECT_EQ(loot->cantHurt, thrower.get());
    EXPECT_EQ(loot->store, 1);

    // Friction takes its share before the first move.
    const float x0 = loot->x, y0 = loot->y;
    const float first = (vx != 0 ? p.xv : p.yv) * (p.friction - p.weight * 0.01f);
    loot->update();
    EXPECT_NEAR(vx != 0 ? loot->x - x0 : loot->y - y0, first, 1e-3);
    EXPECT_FLOAT_EQ(loot->startX, loot->x) << "a reset leaves it where it lies";
    EXPECT_EQ(loot->coolDown, Loot::COOL_DOWN - 1);
  }

  // A thrown item stays through a reset where it came to rest.
  resetAll();
  int kept = 0;
  for (const auto& s : Sprite::sprites.items()) kept += s->kind == "Loot" ? 1 : 0;
  EXPECT_EQ(kept, 4);
}

TEST_F(LootTest, TakingUpSwapsWithTheMatchingHandOnceTheCoolDownIsOver) {
  const auto taker = holder("", "WoodenShield");
  const auto shield = lootOf("standardshield");
  shield->giveTo(*taker, 0);
  EXPECT_EQ(shield->item(), "WoodenShield");
  EXPECT_EQ(shield->f, 5);
  ASSERT_TRUE(taker->lEquip);
  EXPECT_EQ(taker->lEquip->name, "standardshield");
  EXPECT_EQ(taker->getValue("LEFT EQUIP"), "standardshield");
  EXPECT_EQ(taker->unskilledLeft, 0);
  EXPECT_EQ(shield->coolDown, Loot::COOL_DOWN);

  // While the cool-down runs nothing changes hands.
  shield->giveTo(*taker, 0);
  EXPECT_EQ(taker->lEquip->name, "standardshield");
  for (int n = 0; n < Loot::COOL_DOWN; ++n) shield->update();
  EXPECT_EQ(shield->coolDown, 0);
  shield->giveTo(*taker, 1);
  EXPECT_EQ(taker->lEquip->name, "WoodenShield");
  EXPECT_EQ(taker->unskilledLeft, 1);

  // The same item in hand: nothing happens.
  const auto same = lootOf("WoodenShield");
  same->giveTo(*taker, 0);
  EXPECT_EQ(same->coolDown, 0);
  EXPECT_EQ(taker->unskilledLeft, 1);

  // An empty right hand taking a sword, unskilled: the loot is left empty and goes at the reset.
  const auto sword = lootOf("longsword");
  sword->giveTo(*taker, 1);
  ASSERT_TRUE(taker->rEquip);
  EXPECT_EQ(taker->rEquip->name, "longsword");
  EXPECT_EQ(taker->unskilledRight, 1);
  EXPECT_EQ(sword->item(), "NULL");
  EXPECT_EQ(sword->f, 1);
  EXPECT_EQ(sword->store, 0);
  resetAll();
  EXPECT_FALSE(sword->link.linked());
  EXPECT_TRUE(shield->link.linked());
}

TEST_F(LootTest, LootFromABrokenObjectGivesTheTakenItemBackToIt) {
  auto pot = Sprite::New<DestructibleObject>();
  pot->setValue("LOOT", "dagger");
  const auto dropped = lootOf("dagger");
  dropped->setBox(pot);
  dropped->store = 0;
  const auto taker = holder("shortsword", "");
  dropped->giveTo(*taker, 0);
  EXPECT_EQ(taker->rEquip->name, "dagger");
  EXPECT_EQ(dropped->item(), "shortsword");
  EXPECT_EQ(pot->getValue("LOOT"), "shortsword") << "the pot yields the given-up item next time";
  EXPECT_EQ(dropped->store, 0);
  resetAll();
  EXPECT_FALSE(dropped->link.linked());
}

TEST_F(LootTest, AFlyingItemHurtsOnlyWhileFast) {
  EditState::mode = EditState::MODE_PLAY;
  const auto loot = lootOf("dagger");
  loot->physics->xv = 0.3f;
  loot->physics->yv = -0.2f;
  loot->draw2D();
  EXPECT_EQ(loot->hurtOnCollide, 1);
  loot->physics->yv = -0.1f;
  loot->draw2D();
  EXPECT_EQ(loot->hurtOnCollide, 0);
}

TEST_F(LootTest, ALootLyingStillStrikesNothingBesideItBeforeItIsDrawn) {
  // A loot just dropped by a pot, under a creature standing just above it: its first update comes
  // before any draw.
  EditState::mode = EditState::MODE_PLAY;
  const auto bystander = holder("", "");
  bystander->y = CENTRE - 16;
  bystander->width = bystander->height = 7;
  bystander->hp = 100;
  const auto dropped = lootOf("dagger");
  dropped->update();
  EXPECT_EQ(dropped->collideSprite, bystander.get()) << "it touches the bystander";
  EXPECT_FLOAT_EQ(bystander->hp, 100);
  EXPECT_LE(bystander->recoil, 0);

  // Flying at it, the same loot strikes.
  dropped->y = dropped->startY = CENTRE;
  dropped->physics->yv = -2;
  dropped->update();
  EXPECT_LT(bystander->hp, 100);
}

TEST_F(LootTest, ThrowingWithoutTheKindMakesNothing) {
  Sprite::registerKind("Loot", nullptr);
  const auto thrower = holder("dagger", "");
  EXPECT_EQ(Loot::SpawnByThrowing(*thrower, 0), nullptr);
  EXPECT_EQ(thrower->rEquip->name, "dagger");
}

}  // namespace
