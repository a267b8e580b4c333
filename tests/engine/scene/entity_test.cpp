// Entities: transforms, queries, the tree, engine lists and freeing (no display needed).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "engine/scene/bone.h"
#include "engine/scene/camera.h"
#include "engine/collide/collision_pair.h"
#include "engine/collide/pick.h"
#include "engine/scene/pivot.h"
#include "engine/engine_state.h"
#include "tests/support/fresh_state.h"

namespace {

constexpr float kTol = 1e-4f;

class EntityTest : public FreshState<resetEngineState> {
 protected:
  static std::shared_ptr<TPivot> Pivot(const std::shared_ptr<TEntity>& parent = nullptr) {
    return TPivot::CreatePivot(parent);
  }
};

bool InList(const EntityList& list, const TEntity* e) {
  for (const auto& x : list)
    if (x.get() == e) return true;
  return false;
}

TEST_F(EntityTest, PositionStoresZNegated) {
  auto e = Pivot();
  e->PositionEntity(1, 2, 3);
  EXPECT_EQ(e->EntityZ(0), 3);
  EXPECT_EQ(e->EntityZ(1), 3);
  EXPECT_EQ(e->pz, -3);
  EXPECT_EQ(e->GetMatElement(3, 0), 1);
  EXPECT_EQ(e->GetMatElement(3, 1), 2);
  EXPECT_EQ(e->GetMatElement(3, 2), -3);
  EXPECT_EQ(e->class_name, "Pivot");
}

TEST_F(EntityTest, TurnsAndMovesAlongOwnAxes) {
  auto e = Pivot();
  e->RotateEntity(0, 90, 0);
  e->MoveEntity(0, 0, 1);
  EXPECT_EQ(e->EntityX(1), -1);  // exact: quarter turns leave no residue
  EXPECT_EQ(e->EntityZ(1), 0);

  auto p = Pivot();
  p->RotateEntity(30, 0, 0);
  EXPECT_NEAR(p->EntityPitch(1), 30, kTol);
  EXPECT_EQ(p->EntityPitch(0), 30);
  EXPECT_EQ(p->rx, -30);
  p->RotateEntity(10, 20, 30);
  EXPECT_NEAR(p->EntityPitch(1), 10, kTol);
  EXPECT_NEAR(p->EntityYaw(1), 20, kTol);
  EXPECT_NEAR(p->EntityRoll(1), 30, kTol);
}

TEST_F(EntityTest, PointEntityAndDeltas) {
  struct Case {
    float x, y, z, pitch, yaw;
  };
  const Case cases[] = {{0, -5, 5, 45, 0},
                        {5, 0, 0, 0, -90},
                        {-5, 0, 0, 0, 90},
                        {0, 5, 5, -45, 0},
                        {3, 0, 3, 0, -45}};
  auto e = Pivot();
  auto target = Pivot();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z);
    target->PositionEntity(c.x, c.y, c.z);
    e->PointEntity(target);
    EXPECT_NEAR(e->EntityPitch(0), c.pitch, kTol);
    EXPECT_NEAR(e->EntityYaw(0), c.yaw, kTol);
    EXPECT_NEAR(e->DeltaPitch(*target), c.pitch, kTol);
    EXPECT_NEAR(e->DeltaYaw(*target), c.yaw, kTol);
  }
}

TEST_F(EntityTest, AlignToVectorIsExactOnAxes) {
  struct Case {
    float x, y, z, pitch, yaw, roll;
  };
  const Case cases[] = {
      {0, 0, 1, 0, 0, 0}, {1, 0, 0, 0, -90, 0}, {0, 1, 0, -90, 0, 0}, {-1, 0, 0, 0, 90, 0}};
  auto e = Pivot();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z);
    e->AlignToVector(c.x, c.y, c.z);
    EXPECT_EQ(e->EntityPitch(0), c.pitch);
    EXPECT_EQ(e->EntityYaw(0), c.yaw);
    EXPECT_EQ(e->EntityRoll(0), c.roll);
  }
  // The forward axis then points along the vector, also for a vector pointing down.
  const float dirs[][3] = {{1, 2, 3}, {-2, -1, 0.5f}, {0.3f, -4, -1}};
  for (const auto& d : dirs) {
    e->AlignToVector(d[0], d[1], d[2]);
    TEntity::TFormVector(0, 0, 1, e.get(), nullptr);
    const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    EXPECT_NEAR(TEntity::TFormedX(), d[0] / len, kTol);
    EXPECT_NEAR(TEntity::TFormedY(), d[1] / len, kTol);
    EXPECT_NEAR(TEntity::TFormedZ(), d[2] / len, kTol);
  }
}

