// World objects without a display: parameter pairs through an object, the object file through
// Sprite::saveAll and Sprite::loadAll, the factory by kind name, the depth order and the list's
// walks, the coordinate conversions, and Sprite::resetAll.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/world/objects/sprite_test_support.h"
#include "world/program_state.h"
#include "engine/commands.h"
#include "engine/scene/entity.h"
#include "platform/bank.h"
#include "world/edit_state.h"
#include "world/objects/object_file.h"
#include "world/objects/sprite.h"
#include "world/world.h"
#include "world/world_state.h"
#include "tests/support/fresh_state.h"
#include "tests/support/missing.h"
#include "tests/support/temp_folder.h"

namespace {

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The kinds whose types live in the libraries above the world: Sprite::Create makes them only once
// they register.
const std::vector<std::string> kindsOfTheLibrariesAbove = {
    "Humanoid Enemy", "Small Interactive Scenery", "Portal", "Mud Patch", "Loot"};

bool madeByTheWorld(const std::string& kind) {
  return std::find(kindsOfTheLibrariesAbove.begin(), kindsOfTheLibrariesAbove.end(), kind) ==
         kindsOfTheLibrariesAbove.end();
}

bool inEntityList(const std::shared_ptr<TEntity>& entity) {
  return std::find(TEntity::entity_list.begin(), TEntity::entity_list.end(), entity) !=
         TEntity::entity_list.end();
}

// A temporary working folder with "map" (and no pictures: graphics stay untextured).
class SpriteTest : public FreshState<resetWorldState> {
 protected:
  void SetUp() override {
    FreshState::SetUp();
    EditState::mode = EditState::MODE_EDIT;  // resetAll leaves the rooms alone in edit mode
  }

  testsupport::TempFolder dir_{"gf_sprites", {"map"}};
  testsupport::WorkingFolder working_{dir_.path()};
};

// An object that records its updates and can remove or add objects while the list is walked.
struct Probe : Sprite {
  std::vector<int>* log = nullptr;
  Sprite* removeOnUpdate = nullptr;  // not owning: an object may remove itself
  bool appendOnUpdate = false;
  bool killOnReset = false;
  int resets = 0;

  void update() override {
    if (log) log->push_back(i);
    if (removeOnUpdate) Sprite::sprites.remove(*removeOnUpdate);
    if (appendOnUpdate) {
      appendOnUpdate = false;
      auto added = Sprite::New<Probe>();
      added->i = 99;
      added->log = log;
    }
  }
  void reset() override {
    Sprite::reset();
    ++resets;
    if (killOnReset) kill = 1;
  }
};

std::vector<int> order() {
  std::vector<int> out;
  for (const auto& s : Sprite::sprites.items()) out.push_back(s->i);
  return out;
}

}  // namespace

// ---- Parameter pairs through an object ----

TEST_F(SpriteTest, ParametersRoundTripThroughAnObject) {
  testing::internal::CaptureStdout();
  auto s = Sprite::New();
  s->readParameterString("TEXTURE=Trees,NAME=Old oak,FACING=Left");
  EXPECT_EQ(s->graphic, "Trees");  // the graphic is set up from TEXTURE when there is no entity
  EXPECT_TRUE(s->ent);
  EXPECT_EQ(s->name, "Old oak");
  EXPECT_EQ(s->facing, 3);

  s->writeParams();
  EXPECT_EQ(s->writeParameterString(), "TEXTURE=Trees,NAME=Old oak,FACING=Left");

  // Fields go back into their pairs; a new key takes the next free slot and keeps the others.
  s->name = "";
  s->setValue("LOOT", "dagger");
  s->writeParams();
  EXPECT_EQ(s->writeParameterString(), "TEXTURE=Trees,NAME=,FACING=Left,LOOT=dagger");
  EXPECT_EQ(s->getValue("LOOT"), "dagger");
  EXPECT_EQ(s->getValue("SIZE"), "NULL");

  // A new TEXTURE on an object with an entity changes its graphic (same entity).
  const auto entity = s->ent;
  s->setValue("TEXTURE", "MedScenery");
  EXPECT_EQ(s->graphic, "MedScenery");
  EXPECT_EQ(s->ent, entity);
  testing::internal::GetCapturedStdout();
}

