// Room streaming: loading the vicinity on loader threads, deferred builds, shifting, showing and
// hiding the rooms around the current one.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "platform/console.h"
#include "platform/thread.h"
#include "tests/world/streaming_support.h"
#include "tests/world/world_test_support.h"

namespace {

// A fixture whose helpers write room files, count console lines by prefix, and run numbered
// frames.
class Streaming : public worldtest::WorkFolder {
 protected:
  // The template (height 4) and room files for the rooms listed, each with its own height.
  void writeWorld(std::initializer_list<std::pair<int, int>> rooms) {
    // The template has height 4, and the listed rooms get heights 5, 6, 7… in list order. So the
    // first room written, (50, 50), reads back th == 5.
    ASSERT_TRUE(worldtest::writeRoom(*worldtest::roomOf(4), "map/template.map"));
    int height = 5;
    for (const auto& [x, y] : rooms)
      ASSERT_TRUE(worldtest::writeRoom(*worldtest::roomOf(height++), worldtest::roomPath(x, y)));
  }

  static int count(const std::vector<std::string>& lines, const std::string& prefix) {
    // rfind(prefix, 0) looks only at position 0, so this is a starts-with test.
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }
  // The frame (1-based, 0 before the first update) in which each "Elapsed build:" line came.
  static std::vector<int> buildFrames(const std::vector<std::string>& lines) {
    std::vector<int> frames;
    int frame = 0;
    for (const auto& l : lines) {
      // substr(6) skips "frame " so stoi reads the number runFrames printed. Build lines that come
      // before any marker count as frame 0.
      if (l.rfind("frame ", 0) == 0) frame = std::stoi(l.substr(6));
      if (l.rfind("Elapsed build: ", 0) == 0) frames.push_back(frame);
    }
    return frames;
  }
  static void runFrames(World& w, int first, int last) {
    for (int f = first; f <= last; ++f) {
      // The marker is printed before each update, so any build line that update prints is credited
      // to frame f.
      platform::Print("frame " + std::to_string(f));
      w.update();
    }
  }
  static bool shown(const std::shared_ptr<Map>& room) {
    // A room that is not yet built has a null worldMesh and counts as not shown.
    return room && room->worldMesh && !room->worldMesh->Hidden();
  }
};

}  // namespace

TEST_F(Streaming, StartAtRoom50BuildsTheCurrentRoomAtOnceAndTheNeighboursOneAFrame) {
  writeWorld({{50, 50}, {51, 50}, {50, 49}});
  platform::ConsoleCapture console;
  auto w = worldtest::bareWorld(50, 50);
  w->loadVicinity(3);
  // All loads are finished before any frame runs, so the build schedule below depends only on the
  // frame count.
  w->waitAllThreads();
  runFrames(*w, 1, 14);
  const auto lines = console.lines();

  EXPECT_EQ(count(lines, "redrawn!"), 1);
  EXPECT_EQ(count(lines, "Load only: "), 9);
  for (const auto& l : lines)
    if (l.rfind("Load only: ", 0) == 0) {
      EXPECT_EQ(l.substr(l.size() - 3), "ms.") << l;
    }
  // The current room is built at once inside loadVicinity (frame 0). The other eight are built one
  // per frame from frame 4, with none in frame 8.
  EXPECT_EQ(buildFrames(lines), (std::vector<int>{0, 4, 5, 6, 7, 9, 10, 11, 12}));

  // 49 rooms loaded, 9 built; the current room is (50, 50) and stands at the origin.
  int loaded = 0, built = 0;
  // Counts over the whole grid, not just the vicinity: 49 loaded against 9 built.
  for (int x = 0; x < World::GRID; ++x)
    for (int y = 0; y < World::GRID; ++y) {
      loaded += w->loaded(x, y);
      built += w->built(x, y);
    }
  EXPECT_EQ(loaded, 49);
  EXPECT_EQ(built, 9);
  ASSERT_EQ(currentRoom, w->mapAt(50, 50));
  EXPECT_EQ(currentRoom->exists, 1);
  EXPECT_EQ(currentRoom->activePlane()->th(3, 3), 5);
  EXPECT_EQ(w->mapAt(49, 50)->exists, 0);
  // A room with no file is filled from the template, so its height is 4 and exists stays 0.
  EXPECT_EQ(w->mapAt(49, 50)->activePlane()->th(3, 3), 4) << "the template stands in";
  EXPECT_FLOAT_EQ(currentRoom->worldMesh->EntityX(), 0);
  EXPECT_FLOAT_EQ(currentRoom->worldMesh->EntityZ(), 0);
  EXPECT_FLOAT_EQ(w->mapAt(51, 51)->worldMesh->EntityX(), 32);
  // Room (51, 51) is one east and one south of the current room: x = 1 × 32 = 32 and z = −1 × 32 ×
  // 1.3 = −41.6.
  EXPECT_FLOAT_EQ(w->mapAt(51, 51)->worldMesh->EntityZ(), -32 * 1.3f);

  // Play mode: rooms with a file shown, those without hidden; edit mode: all shown, half faded.
  EXPECT_TRUE(shown(w->mapAt(51, 50)));
  EXPECT_TRUE(shown(w->mapAt(50, 49)));
  EXPECT_FALSE(shown(w->mapAt(49, 50)));
  EditState::mode = EditState::MODE_EDIT;
  // The change of mode only takes effect in the next update.
  w->update();
  EXPECT_TRUE(shown(w->mapAt(49, 50)));
  EXPECT_FLOAT_EQ(w->mapAt(49, 50)->worldMesh->brush.alpha, 0.5f);
  EXPECT_FLOAT_EQ(w->mapAt(51, 50)->worldMesh->brush.alpha, 0.5f);
  EXPECT_FLOAT_EQ(currentRoom->worldMesh->brush.alpha, 1.0f);

  // Sea: the fog and the ground take the sea's colours.
  EXPECT_EQ(cam->fog_mode, 1);
  EXPECT_FLOAT_EQ(cam->fog_range_near, 25);
  EXPECT_FLOAT_EQ(cam->fog_range_far, 85);
}