// Global positions, angles and scales set under random parents read back as given, and
// TFormPoint takes points into an entity's space and back.
TEST_F(EntityTest, GlobalOperationsUnderTransformedParents) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-10, 10), ang(-80, 80), scl(0.5f, 2);
  for (int i = 0; i < 20; ++i) {
    auto grand = Pivot();
    grand->PositionEntity(pos(rng), pos(rng), pos(rng));
    grand->RotateEntity(0, ang(rng), 0);
    auto parent = Pivot(grand);
    parent->PositionEntity(pos(rng), pos(rng), pos(rng));
    parent->RotateEntity(ang(rng), ang(rng), 0);
    const float s = scl(rng);
    parent->ScaleEntity(s, s, s);
    auto child = Pivot(parent);
    const float x = pos(rng), y = pos(rng), z = pos(rng);
    child->PositionEntity(x, y, z, 1);
    EXPECT_NEAR(child->EntityX(1), x, 1e-3f);
    EXPECT_NEAR(child->EntityY(1), y, 1e-3f);
    EXPECT_NEAR(child->EntityZ(1), z, 1e-3f);
    child->ScaleEntity(3, 3, 3, 1);
    EXPECT_NEAR(child->EntityScaleX(1), 3, kTol);

    TEntity::TFormPoint(x, y, z, nullptr, parent.get());
    const float lx = TEntity::TFormedX(), ly = TEntity::TFormedY(), lz = TEntity::TFormedZ();
    TEntity::TFormPoint(lx, ly, lz, parent.get(), nullptr);
    EXPECT_NEAR(TEntity::TFormedX(), x, 1e-3f);
    EXPECT_NEAR(TEntity::TFormedY(), y, 1e-3f);
    EXPECT_NEAR(TEntity::TFormedZ(), z, 1e-3f);

    // Re-parenting with flag 1 keeps the place in the world.
    auto other = Pivot();
    other->PositionEntity(pos(rng), pos(rng), pos(rng));
    other->RotateEntity(0, ang(rng), 0);
    child->EntityParent(other, 1);
    EXPECT_NEAR(child->EntityX(1), x, 1e-3f);
    EXPECT_NEAR(child->EntityZ(1), z, 1e-3f);
    EXPECT_EQ(parent->CountChildren(), 0);
    EXPECT_EQ(other->GetChild(1), child);
  }
}

TEST_F(EntityTest, ParentingScaleTurnAndFlagZero) {
  auto parent = Pivot();
  parent->ScaleEntity(2, 2, 2);
  parent->PositionEntity(10, 0, 0);
  auto child = Pivot(parent);
  child->ScaleEntity(1.5f, 1, 1);
  EXPECT_EQ(child->EntityScaleX(1), 3);
  EXPECT_EQ(child->EntityScaleX(0), 1.5f);
  child->TurnEntity(0, 90, 0, 1);
  EXPECT_EQ(child->ry, 90);
  child->PositionEntity(1, 0, 0);
  EXPECT_EQ(child->EntityX(1), 12);  // parent's scale applies to the local position

  // Flag 0: the old global values become local values under the new parent.
  auto other = Pivot();
  other->PositionEntity(0, 5, 0);
  child->EntityParent(other, 0);
  EXPECT_EQ(child->EntityX(0), 12);
  EXPECT_EQ(child->EntityX(1), 12);
  EXPECT_EQ(child->EntityY(1), 5);
  EXPECT_EQ(child->GetParent(), other);

  // Detaching keeps the place.
  child->EntityParent(nullptr);
  EXPECT_EQ(child->GetParent(), nullptr);
  EXPECT_EQ(child->EntityY(1), 5);
  // A loop is refused.
  other->EntityParent(child);
  child->EntityParent(other);
  EXPECT_EQ(child->GetParent(), nullptr);
}