TEST_F(SpriteTest, FacingNamesSetTheFacingAndOtherTextLeavesIt) {
  testing::internal::CaptureStdout();
  const std::vector<std::pair<std::string, int>> cases = {
      {"Up", 0}, {"Right", 1}, {"Down", 2}, {"Left", 3}, {"left", 2}, {"Sideways", 2}, {"NULL", 2}};
  for (const auto& [text, facing] : cases) {
    SCOPED_TRACE(text);
    auto s = Sprite::New();
    s->facing = 2;
    s->readParameterString("TEXTURE=X,FACING=" + text);
    EXPECT_EQ(s->facing, facing);
  }
  // Without a FACING pair the facing stays.
  auto s = Sprite::New();
  s->facing = 1;
  s->readParameterString("TEXTURE=X");
  EXPECT_EQ(s->facing, 1);
  testing::internal::GetCapturedStdout();
}

// ---- Factory ----

TEST_F(SpriteTest, CreateMakesTheWorldsOwnKindsWithTheirGraphicAndRefusesOthers) {
  testing::internal::CaptureStdout();
  struct Case {
    std::string kind, graphic;
    int texWidth;
  };
  const std::vector<Case> cases = {
      {"Large Scenery", "Trees", 128},
      {"Medium Scenery", "MedScenery", 64},
      {"Wall Torch", "SmallInteractiveScenery", 16},
      {"Wide Dest. Scenery", "SmallWideDestructibleScenery", 32},
      {"Tall Dest. Scenery", "SmallTallDestructibleScenery", 32},
      {"Small Dest. Scenery", "SmallDestructibleScenery", 16},
      {"Small Dest. Foliage", "SmallDestructibleScenery", 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    worldtest::createKind(c.kind, c.graphic, c.texWidth);
  }
  EXPECT_EQ(Sprite::kindNames().size(), cases.size() + kindsOfTheLibrariesAbove.size());

  // Names that are no kind, and kinds whose types have not registered (a program of the world
  // alone): nothing is made.
  std::vector<std::string> refused = {"Small Static Scenery", "", "large scenery", "Player"};
  refused.insert(refused.end(), kindsOfTheLibrariesAbove.begin(), kindsOfTheLibrariesAbove.end());
  const int before = Sprite::sprites.count();
  const auto entities = TEntity::entity_list.size();
  for (const std::string& kind : refused) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(Sprite::Create(kind), nullptr);
  }
  EXPECT_EQ(Sprite::sprites.count(), before);
  EXPECT_EQ(TEntity::entity_list.size(), entities);
  testing::internal::GetCapturedStdout();
}

TEST_F(SpriteTest, SceneryReadsItsFrameAndRegisteredKindsUseTheirFactory) {
  testing::internal::CaptureStdout();
  auto tree = Sprite::Create("Large Scenery");
  tree->readParameterString("TEXTURE=Trees,NAME=,FRAME=6");
  EXPECT_EQ(tree->f, 6);
  tree->f = 2;
  tree->writeParams();
  EXPECT_EQ(tree->writeParameterString(), "TEXTURE=Trees,NAME=,FRAME=2");

  // A torch shows the lever sheet from frame 5 on.
  EXPECT_EQ(Sprite::Create("Wall Torch")->frameOffset, 5);

  // A registered factory makes the kind; the first step and the kind still follow.
  EXPECT_FALSE(Sprite::registerKind("Small Static Scenery", [] { return Sprite::New<Probe>(); }));
  ASSERT_TRUE(Sprite::registerKind("Mud Patch", [] { return Sprite::New<Probe>(); }));
  auto patch = Sprite::Create("Mud Patch");
  EXPECT_NE(dynamic_cast<Probe*>(patch.get()), nullptr);
  EXPECT_EQ(patch->getValue("TEXTURE"), "Seedling");
  EXPECT_EQ(patch->kind, "Mud Patch");
  ASSERT_TRUE(Sprite::registerKind("Mud Patch", nullptr));  // taken back: nothing makes it
  EXPECT_EQ(Sprite::Create("Mud Patch"), nullptr);
  testing::internal::GetCapturedStdout();
}