TEST_F(Streaming, ShiftingEastAndBack) {
  writeWorld({{50, 50}});
  auto w = worldtest::bareWorld(50, 50);
  w->loadVicinity(3);
  runFrames(*w, 1, 13);

  platform::ConsoleCapture console;
  // Shifting east makes (51, 50) current. The old west column x = 49 is hidden, and the new east
  // column x = 52 is left unbuilt.
  ASSERT_TRUE(w->shift(World::EAST));
  EXPECT_EQ(World::wX, 51);
  EXPECT_EQ(currentRoom, w->mapAt(51, 50));
  for (int y = 49; y <= 51; ++y) {
    EXPECT_TRUE(w->mapAt(49, y)->worldMesh->Hidden()) << y;
    EXPECT_EQ(w->mapAt(52, y)->worldMesh, nullptr);
  }
  // The new column's builds are staggered: waits of 6, 9 and 12 for y = 49, 50 and 51.
  EXPECT_EQ(w->mapAt(52, 49)->wait, 6);
  EXPECT_EQ(w->mapAt(52, 50)->wait, 9);
  EXPECT_EQ(w->mapAt(52, 51)->wait, 12);
  // With vicinity 3 around x = 51, column 54 is loaded ahead but not built.
  EXPECT_EQ(w->loaded(54, 50), 1);
  EXPECT_EQ(w->built(54, 50), 0);
  // The old current room is now one step west, at currentX −1, and its mesh is moved to x = −32.
  EXPECT_EQ(w->mapAt(50, 50)->currentX, -1);
  EXPECT_FLOAT_EQ(w->mapAt(50, 50)->worldMesh->EntityX(), -32);
  EXPECT_EQ(count(console.lines(), "Elapsed build: "), 0)
      << "every room of the new three by three but x = 52 was built";
  EXPECT_EQ(count(console.lines(), "Load only: "), 0) << "x = 52 was loaded ahead";

  // Back at once: the pending rooms of x = 52 are built now, x = 49 is shown without a build.
  console.clear();
  // Shifting back before the stagger ends forces the three pending x = 52 builds to happen now,
  // and their waits drop to 0.
  ASSERT_TRUE(w->shift(World::WEST));
  EXPECT_EQ(count(console.lines(), "Elapsed build: "), 3);
  for (int y = 49; y <= 51; ++y) {
    EXPECT_TRUE(shown(w->mapAt(49, y)));
    EXPECT_NE(w->mapAt(52, y)->worldMesh, nullptr);
    EXPECT_EQ(w->mapAt(52, y)->wait, 0);
  }
}