TEST_F(EntityTest, TreeLookups) {
  auto root = Pivot();
  auto a = Pivot(root), b = Pivot(root);
  auto a1 = Pivot(a);
  auto a2 = Pivot(a);
  a1->NameEntity("hand");
  b->NameEntity("hand2");
  EXPECT_EQ(root->FindChild("hand"), a1);
  EXPECT_EQ(root->FindChild("hand2"), b);
  EXPECT_EQ(root->FindChild("nobody"), nullptr);
  EXPECT_EQ(root->GetChild(0), nullptr);
  EXPECT_EQ(root->GetChild(2), b);
  EXPECT_EQ(root->GetChild(3), nullptr);
  EXPECT_EQ(TEntity::CountAllChildren(*root), 4);
  const std::shared_ptr<TEntity> pre_order[] = {a, a1, a2, b};
  for (int n = 1; n <= 4; ++n) {
    int count = 0;
    EXPECT_EQ(root->GetChildFromAll(n, count), pre_order[n - 1]);
  }
  int count = 0;
  EXPECT_EQ(root->GetChildFromAll(5, count), nullptr);
}

TEST_F(EntityTest, ListAddKeepsOrders) {
  // Orders given in creation order; the list holds positive (highest first, newer first),
  // then 0 in creation order, then negative (-1 before -2, newer after).
  const int orders[] = {0, 2, -1, 1, 0, 2, -2, -1};
  const int expected[] = {5, 1, 3, 0, 4, 2, 7, 6};  // indices into orders
  EntityList list;
  std::vector<std::shared_ptr<TPivot>> made;
  std::vector<ListSlot<TEntity>> slots(std::size(orders));
  for (size_t i = 0; i < std::size(orders); ++i) {
    made.push_back(Pivot());
    made.back()->order = orders[i];
    made.back()->EntityListAdd(list, slots[i]);
  }
  size_t k = 0;
  for (const auto& e : list) EXPECT_EQ(e, made[expected[k++]]) << "position " << k - 1;
  for (auto& s : slots) s.Remove();
  EXPECT_TRUE(list.empty());
}

TEST_F(EntityTest, CollisionTypeLists) {
  auto e = Pivot();
  e->EntityType(3);
  EXPECT_TRUE(InList(TCollisionPair::ent_lists[3], e.get()));
  e->EntityType(0);
  EXPECT_FALSE(InList(TCollisionPair::ent_lists[3], e.get()));

  e->EntityType(3);
  e->EntityType(4);  // a change between two types keeps the old membership
  EXPECT_TRUE(InList(TCollisionPair::ent_lists[3], e.get()));
  EXPECT_FALSE(InList(TCollisionPair::ent_lists[4], e.get()));
  EXPECT_EQ(e->GetEntityType(), 4);
  e->EntityType(0);  // leaves the list of type 4 (not in it): still in 3
  e->EntityType(5);
  EXPECT_TRUE(InList(TCollisionPair::ent_lists[5], e.get()));
  // Freeing leaves every list that holds it.
  e->FreeEntity();
  for (const auto& list : TCollisionPair::ent_lists) EXPECT_FALSE(InList(list, e.get()));

  auto r = Pivot();
  auto c = Pivot(r);
  r->EntityType(7, 1);
  EXPECT_EQ(c->GetEntityType(), 7);
  EXPECT_EQ(TCollisionPair::ent_lists[7].size(), 2u);
  r->EntityType(100);  // outside 0-99: ignored
  EXPECT_EQ(r->GetEntityType(), 7);
  r->EntityPickMode(2);
  EXPECT_TRUE(InList(TPick::ent_list, r.get()));
  r->EntityPickMode(0);
  EXPECT_FALSE(InList(TPick::ent_list, r.get()));
  r->EntityPickMode(1);
}