// ---- Object file ----

TEST_F(SpriteTest, StarterWorldSceneryRoundTripsThroughLoadAllAndSaveAll) {
  // The starter world's records of the kinds the world makes itself (the others are made once
  // their types register: tests/creatures/object_kinds_test.cpp reads the whole file).
  const auto starter = loadObjectFile((testsupport::DataFolder() / "map" / "objects.obj").string());
  ASSERT_TRUE(starter);
  std::vector<ObjectRecord> scenery;
  std::copy_if(starter->begin(), starter->end(), std::back_inserter(scenery),
               [](const ObjectRecord& r) { return madeByTheWorld(r.kind); });
  ASSERT_GT(scenery.size(), 20u);
  ASSERT_TRUE(saveObjectFile("map/objects.obj", scenery));
  const std::string before = fileBytes("map/objects.obj");
  const auto records = loadObjectFile("map/objects.obj");
  ASSERT_TRUE(records);

  const int entitiesBefore = static_cast<int>(TEntity::entity_list.size());
  testing::internal::CaptureStdout();
  Sprite::loadAll();
  const std::vector<std::string> lines = splitLines(testing::internal::GetCapturedStdout());
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(), "Loading Objects");
  EXPECT_EQ(lines[1], "Current Entity Count: " + std::to_string(entitiesBefore));
  // One engine sprite for every object.
  EXPECT_EQ(lines.back(),
            "Current Entity Count: " + std::to_string(entitiesBefore + int(records->size())));
  EXPECT_TRUE(std::find(lines.begin(), lines.end(), (*records)[0].parameters) != lines.end());

  const auto objects = Sprite::sprites.items();
  ASSERT_EQ(objects.size(), records->size());
  for (std::size_t k = 0; k < objects.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(objects[k]->kind, (*records)[k].kind);
    EXPECT_EQ(objects[k]->startX, (*records)[k].startX);
    EXPECT_EQ(objects[k]->x, (*records)[k].startX);  // reset moved it to its start
    EXPECT_EQ(objects[k]->y, (*records)[k].startY);
  }

  // Every object keeps its record: the file comes back byte for byte.
  std::filesystem::remove("map/objects.obj");
  testing::internal::CaptureStdout();
  Sprite::saveAll();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(fileBytes("map/objects.obj"), before);
}

TEST_F(SpriteTest, LoadAllSkipsAnUnknownKindAndReadsTheRecordsAfterIt) {
  ASSERT_TRUE(saveObjectFile("map/objects.obj",
                             {{"Medium Scenery", 256, 100.5f, "TEXTURE=MedScenery,NAME=,FRAME=3"},
                              {"Small Static Scenery", 1, 2, "TEXTURE=Nothing,NAME=,FRAME=1"},
                              {"Wall Torch", 512, 64, "FACING=Left,NAME=Hall"}}));
  testing::internal::CaptureStdout();
  Sprite::loadAll();
  const std::vector<std::string> lines = splitLines(testing::internal::GetCapturedStdout());
  const auto at = std::find(lines.begin(), lines.end(), "Small Static Scenery");
  ASSERT_NE(at, lines.end());
  ASSERT_NE(std::next(at), lines.end());
  EXPECT_EQ(*std::next(at), "kind of sprite not found!");

  const auto objects = Sprite::sprites.items();
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]->kind, "Medium Scenery");
  EXPECT_EQ(objects[0]->f, 3);
  EXPECT_EQ(objects[0]->y, 100.5f);
  EXPECT_EQ(objects[1]->kind, "Wall Torch");
  EXPECT_EQ(objects[1]->facing, 3);
  EXPECT_EQ(objects[1]->name, "Hall");
  EXPECT_EQ(objects[1]->x, 512);

  // Saved again: the two objects, their coordinates as text with nine digits.
  testing::internal::CaptureStdout();
  Sprite::saveAll();
  testing::internal::GetCapturedStdout();
  const auto saved = loadObjectFile("map/objects.obj");
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->size(), 2u);
  EXPECT_EQ((*saved)[0].parameters, "TEXTURE=MedScenery,NAME=,FRAME=3");
  EXPECT_EQ((*saved)[1].parameters, "FACING=Left,NAME=Hall,TEXTURE=SmallInteractiveScenery");
  EXPECT_NE(fileBytes("map/objects.obj").find("256.000000\r"), std::string::npos);
}