TEST_F(Streaming, TheWorldsEdge) {
  writeWorld({});
  platform::ConsoleCapture console;
  auto w = worldtest::bareWorld(0, 0);
  w->loadVicinity(3);
  // At (0, 0) the loads are clipped to the grid. Load lines come only for 2 × 2 rooms, and loaded
  // rooms span x and y from 0 to 3, 4 × 4 = 16.
  EXPECT_EQ(count(console.lines(), "Load only: "), 4) << "the three by three clipped to 2 by 2";
  int loaded = 0;
  for (int x = 0; x < World::GRID; ++x)
    for (int y = 0; y < World::GRID; ++y) loaded += w->loaded(x, y);
  EXPECT_EQ(loaded, 16);
  // A shift off the grid returns false and leaves wX and wY unchanged.
  EXPECT_FALSE(w->shift(World::WEST));
  EXPECT_FALSE(w->shift(World::NORTH));
  EXPECT_EQ(World::wX, 0);
  EXPECT_EQ(World::wY, 0);
  runFrames(*w, 1, 13);
  EXPECT_EQ(w->lineOfSight(40, 40, 10, 40, 100, 0), 0);

  // wX and wY are set directly to the opposite corner and the vicinity is reloaded there; east and
  // south shifts must then fail.
  World::wX = 99;
  World::wY = 99;
  w->loadVicinity(3);
  EXPECT_FALSE(w->shift(World::EAST));
  EXPECT_FALSE(w->shift(World::SOUTH));
  EXPECT_EQ(World::wX, 99);
  EXPECT_EQ(World::wY, 99);
}

TEST_F(Streaming, TheEditorsLayerListIsRefreshedOnTheMainThread) {
  writeWorld({});
  auto room = worldtest::roomOf(4);
  room->addPlane(8, 8, 1);
  room->addPlane(8, 8, 2);
  ASSERT_TRUE(worldtest::writeRoom(*room, worldtest::roomPath(50, 50)));

  // The vector is static so the captureless lambda can record into it. clear() empties what an
  // earlier run left behind.
  static std::vector<std::pair<std::thread::id, int>> calls;
  calls.clear();
  EditState::resetLayerList = [](int n) { calls.emplace_back(std::this_thread::get_id(), n); };
  auto w = worldtest::bareWorld(50, 50);
  w->loadVicinity(3);
  // The callback runs once, during loadVicinity, on the test's own thread, with 3: the one layer
  // from roomOf plus the two added.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, std::this_thread::get_id());
  EXPECT_EQ(calls[0].second, 3);
  w->waitAllThreads();
  // Waiting for the loader threads adds no further call.
  EXPECT_EQ(calls.size(), 1u) << "only the current room's loader refreshes it";
}

TEST_F(Streaming, TopDownViewBuildsNothingUntilThe3DViewIsBack) {
  writeWorld({{50, 50}});
  // The editor in top-down view: the nine rooms around (50, 50) must stay unbuilt, with a positive
  // wait, for all fourteen frames.
  EditState::mode = EditState::MODE_EDIT;
  EditState::viewMode = EditState::VIEW_TOPDOWN;
  auto w = worldtest::bareWorld(50, 50);
  w->loadVicinity(3);
  runFrames(*w, 1, 14);
  for (int x = 49; x <= 51; ++x)
    for (int y = 49; y <= 51; ++y) {
      EXPECT_EQ(w->mapAt(x, y)->worldMesh, nullptr) << x << "," << y;
      EXPECT_GT(w->mapAt(x, y)->wait, 0);
    }
  EditState::viewMode = EditState::VIEW_3D;
  // One update back in the 3D view builds all nine pending rooms at once and places them, with
  // (51, 50) at x = 32.
  w->update();
  for (int x = 49; x <= 51; ++x)
    for (int y = 49; y <= 51; ++y) EXPECT_TRUE(shown(w->mapAt(x, y))) << x << "," << y;
  EXPECT_FLOAT_EQ(w->mapAt(51, 50)->worldMesh->EntityX(), 32);
}

TEST_F(Streaming, AnInteriorRoomDarkensFogAndGround) {
  ASSERT_TRUE(worldtest::writeRoom(*worldtest::roomOf(4), "map/template.map"));
  auto room = worldtest::roomOf(4);
  // An environment of 1 on the current room is expected to switch to fog mode 3 with range 28 to
  // 40 and a ground red of 0.
  room->environment = 1;
  ASSERT_TRUE(worldtest::writeRoom(*room, worldtest::roomPath(50, 50)));
  auto w = worldtest::bareWorld(50, 50);
  w->loadVicinity(1);
  EXPECT_EQ(cam->fog_mode, 3);
  EXPECT_FLOAT_EQ(cam->fog_range_near, 28);
  EXPECT_FLOAT_EQ(cam->fog_range_far, 40);
  EXPECT_FLOAT_EQ(w->groundPlane->mesh->brush.red, 0);
}

TEST_F(Streaming, NoTemplateAndNoRoomFileIsAFatalErrorNamingTheTemplate) {
  // The "threadsafe" style runs the death test in a freshly started child process, which suits
  // code that starts loader threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child must exit with code 1 and print text matching the template's path to stderr.
  EXPECT_EXIT(
      {
        auto w = worldtest::bareWorld(50, 50);
        w->loadVicinity(3);
      },
      ::testing::ExitedWithCode(1), "map/template.map");
}