TEST_F(EntityTest, CollisionResultsOutsideRangeAnswerZero) {
  auto e = Pivot();
  auto hit = Pivot();
  hit->EntityType(2);
  e->collision.push_back({1, 2, 3, 0, 1, 0, 0.5f, hit, {}, 7});
  e->no_collisions = 1;
  EXPECT_EQ(e->CollisionX(0), 0);
  EXPECT_EQ(e->CollisionX(2), 0);
  EXPECT_EQ(e->CollisionEntity(2), nullptr);
  EXPECT_EQ(e->CollisionZ(1), 3);
  EXPECT_EQ(e->CollisionTriangle(1), 7);
  EXPECT_EQ(e->CollisionEntity(1), hit);
  EXPECT_EQ(e->EntityCollided(2), hit);
  e->EntityType(1);
  EXPECT_EQ(hit->EntityCollided(1), e);  // found through the other entity's collisions
  e->ResetEntity();
  EXPECT_EQ(e->CountCollisions(), 0);
  EXPECT_EQ(e->CollisionX(1), 0);
}

TEST_F(EntityTest, FreeingUnlinksSubtreeAndFreedEntityIsHarmless) {
  auto parent = Pivot();
  auto child = Pivot(parent);
  auto grandchild = Pivot(child);
  child->EntityPickMode(1);
  parent->PositionEntity(3, 0, 4);
  parent->FreeEntity();
  EXPECT_TRUE(TEntity::entity_list.empty());
  EXPECT_TRUE(TPick::ent_list.empty());
  EXPECT_EQ(child->GetParent(), nullptr);
  EXPECT_EQ(parent->CountChildren(), 0);
  EXPECT_TRUE(grandchild->Freed());

  auto live = Pivot();
  EXPECT_EQ(parent->EntityDistanceSquared(*live), 1316134912.0f);
  EXPECT_EQ(live->EntityDistanceSquared(*parent), 1316134912.0f);
  EXPECT_NEAR(live->EntityDistance(*parent), 36278.57f, 0.01f);

  // Operations on the freed entity change nothing in the engine's lists.
  parent->PositionEntity(1, 1, 1);
  parent->EntityType(5);
  parent->EntityPickMode(2);
  parent->EntityParent(live);
  live->EntityParent(parent);
  parent->EntityOrder(3);
  EXPECT_EQ(parent->CopyEntity(), nullptr);
  parent->FreeEntity();
  EXPECT_EQ(TEntity::entity_list.size(), 1u);
  EXPECT_EQ(live->CountChildren(), 0);
  EXPECT_EQ(live->GetParent(), nullptr);
  EXPECT_TRUE(TPick::ent_list.empty());
  EXPECT_TRUE(TCollisionPair::ent_lists[5].empty());
  auto orphan = Pivot(parent);  // a freed parent takes no children
  EXPECT_EQ(orphan->GetParent(), nullptr);
}

TEST_F(EntityTest, CopyIsShownListedAndPlaced) {
  auto src = Pivot();
  src->PositionEntity(1, 2, 3);
  src->EntityType(4);
  src->EntityPickMode(1);
  src->EntityColor(255, 0, 0);
  auto kid = Pivot(src);
  kid->PositionEntity(0, 1, 0);
  kid->NameEntity("kid");
  src->HideEntity();
  auto copy = src->CopyEntity();
  EXPECT_EQ(copy->hide, 0);
  EXPECT_EQ(copy->EntityZ(1), 3);
  EXPECT_EQ(copy->brush.green, 1);  // own default brush
  EXPECT_EQ(copy->GetEntityType(), 4);
  EXPECT_TRUE(InList(TCollisionPair::ent_lists[4], copy.get()));
  EXPECT_TRUE(InList(TPick::ent_list, copy.get()));
  EXPECT_TRUE(InList(TEntity::entity_list, copy.get()));
  auto kid_copy = copy->FindChild("kid");
  ASSERT_NE(kid_copy, nullptr);
  EXPECT_EQ(kid_copy->EntityY(1), 3);
  EXPECT_EQ(kid_copy->EntityZ(1), 3);
}