TEST_F(SpriteTest, SaveAllWritesOnlyStoredObjectsAndLoadAllCarriesOnWithoutAFile) {
  testing::internal::CaptureStdout();
  Sprite::loadAll();  // no file: a console line, no objects
  const std::vector<std::string> lines = splitLines(testing::internal::GetCapturedStdout());
  EXPECT_EQ(lines.front(), "Loading Objects");
  EXPECT_EQ(lines.back().rfind("Current Entity Count: ", 0), 0u);
  EXPECT_EQ(Sprite::sprites.count(), 0);

  testing::internal::CaptureStdout();
  auto kept = Sprite::Create("Medium Scenery");
  auto passing = Sprite::New();  // store 0, like a player or a spark
  passing->kind = "Spark";
  Sprite::saveAll();
  testing::internal::GetCapturedStdout();
  const auto saved = loadObjectFile("map/objects.obj");
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->size(), 1u);
  EXPECT_EQ((*saved)[0].kind, "Medium Scenery");

  // An empty world is a file of 4 bytes.
  Sprite::sprites.clear();
  testing::internal::CaptureStdout();
  Sprite::saveAll();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(std::filesystem::file_size("map/objects.obj"), 4u);
}

// ---- Depth order and the list ----

TEST_F(SpriteTest, CompareNeverAnswersZero) {
  auto a = Sprite::New(), b = Sprite::New();
  struct Case {
    float ay, az, by, bz;
    int expected;  // a.Compare(b)
  };
  const std::vector<Case> cases = {
      {10, 0, 20, 0, -1}, {20, 0, 10, 0, 1}, {10, 5, 15, 0, -1},  // equal y + z: -1
      {10, 0, 10, 0, -1}, {0, 3, 2, 0, 1},   {-5, 0, -4, 0, -1},
  };
  for (const Case& c : cases) {
    a->y = c.ay, a->z = c.az, b->y = c.by, b->z = c.bz;
    EXPECT_EQ(a->Compare(*b), c.expected) << c.ay << "+" << c.az << " vs " << c.by << "+" << c.bz;
    EXPECT_NE(b->Compare(*a), 0);
  }
  EXPECT_EQ(a->Compare(*a), -1);
}

