// The world's reset: a session's worth of world state (a world with its camera, ground plane and
// current room, the local grids and the path search, the pick cubes, tile properties, an undo step,
// world objects with their textures and particles, the choices of a match, the song cache and the
// text entry) is undone whole; nothing of it stays alive, and the next session builds, picks and
// counts entities as the first did. Under AddressSanitizer a leak or a double free shows as a
// failure.

#include "world/world_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/commands.h"
#include "engine/handles.h"
#include "world/edit_state.h"
#include "world/objects/particle.h"
#include "world/objects/sprite.h"
#include "world/path/tastar.h"
#include "world/program_state.h"
#include "world/rooms/edit_batch.h"
#include "world/rooms/map.h"
#include "world/rooms/tile_props.h"
#include "world/rooms/tplane.h"
#include "world/text/text_input.h"
#include "world/world.h"
#include "tests/world/streaming_support.h"
#include "tests/world/world_test_support.h"
#include "tests/support/fresh_state.h"

namespace {

class WorldReset : public worldtest::WorkFolder {
 protected:
  // What a session leaves that the test can see afterwards: weak links only, so that the reset
  // alone decides whether anything stays alive, and what the first session counted.
  struct Session {
    std::vector<std::weak_ptr<void>> alive;
    EntityPtr picked;
    int entities = 0;
  };

  // The three by three rooms around (50, 50) as the current world, the pick cubes of the current
  // room, a pick through cell (3, 4), an object with a graphic and a particle on it, an undo step,
  // the tile properties, a match chosen, a song cached and a word typed.
  Session play() {
    Session session;
    writeStandardSheets();
    auto w = worldtest::bareWorld(50, 50);
    for (int x = 49; x <= 51; ++x)
      for (int y = 49; y <= 51; ++y) w->mapAt(x, y) = worldtest::roomOf(4);
    const auto room = w->mapAt(50, 50);
    setCurrentRoom(room);
    w->generate3x3Map();
    World::aStar = Tastar::Create(16, World::LOCAL_CELLS, World::LOCAL_CELLS, &World::astarmap);
    room->generatePickArray();
    EditState::oldPick = Map::pickCube(0, 0);
    session.picked = LinePick(3.5f, 50, (32 - 4 + 0.5f) * 1.3f, 0, -100, 0);
    EXPECT_EQ(session.picked, Map::pickCube(3, 4));

    testing::internal::CaptureStdout();
    auto object = Sprite::New();
    object->setGraphic("Thing", 32, 32, 4, 3, 1);
    auto dust = Particle::make("Dust", 1, 50 * 512 + 256, 50 * 512 + 256, 0, 0, -1, object);
    testing::internal::GetCapturedStdout();
    EXPECT_GE(Sprite::textureCount, 1);

    EditBatch::undo.push_back(EditBatch::New());
    TileProps::createAll();
    World::MAX_PLAYERS = 3;
    World::numberOfPlayers = 2;
    World::chosenBuild = {1, 3};
    World::fov = 40;
    gameMode = 1;
    cameraTargetX = 300;
    viewZoom = targetZoom = 9;
    hudTrails[1].trailHp = 50;
    retina = 2;
    DW = 640;
    World::songs = {"theme.wav"};
    World::songCount = 1;
    TInput::apply(0, 0, 'a');

    session.entities = CountEntities();
    session.alive = {w,
                     room,
                     cam,
                     w->groundPlane,
                     Map::pickCube(0, 0),
                     object,
                     object->ent,
                     dust,
                     Sprite::tTextures[0],
                     EditBatch::undo[0],
                     TileProps::sets[0],
                     World::aStar};
    return session;
  }

  // Every list empty and every field as at launch.
  static void expectNothingOfASession() {
    EXPECT_EQ(world, nullptr);
    EXPECT_EQ(cam, nullptr);
    EXPECT_EQ(currentRoom, nullptr);
    EXPECT_EQ(World::wX, 0);
    EXPECT_EQ(World::sY, 0);
    EXPECT_TRUE(World::localmap.empty());
    EXPECT_TRUE(World::astarmap.empty());
    EXPECT_EQ(World::aStar, nullptr);
    EXPECT_TRUE(TPlane::planeList.empty());
    EXPECT_TRUE(Map::pickArray.empty());
    EXPECT_EQ(Map::pickW, 0);
    EXPECT_EQ(Map::generatedPickArray, 0);
    EXPECT_TRUE(EditState::oldPick.expired());
    for (const auto& set : TileProps::sets) EXPECT_EQ(set, nullptr);
    EXPECT_TRUE(EditBatch::undo.empty());
    EXPECT_TRUE(Sprite::sprites.items().empty());
    EXPECT_TRUE(Particle::particles.empty());
    EXPECT_TRUE(Sprite::textures.empty());
    EXPECT_TRUE(Sprite::tTextures.empty());
    EXPECT_EQ(Sprite::textureCount, 0);
    EXPECT_EQ(World::MAX_PLAYERS, 4);
    EXPECT_EQ(World::numberOfPlayers, 0);
    EXPECT_TRUE(World::chosenBuild.empty());
    EXPECT_FLOAT_EQ(World::fov, 35);
    EXPECT_EQ(gameMode, 0);
    EXPECT_FLOAT_EQ(cameraTargetX, kStartCameraTargetX);
    EXPECT_FLOAT_EQ(viewZoom, 4);
    EXPECT_FLOAT_EQ(targetZoom, 4);
    EXPECT_EQ(hudTrails[1].trailHp, 0);
    EXPECT_FLOAT_EQ(retina, 1);
    EXPECT_FLOAT_EQ(DW, 0);
    EXPECT_TRUE(World::songs.empty());
    EXPECT_EQ(World::songCount, 0);
    EXPECT_EQ(TInput::_text, "");
    EXPECT_EQ(TInput::cursor, 0);
    EXPECT_EQ(CountEntities(), 0);
  }
};

TEST_F(WorldReset, ForgetsTheWholeSessionAndTheNextSessionPicksAsTheFirst) {
  const Session first = play();
  ASSERT_FALSE(HasFailure());
  ASSERT_NE(first.picked, nullptr);

  resetWorldState();
  expectNothingOfASession();
  EXPECT_FALSE(AnyAlive(first.alive)) << "something the program keeps still holds the old session";

  // A new session of the same size: the pick cubes are made anew, not taken over freed, so the
  // same pick finds the new cube of the cell.
  const Session second = play();
  EXPECT_NE(second.picked, nullptr);
  EXPECT_EQ(second.entities, first.entities);
}

}  // namespace