// Values worked out by hand. P stands at (10, 0, 0), turned by yaw 90 (its forward axis +z turns
// to -x, its right axis +x to +z) and scaled by 2; `down` has pitch 90 (forward points down, up
// points forward); `rolled` has roll 90 (up turns left, right turns up).
TEST_F(EntityTest, SpaceConversionsMatchHandWorkedValues) {
  auto p = Pivot();
  p->PositionEntity(10, 0, 0);
  p->RotateEntity(0, 90, 0);
  p->ScaleEntity(2, 2, 2);
  auto child = Pivot(p);
  child->PositionEntity(0, 0, 1);
  auto down = Pivot();
  down->RotateEntity(90, 0, 0);
  auto rolled = Pivot();
  rolled->RotateEntity(0, 0, 90);
  enum Kind { kPoint, kVector, kNormal };
  struct Case {
    const char* what;
    Kind kind;
    float x, y, z;
    const TEntity *src, *dst;
    float wx, wy, wz;
  };
  const Case cases[] = {
      {"P's forward to world", kPoint, 0, 0, 1, p.get(), nullptr, 8, 0, 0},
      {"P's right to world", kPoint, 1, 0, 0, p.get(), nullptr, 10, 0, 2},
      {"P's up to world", kPoint, 0, 1, 0, p.get(), nullptr, 10, 2, 0},
      {"world into P", kPoint, 8, 0, 0, nullptr, p.get(), 0, 0, 1},
      {"world into P, right", kPoint, 10, 0, 2, nullptr, p.get(), 1, 0, 0},
      {"world into P's child (its ancestors too)", kPoint, 10, 0, 2, nullptr, child.get(), 1, 0,
       -1},
      {"child's origin to world", kPoint, 0, 0, 0, child.get(), nullptr, 8, 0, 0},
      {"P's forward into rolled", kPoint, 0, 0, 1, p.get(), rolled.get(), 0, -8, 0},
      {"vector: no translation, scale kept", kVector, 0, 0, 1, p.get(), nullptr, -2, 0, 0},
      {"vector into P", kVector, -2, 0, 0, nullptr, p.get(), 0, 0, 1},
      {"vector into P's child", kVector, -2, 0, 0, nullptr, child.get(), 0, 0, 1},
      {"normal: unit length", kNormal, 0, 0, 3, p.get(), nullptr, -1, 0, 0},
      {"pitch 90: forward is down", kVector, 0, 0, 1, down.get(), nullptr, 0, -1, 0},
      {"pitch 90: up is forward", kVector, 0, 1, 0, down.get(), nullptr, 0, 0, 1},
      {"roll 90: up turns left", kVector, 0, 1, 0, rolled.get(), nullptr, -1, 0, 0},
      {"roll 90: right turns up", kVector, 1, 0, 0, rolled.get(), nullptr, 0, 1, 0},
      {"world to world", kPoint, 1, 2, 3, nullptr, nullptr, 1, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.kind == kPoint) TEntity::TFormPoint(c.x, c.y, c.z, c.src, c.dst);
    if (c.kind == kVector) TEntity::TFormVector(c.x, c.y, c.z, c.src, c.dst);
    if (c.kind == kNormal) TEntity::TFormNormal(c.x, c.y, c.z, c.src, c.dst);
    EXPECT_NEAR(TEntity::TFormedX(), c.wx, kTol);
    EXPECT_NEAR(TEntity::TFormedY(), c.wy, kTol);
    EXPECT_NEAR(TEntity::TFormedZ(), c.wz, kTol);
  }
}