TEST_F(SpriteTest, UpdateAllSortsByDepthKeepingTheOrderOfEqualDepths) {
  const float keys[] = {5, 1, 5, 3, 1, 5, 0.5f, 3};
  std::vector<int> updated;
  for (int k = 0; k < 8; ++k) {
    auto p = Sprite::New<Probe>();
    p->i = k;
    p->y = keys[k] - (k % 2);  // y + z is the key
    p->z = float(k % 2);
    p->log = &updated;
  }
  Sprite::updateAll();
  EXPECT_EQ(updated, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(order(), (std::vector<int>{6, 1, 4, 3, 7, 0, 2, 5}));
  // Sorting again changes nothing.
  Sprite::updateAll();
  EXPECT_EQ(order(), (std::vector<int>{6, 1, 4, 3, 7, 0, 2, 5}));
}

TEST_F(SpriteTest, WalksSurviveRemovalAndAdditionAndSkipDeadObjects) {
  std::vector<int> updated;
  std::vector<std::shared_ptr<Probe>> probes;
  for (int k = 0; k < 5; ++k) {
    auto p = Sprite::New<Probe>();
    p->i = k;
    p->y = float(k);
    p->log = &updated;
    probes.push_back(p);
  }
  probes[1]->removeOnUpdate = probes[1].get();  // removes itself
  probes[2]->removeOnUpdate = probes[3].get();  // removes the next one before it is reached
  probes[2]->appendOnUpdate = true;             // a new object is reached by the same walk
  probes[4]->dead = 1;
  Sprite::updateAll();
  EXPECT_EQ(updated, (std::vector<int>{0, 1, 2, 99}));
  EXPECT_EQ(Sprite::sprites.count(), 4);  // 0, 2, 4 (dead, kept) and 99
  EXPECT_FALSE(probes[1]->link.linked());
  EXPECT_FALSE(probes[3]->link.linked());
  EXPECT_TRUE(probes[2]->link.linked());

  // Removal is by identity: an object at the same depth as another is never taken for it.
  probes[0]->y = probes[2]->y = 7;
  probes[2]->removeOnUpdate = nullptr;
  EXPECT_TRUE(Sprite::sprites.remove(*probes[2]));
  EXPECT_FALSE(Sprite::sprites.remove(*probes[2]));
  EXPECT_TRUE(probes[0]->link.linked());
  EXPECT_EQ(Sprite::sprites.count(), 3);
}

TEST_F(SpriteTest, ResetAllDropsKilledObjectsAndFreesTheirEntities) {
  testing::internal::CaptureStdout();
  std::vector<std::shared_ptr<Probe>> probes;
  for (int k = 0; k < 6; ++k) {
    auto p = Sprite::New<Probe>();
    p->i = k;
    p->setGraphic("Probe", 16, 16, 1, 3, 1);
    p->startX = float(10 * k);
    p->x = 999;
    p->killOnReset = k == 1 || k == 4;
    probes.push_back(p);
  }
  probes[3]->dead = 1;  // dead objects are reset too
  const auto killedEntity = probes[1]->ent;
  ASSERT_TRUE(inEntityList(killedEntity));
  testing::internal::GetCapturedStdout();

  testing::internal::CaptureStdout();
  Sprite::resetAll();
  const std::vector<std::string> lines = splitLines(testing::internal::GetCapturedStdout());
  EXPECT_EQ(lines, (std::vector<std::string>{"Removing 2 dead objects."}));

  EXPECT_EQ(order(), (std::vector<int>{0, 2, 3, 5}));
  for (const auto& p : probes) EXPECT_EQ(p->resets, 1) << p->i;
  EXPECT_EQ(probes[3]->dead, 0);
  EXPECT_EQ(probes[5]->x, 50);
  EXPECT_EQ(probes[1]->ent, nullptr);
  EXPECT_FALSE(inEntityList(killedEntity));
  EXPECT_TRUE(inEntityList(probes[2]->ent));
  // The objects that stay keep working links.
  EXPECT_TRUE(Sprite::sprites.remove(*probes[3]));
  EXPECT_EQ(order(), (std::vector<int>{0, 2, 5}));
}

// ---- Conversions and queries ----

TEST_F(SpriteTest, ConversionsFollowTheRoomFormulas) {
  struct Room {
    int wX, wY;
  };
  for (const Room room : {Room{50, 50}, Room{0, 0}, Room{3, 7}, Room{99, 1}}) {
    World::wX = room.wX;
    World::wY = room.wY;
    for (const float p : {0.0f, 8.0f, 100.0f, 1000.5f, 25600.0f, 25856.0f, -40.0f}) {
      SCOPED_TRACE(testing::Message() << "room " << room.wX << "," << room.wY << " p " << p);
      const double wx = room.wX, wy = room.wY;
      EXPECT_NEAR(Sprite::x2DTo3D(p), p / 16.0 - wx * 32, 1e-3);
      EXPECT_NEAR(Sprite::y2DTo3D(p), (33.2 - (p / 16.0 - wy * 32)) * 1.3, 2e-3);
      EXPECT_NEAR(Sprite::x3DTo2D(p / 64), (p / 64.0 + wx * 32) * 16, 0.05);
      EXPECT_NEAR(Sprite::y3DTo2D(p / 64), (32 - p / 64.0 / 1.3 + wy * 32) * 16, 0.05);
      EXPECT_EQ(Sprite::x2DToMap(p), int(std::trunc(p / 16.0 - (wx - 1) * 32)));
      EXPECT_EQ(Sprite::y2DToMap(p), int(std::trunc(p / 16.0 - (wy - 1) * 32)));
      // x comes back; y comes back 1.2 tiles (19.2 pixels) north.
      EXPECT_NEAR(Sprite::x3DTo2D(Sprite::x2DTo3D(p)), p, 0.02);
      EXPECT_NEAR(Sprite::y3DTo2D(Sprite::y2DTo3D(p)), p - 19.2, 0.02);
    }
    EXPECT_EQ(Sprite::xMapTo2D(0), float((room.wX - 1) * 512));
    EXPECT_EQ(Sprite::yMapTo2D(95), float((95 + (room.wY - 1) * 32) * 16));
  }
  // Map cells truncate toward zero, also below the local map's corner.
  World::wX = World::wY = 2;
  EXPECT_EQ(Sprite::x2DToMap(8), -31);  // 0.5 - 32 = -31.5
  EXPECT_EQ(Sprite::x2DToMap(520), 0);  // 32.5 - 32
  // The current room's corner is engine (0, 33.2 x 1.3).
  World::wX = World::wY = 50;
  EXPECT_NEAR(Sprite::x2DTo3D(25600), 0, 1e-4);
  EXPECT_NEAR(Sprite::y2DTo3D(25600), 43.16, 1e-3);
}

TEST_F(SpriteTest, ViewDistanceAndBearings) {
  World::wX = World::wY = 50;
  auto a = Sprite::New(), b = Sprite::New();
  struct View {
    float x, y;
    int inView;
  };
  // Rooms 49 to 51 both ways: world pixels 25088 to 26623.
  for (const View v : {View{25600, 25600, 1}, View{25088, 25600, 1}, View{25087, 25600, 0},
                       View{26623, 26623, 1}, View{26624, 25600, 0}, View{25600, 26624, 0},
                       View{25088, 25088, 1}, View{24000, 28000, 0}}) {
    a->x = v.x, a->y = v.y;
    EXPECT_EQ(a->isInView(), v.inView) << v.x << "," << v.y;
  }

  a->x = 100, a->y = 100, b->x = 103, b->y = 104;
  EXPECT_EQ(a->distance(*b), 5);
  b->x = 101, b->y = 101;
  EXPECT_EQ(a->distance(*b), 1);  // 1.41 truncated

  struct Bearing {
    float heading, bx, by, expected;
  };
  for (const Bearing c :
       {Bearing{0, 100, 150, 180}, Bearing{0, 50, 100, -90}, Bearing{0, 150, 100, 90},
        Bearing{0, 100, 50, 0}, Bearing{90, 100, 50, -90}, Bearing{270, 100, 50, 90},
        Bearing{-90, 100, 150, -90}, Bearing{0, 150, 50, 45}, Bearing{720, 150, 100, 90},
        Bearing{180, 100, 50, -180}}) {
    a->a = c.heading, b->x = c.bx, b->y = c.by;
    EXPECT_NEAR(relativeAngle(*a, *b), c.expected, 1e-3)
        << c.heading << " to " << c.bx << "," << c.by;
  }
}

TEST_F(SpriteTest, DrawPlacesTheEntityOnTheGroundOfTheLocalMap) {
  testing::internal::CaptureStdout();
  World::wX = World::wY = 50;
  World::localmap.assign(97, std::vector<int>(97, 0));
  auto s = Sprite::New();
  s->setGraphic("Thing", 32, 64, 1, 3, 1);  // texHeight is what the height reads
  s->texHeight = 64;
  // Local cell (40, 50): the room east-south-east of the corner room (49, 49).
  s->x = float((49 * 32 + 40) * 16 + 5);
  s->y = float((49 * 32 + 50) * 16 + 9);
  ASSERT_EQ(Sprite::x2DToMap(s->x), 40);
  ASSERT_EQ(Sprite::y2DToMap(s->y), 50);
  struct Case {
    int ground, maxTileHeight;
    float vertical, yshift, expectedLevel;  // engine y = expectedLevel * 0.65 + yshift
  };
  for (const Case c :
       {Case{7, 99, 0, 0, 7 + 2.8f}, Case{2, 99, 0, 0, 4 + 2.8f}, Case{12, 9, 0, 0, 9 + 2.8f},
        Case{5, 99, 1.5f, -0.1f, 5 + 2.8f + 1.5f}, Case{1000, 99, 0, 0, 99 + 2.8f}}) {
    World::localmap[40][50] = c.ground;
    s->maxTileHeight = c.maxTileHeight;
    s->vertical = c.vertical;
    s->yshift = c.yshift;
    s->draw(0);
    EXPECT_NEAR(EntityY(s->ent), c.expectedLevel * 0.65f + c.yshift, 1e-4) << c.ground;
  }
  EXPECT_NEAR(EntityX(s->ent), Sprite::x2DTo3D(s->x), 1e-4);
  EXPECT_NEAR(EntityZ(s->ent), Sprite::y2DTo3D(s->y), 1e-3);
  EXPECT_EQ(s->ent->hide, 0);

  // Out of view: hidden, not moved. Killed: left alone.
  s->x += 3 * 512;
  s->draw(0);
  EXPECT_EQ(s->ent->hide, 1);
  s->x -= 3 * 512;
  s->kill = 1;
  s->draw(0);
  EXPECT_EQ(s->ent->hide, 1);
  testing::internal::GetCapturedStdout();
}

TEST_F(SpriteTest, SetGraphicWithTheNameInUseOnlyRescales) {
  testing::internal::CaptureStdout();
  auto s = Sprite::New();
  s->setGraphic("Thing", 32, 32, 4, 3, 1);
  const auto entity = s->ent;
  const auto texture = s->entTexture;
  EXPECT_EQ(s->frames, 4);
  EXPECT_EQ(Sprite::textureCount, 1);
  s->setGraphic("Thing", 64, 16, 9, 5, 1);
  EXPECT_EQ(s->frames, 4);
  EXPECT_FLOAT_EQ(s->xs, 2);
  EXPECT_FLOAT_EQ(s->ys, 0.5f);
  EXPECT_EQ(s->ent, entity);
  EXPECT_EQ(Sprite::textureCount, 1);

  // setTexture makes no entity; a second object of the same file shares the cache entry.
  auto t = Sprite::New();
  t->setTexture("Thing", 32, 32, 0, 3);
  EXPECT_EQ(t->ent, nullptr);
  EXPECT_EQ(t->frames, 4);  // the frame count remembered with the file
  EXPECT_EQ(Sprite::textureCount, 1);
  testing::internal::GetCapturedStdout();
}

TEST_F(SpriteTest, ConversionsAtRoomFifty) {
  World::wX = World::wY = 50;
  EXPECT_NEAR(Sprite::x2DTo3D(25856), 16, 1e-4);
  EXPECT_NEAR(Sprite::y2DTo3D(25856), 22.36, 1e-4);
  EXPECT_NEAR(Sprite::y3DTo2D(22.36f), 25836.8, 1e-2);
  EXPECT_EQ(Sprite::x2DToMap(25856), 48);
}

TEST_F(SpriteTest, ARecordIsSavedBackAsTheWriterGivesIt) {
  const std::string torch = "Wall Torch\r100\r200\rFACING=Left,NAME=Hall\r";
  {
    std::ofstream out("map/objects.obj", std::ios::binary);
    out << torch << std::string(4, '\0');
  }
  testing::internal::CaptureStdout();
  Sprite::loadAll();
  Sprite::saveAll();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(fileBytes("map/objects.obj"),
            "Wall Torch\r100.000000\r200.000000\rFACING=Left,NAME=Hall,"
            "TEXTURE=SmallInteractiveScenery\r" +
                std::string(4, '\0'));
}

TEST_F(SpriteTest, AStoredGraphicOtherThanTheKindsDefaultIsShownAndSavedBack) {
  ASSERT_TRUE(saveObjectFile(
      "map/objects.obj",
      {{"Large Scenery", 256, 256, "TEXTURE=Trees2,NAME=Old oak,FRAME=2"},
       {"Small Dest. Foliage", 300, 256, "NAME=,TEXTURE=SmallDestructibleScenery,FRAME=1"}}));
  const std::string before = fileBytes("map/objects.obj");
  testing::internal::CaptureStdout();
  Sprite::loadAll();
  const auto objects = Sprite::sprites.items();
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]->graphic, "Trees2");
  EXPECT_EQ(objects[0]->name, "Old oak");
  EXPECT_EQ(objects[0]->texWidth, 128);
  EXPECT_EQ(objects[1]->graphic, "SmallDestructibleScenery");
  Sprite::saveAll();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(fileBytes("map/objects.obj"), before);
}