// The global forms of the transforms under Q, standing at (10, 0, 0) with yaw 90 (and, for the
// scale and position cases, P: the same with scale 2). Local values worked out by hand.
TEST_F(EntityTest, GlobalTransformsMatchHandWorkedValues) {
  auto q = Pivot();
  q->PositionEntity(10, 0, 0);
  q->RotateEntity(0, 90, 0);
  auto p = Pivot();
  p->PositionEntity(10, 0, 0);
  p->RotateEntity(0, 90, 0);
  p->ScaleEntity(2, 2, 2);
  auto target = Pivot();
  target->PositionEntity(15, 0, 5);
  struct Case {
    const char* what;
    std::function<void(TEntity&)> act;
    bool under_p;
    float lx, ly, lz, lpitch, lyaw, lroll;  // local values afterwards
    float gx, gy, gz, gpitch, gyaw;         // global values afterwards
  };
  const Case cases[] = {
      {"PositionEntity global", [](TEntity& e) { e.PositionEntity(8, 0, 0, 1); }, true, 0, 0, 1, 0,
       0, 0, 8, 0, 0, 0, 90},
      {"PositionEntity global, right", [](TEntity& e) { e.PositionEntity(10, 3, 2, 1); }, true, 1,
       1.5f, 0, 0, 0, 0, 10, 3, 2, 0, 90},
      {"TranslateEntity global", [](TEntity& e) { e.TranslateEntity(1, 0, 0, 1); }, false, 0, 0, -1,
       0, 0, 0, 11, 0, 0, 0, 90},
      {"TranslateEntity local", [](TEntity& e) { e.TranslateEntity(1, 0, 0); }, false, 1, 0, 0, 0,
       0, 0, 10, 0, 1, 0, 90},
      {"RotateEntity global yaw", [](TEntity& e) { e.RotateEntity(0, 50, 0, 1); }, false, 0, 0, 0,
       0, -40, 0, 10, 0, 0, 0, 50},
      {"RotateEntity global pitch", [](TEntity& e) { e.RotateEntity(30, 0, 0, 1); }, false, 0, 0, 0,
       30, -90, 0, 10, 0, 0, 30, 0},
      {"TurnEntity ignores global", [](TEntity& e) { e.TurnEntity(10, 20, 30, 1); }, false, 0, 0, 0,
       10, 20, 30, 10, 0, 0, 10, 110},
      {"PointEntity under a parent", [&target](TEntity& e) { e.PointEntity(target); }, false, 0, 0,
       0, 0, -135, 0, 10, 0, 0, 0, -45},
      {"MoveEntity along the turned forward axis", [](TEntity& e) { e.MoveEntity(0, 0, 2); }, false,
       0, 0, 2, 0, 0, 0, 8, 0, 0, 0, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto e = Pivot(c.under_p ? p : q);
    c.act(*e);
    EXPECT_NEAR(e->EntityX(0), c.lx, kTol);
    EXPECT_NEAR(e->EntityY(0), c.ly, kTol);
    EXPECT_NEAR(e->EntityZ(0), c.lz, kTol);
    EXPECT_NEAR(e->EntityPitch(0), c.lpitch, kTol);
    EXPECT_NEAR(e->EntityYaw(0), c.lyaw, kTol);
    EXPECT_NEAR(e->EntityRoll(0), c.lroll, kTol);
    EXPECT_NEAR(e->EntityX(1), c.gx, kTol);
    EXPECT_NEAR(e->EntityY(1), c.gy, kTol);
    EXPECT_NEAR(e->EntityZ(1), c.gz, kTol);
    EXPECT_NEAR(e->EntityPitch(1), c.gpitch, kTol);
    EXPECT_NEAR(e->EntityYaw(1), c.gyaw, kTol);
    e->FreeEntity();
  }
  // Pitch 90 then a move forward goes down; the stored values are negated.
  auto e = Pivot();
  e->RotateEntity(90, 0, 0);
  e->MoveEntity(0, 0, 1);
  EXPECT_NEAR(e->EntityY(1), -1, kTol);
  EXPECT_EQ(e->rx, -90);
  e->PositionEntity(0, 0, 4);
  EXPECT_EQ(e->pz, -4);
}

// A copy is listed where an entity of order 0 goes and takes its order afterwards, as every
// new entity does: entity_list keeps creation places. A copied camera is sorted into cam_list
// by the order it copied.
TEST_F(EntityTest, CopyTakesItsOrderAfterBeingListed) {
  auto a = Pivot();
  auto b = Pivot();
  a->EntityOrder(1);
  auto copy = a->CopyEntity();
  EXPECT_EQ(copy->order, 1);
  EXPECT_EQ(TEntity::entity_list.back(), copy);
  EXPECT_EQ(TEntity::entity_list.front(), a);

  auto c1 = TCamera::CreateCamera();
  auto c2 = TCamera::CreateCamera();
  c2->EntityOrder(2);
  auto c3 = c2->CopyEntity();
  EXPECT_EQ(TEntity::entity_list.back(), c3);
  const std::shared_ptr<TEntity> cams[] = {c3, c2, c1};
  size_t k = 0;
  for (const auto& cam : TCamera::cam_list) EXPECT_EQ(cam, cams[k++]);
}

// A bone copy joins no pick or collision list, so it takes none of the settings that go with
// them: it starts from a new entity's and can join the lists later like any entity.
TEST_F(EntityTest, BoneCopyTakesNoListSettings) {
  auto bone = std::make_shared<TBone>();
  bone->Register(nullptr);
  bone->NameEntity("elbow");
  bone->order = -1;
  bone->EntityType(3);
  bone->EntityPickMode(2);
  bone->EntityRadius(4);
  bone->EntityBox(0, 0, 0, 1, 1, 1);
  bone->MeshCullRadius(5);
  auto copy = bone->CopyEntity();
  EXPECT_EQ(copy->EntityName(), "elbow");
  EXPECT_EQ(copy->order, -1);
  EXPECT_EQ(copy->GetEntityType(), 0);
  EXPECT_EQ(copy->pick_mode, 0);
  EXPECT_EQ(copy->radius_x, 1);
  EXPECT_EQ(copy->box_w, 2);
  EXPECT_EQ(copy->cull_radius, 0);
  EXPECT_EQ(TCollisionPair::ent_lists[3].size(), 1u);
  copy->EntityType(3);
  copy->EntityPickMode(1);
  EXPECT_TRUE(InList(TCollisionPair::ent_lists[3], copy.get()));
  EXPECT_TRUE(InList(TPick::ent_list, copy.get()));
}

TEST_F(EntityTest, HiddenThroughAncestors) {
  auto a = Pivot();
  auto b = Pivot(a);
  EXPECT_EQ(b->Hidden(), 0);
  a->HideEntity();
  EXPECT_EQ(b->Hidden(), 1);
  a->ShowEntity();
  EXPECT_EQ(b->Hidden(), 0);
}

TEST_F(EntityTest, AnimationSequences) {
  auto e = Pivot();
  e->anim_seqs_last[0] = 40;
  EXPECT_EQ(e->ExtractAnimSeq(10, 20), 1);
  EXPECT_EQ(e->ExtractAnimSeq(2, 4, 1), 2);  // counted from sequence 1's first frame
  EXPECT_EQ(e->anim_seqs_first[2], 12);
  EXPECT_EQ(e->anim_seqs_last[2], 14);
  e->Animate(1, 1, 1, 0);
  EXPECT_EQ(e->anim_time, 10);
  EXPECT_EQ(e->AnimLength(), 10);
  EXPECT_EQ(e->Animating(), 1);
  e->SetAnimTime(25, 1);  // wraps into 10..20
  EXPECT_EQ(e->anim_time, 15);
  EXPECT_EQ(e->AnimTime(), 5);
  e->Animate(1, 1, 9, 0);  // a sequence that does not exist starts at 0
  EXPECT_EQ(e->anim_time, 0);

  // Times wrap into the sequence by whole lengths; times so far out that taking one length off
  // would take forever (or no longer changes them) wrap too, and a time that is not a number
  // starts the sequence.
  struct Case {
    float time, want;
  };
  const Case cases[] = {{-3, 17}, {10, 20}, {0, 10}, {INFINITY, 10}, {-INFINITY, 10}, {NAN, 10}};
  for (const Case& c : cases) {
    e->SetAnimTime(c.time, 1);
    EXPECT_EQ(e->anim_time, c.want) << c.time;
  }
  for (float far : {1e9f, -1e9f, 3e38f, 123456.5f}) {
    e->SetAnimTime(far, 1);
    EXPECT_GE(e->anim_time, 10) << far;
    EXPECT_LE(e->anim_time, 20) << far;
  }
  e->SetAnimTime(123456.5f, 1);
  EXPECT_NEAR(e->anim_time, 16.5f, 0.01f);
}

}  // namespace