namespace {

// A creature or spell effect standing at (x, y) with the heading a.
template <class T>
std::shared_ptr<T> placed(float x, float y, float heading = 0) {
  auto s = Sprite::New<T>();
  s->x = x;
  s->y = y;
  s->a = heading;
  return s;
}

}  // namespace

TEST_F(SpriteTest, NearestCreatureAheadByKindDistanceAndAngle) {
  using worldtest::FakeCreature;
  using worldtest::FakeSpell;
  World::wX = World::wY = 50;
  const float c = 50 * 512 + 256;
  gameMode = 0;
  auto looker = placed<FakeCreature>(c, c);  // heading 0: looking up (north)
  auto ahead = placed<FakeCreature>(c, c - 120);
  auto nearer = placed<FakeCreature>(c + 30, c - 100);
  EXPECT_EQ(looker->getNearestCreatureAhead(0, 500, 60), nearer);
  nearer->hp = 0;  // dead creatures are passed over
  EXPECT_EQ(looker->getNearestCreatureAhead(0, 500, 60), ahead);
  // Behind it: found only close by (within 96) and with a wide cone.
  ahead->y = c + 120;
  EXPECT_EQ(looker->getNearestCreatureAhead(1, 500, 60), nullptr);
  ahead->x = c + 15;  // 170 degrees off, 89 pixels away
  ahead->y = c + 88;
  EXPECT_EQ(looker->getNearestCreatureAhead(0, 500, 60), nullptr);
  EXPECT_EQ(looker->getNearestCreatureAhead(1, 500, 60), ahead);
  ahead->x = c;
  ahead->y = c + 90;  // straight behind lies on the wide cone's edge: not within it
  EXPECT_EQ(looker->getNearestCreatureAhead(1, 500, 60), nullptr);
  ahead->y = c - 170;  // past 160: never
  EXPECT_EQ(looker->getNearestCreatureAhead(1, 500, 180), nullptr);

  // Players are passed over in cooperation, found in a contest.
  ahead->y = c - 50;
  ahead->player = true;
  gameMode = 1;
  EXPECT_EQ(looker->getNearestCreatureAhead(0, 500, 60), nullptr);
  gameMode = 0;
  EXPECT_EQ(looker->getNearestCreatureAhead(0, 500, 60), ahead);

  // A spell of a player looks for monsters, never its owner; any other object looks for nothing.
  auto spell = placed<FakeSpell>(c, c + 10);
  spell->ownedBy = ahead.get();
  EXPECT_EQ(spell->getNearestCreatureAhead(0, 500, 60), looker);
  spell->ownedBy = looker.get();  // a monster's spell looks for players
  EXPECT_EQ(spell->getNearestCreatureAhead(0, 500, 60), ahead);
  auto rock = placed<Sprite>(c, c + 10);
  EXPECT_EQ(rock->getNearestCreatureAhead(1, 500, 180), nullptr);
  EXPECT_EQ(rock->getNearestPlayer(), nullptr);  // no creatures registered
}
