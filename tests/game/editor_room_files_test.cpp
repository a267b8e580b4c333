// The room file commands of the editor's file page, driven by real mouse and keyboard events
// through the frame loop and judged by the room, the files in map/ and what the requester shows:
// LOAD of a file that is no room leaves the room as it was, SAVE AS refuses a name that the file
// list would hide or show as another, and a save names every file it could not write.
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "editor/gui/list_box.h"
#include "platform/draw2d.h"
#include "platform/files.h"
#include "world/objects/object_file.h"
#include "world/rooms/tile_props.h"
#include "tests/game/editor_session.h"

namespace {

namespace fs = std::filesystem;

constexpr long long kOneLayerRoom = 1024 + 16396 + 4;  // header, one 32 x 32 layer, 4 spare bytes

class EditorRoomFiles : public EditorSession {};

// ---- LOAD of a file that is no room ----

// What LOAD could change: the layers and their cells, the game and active layer, the links, the
// environment, the mesh shown and the LAYER list's rows.
struct RoomState {
  std::vector<std::vector<int>> layers;  // per layer: w, h, tile set, then every cell's values
  int gPlane, aPlane, aboveX, aboveY, belowX, belowY, environment;
  const void* mesh;
  size_t layerRows;
  bool operator==(const RoomState&) const = default;
};

RoomState roomState() {
  RoomState s{{},
              currentRoom->gPlane,
              currentRoom->aPlane,
              currentRoom->worldAboveX,
              currentRoom->worldAboveY,
              currentRoom->worldBelowX,
              currentRoom->worldBelowY,
              currentRoom->environment,
              currentRoom->worldMesh.get(),
              Editor::layerBox->text.size()};
  for (const auto& layer : currentRoom->planes) {
    std::vector<int> values = {layer->w, layer->h, layer->tileset};
    for (int x = 0; x < layer->w; ++x)
      for (int y = 0; y < layer->h; ++y)
        values.insert(values.end(),
                      {layer->t(x, y), layer->th(x, y), layer->tf(x, y), layer->ts(x, y)});
    s.layers.push_back(std::move(values));
  }
  return s;
}

class EditorLoad : public EditorRoomFiles {
 protected:
  // Files of map/ that are no room, and one that is (two layers, links, the interior).
  void writeDataFiles() override {
    fs::copy_file(fs::path(GF_DATA_DIR) / OBJECT_FILE_PATH, OBJECT_FILE_PATH);  // the starter's
    ASSERT_TRUE(platform::SaveBank(*TileProps::Make(4096)->encode(), "map/0.tst"));
    ASSERT_TRUE(platform::SaveBank(*Map().encode(), "map/none.map"));

    const auto good = Map::Make();
    good->addPlane(40, 24, 2)->t(3, 5) = 77;
    good->worldAboveX = 12;
    good->worldBelowY = 34;
    good->environment = 1;
    const auto file = good->encode();
    ASSERT_TRUE(platform::SaveBank(*file, "map/good.map"));
    const auto& bytes = file->bytes();
    ASSERT_TRUE(platform::SaveBank(
        platform::TBank(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 1024 + 12 + 1000)),
        "map/cut.map"));
  }
};

TEST_F(EditorLoad, AFileThatIsNoRoomIsRefusedAndTheRoomStays) {
  clickButton(Editor::mainGUI, "FILE");
  frames(2);  // the room's mesh is built
  const RoomState before = roomState();
  ASSERT_EQ(before.layers.size(), 1u);
  ASSERT_NE(before.mesh, nullptr);

  struct Case {
    std::string name, reason;
  };
  const Case cases[] = {
      {"objects.obj", "it claims 1735549260 layers, more than its " +
                          std::to_string(fileSize("map/objects.obj")) + " bytes can hold"},
      {"0.tst", "it holds no layer"},
      {"none.map", "it holds no layer"},
      {"cut.map", "layer 1 of 2 claims 32 x 32 cells, more than the file holds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chooseFile(c.name);
    frames(10);
    clickButton(Editor::fileGUI, "LOAD");
    answer("Ok");
    ASSERT_EQ(requesterText(),
              "map/" + c.name + " was NOT loaded:\n" + c.reason + "; the room stays as it was");
    answer("Ok");
    EXPECT_EQ(GUI::activeGUI, Editor::fileGUI);
    frames(2);
    EXPECT_TRUE(roomState() == before) << "the room, its mesh and its links are as they were";
  }

  // A room loads as before.
  chooseFile("good.map");
  frames(10);
  clickButton(Editor::fileGUI, "LOAD");
  answer("Ok");
  EXPECT_EQ(GUI::activeGUI, Editor::mainGUI);
  ASSERT_EQ(currentRoom->planes.size(), 2u);
  EXPECT_EQ(currentRoom->planes[1]->w, 40);
  EXPECT_EQ(currentRoom->planes[1]->t(3, 5), 77);
  EXPECT_EQ(currentRoom->worldAboveX, 12);
  EXPECT_EQ(currentRoom->worldBelowY, 34);
  EXPECT_EQ(currentRoom->environment, 1);
  EXPECT_EQ(Editor::layerBox->text.size(), 2u);
}

// ---- SAVE AS with a name that the file list would hide or show as another ----

TEST_F(EditorRoomFiles, SaveAsRefusesANameTheListWouldHideOrShowAsAnother) {
  clickButton(Editor::mainGUI, "FILE");
  const std::string temporary =
      "it has the form of a save's temporary file, which the next start removes";
  const std::string control = "it holds a control character";
  struct Case {
    std::string name, shown, reason;
  };
  // Every name is typed through SDL text events, its control character too: the text entry takes
  // every character but Enter, Backspace and the arrows' echoes.
  const Case cases[] = {
      {"keep.map.tmp99999-0", "keep.map.tmp99999-0", temporary},
      {"x50y50.map.tmp1-2", "x50y50.map.tmp1-2", temporary},
      {"0.tst.tmp5-1", "0.tst.tmp5-1", temporary},
      {"line\nbreak.map", "line\\nbreak.map", control},
      {"tab\t.map", "tab\\t.map", control},
      {"one\x01.map", "one\\x01.map", control},
      {"del\x7f.map", "del\\x7f.map", control},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    typeFileName(c.name);
    frames(10);
    clickButton(Editor::fileGUI, "SAVE AS");
    answer("Ok");
    ASSERT_EQ(requesterText(), "[" + c.shown + "] is no file name inside map/\n" + c.reason);
    answer("Ok");
    EXPECT_EQ(GUI::activeGUI, Editor::fileGUI);
  }
  EXPECT_EQ(platform::ReadDir("map"), std::vector<std::string>{"template.map"})
      << "nothing is written";

  // A name that only looks like a temporary file's is saved and listed: one without the count,
  // and one whose target is no file the game saves into map/ (an author's dated copy).
  for (const std::string name : {"keep.map.tmp99999", "backup.tmp1999-01"}) {
    SCOPED_TRACE(name);
    if (GUI::activeGUI != Editor::fileGUI) clickButton(Editor::mainGUI, "FILE");
    typeFileName(name);
    frames(10);
    clickButton(Editor::fileGUI, "SAVE AS");
    answer("Ok");
    EXPECT_EQ(EditState::page, Editor::MAP_PAGE);
    EXPECT_EQ(fileSize("map/" + name), kOneLayerRoom);
    const auto& files = Editor::fileBox->text;
    EXPECT_NE(std::find(files.begin(), files.end(), name), files.end());
  }
}

// ---- A room save whose tile property files cannot be written ----

enum class RoomSave { CTRL_S, SAVE, SAVE_AS };

struct BlockedSave {
  const char* what;
  RoomSave save;
  std::vector<std::string> blocked;  // files with a folder in their place, "{room}" for the room
                                     // file
  std::string shown;                 // the requester's text, "{room}" for the room file's path
};

void PrintTo(const BlockedSave& c, std::ostream* os) { *os << c.what; }

class EditorBlockedSave : public EditorRoomFiles, public testing::WithParamInterface<BlockedSave> {
 protected:
  static std::string withRoom(std::string text, const std::string& room) {
    for (size_t at; (at = text.find("{room}")) != std::string::npos;) text.replace(at, 6, room);
    return text;
  }
};

TEST_P(EditorBlockedSave, TheRequesterNamesEveryFileNotSaved) {
  const BlockedSave& c = GetParam();
  const std::string room =
      "map/" + (c.save == RoomSave::SAVE_AS ? "mine.map" : Map::fileName(World::wX, World::wY));
  for (const std::string& path : c.blocked) fs::create_directory(withRoom(path, room));
  const bool roomBlocked = fs::is_directory(room);

  std::shared_ptr<GUI> page = Editor::mainGUI;
  if (c.save != RoomSave::CTRL_S) {
    clickButton(Editor::mainGUI, "FILE");
    page = Editor::fileGUI;
  }
  if (c.save == RoomSave::SAVE_AS) typeFileName("mine.map");
  frames(10);
  if (c.save == RoomSave::CTRL_S)
    chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_S);
  else
    clickButton(page, c.save == RoomSave::SAVE ? "SAVE" : "SAVE AS");
  answer("Ok");
  EXPECT_EQ(requesterText(), withRoom(c.shown, room));

  // The files not in the way are written.
  if (!roomBlocked) {
    EXPECT_EQ(fileSize(room), kOneLayerRoom);
  }
  for (int n = 0; n < 4; ++n) {
    const std::string file = "map/" + std::to_string(n) + ".tst";
    const bool inTheWay = std::find(c.blocked.begin(), c.blocked.end(), file) != c.blocked.end();
    EXPECT_EQ(fs::is_directory(file), inTheWay) << file;
    EXPECT_EQ(fs::is_regular_file(file), !inTheWay) << file;
  }

  // A room written goes on to the map page as a save does; otherwise the page stays.
  answer("Ok");
  EXPECT_EQ(GUI::activeGUI, roomBlocked ? page : Editor::mainGUI);
}

INSTANTIATE_TEST_SUITE_P(
    EditorRoomFiles, EditorBlockedSave,
    testing::Values(
        BlockedSave{"CtrlSWithAFolderInPlaceOfATileFile",
                    RoomSave::CTRL_S,
                    {"map/0.tst"},
                    "map/0.tst was NOT saved:\nIs a directory\n{room} was saved"},
        BlockedSave{
            "SaveAsWithFoldersInPlaceOfTwoTileFiles",
            RoomSave::SAVE_AS,
            {"map/1.tst", "map/3.tst"},
            "map/1.tst was NOT saved:\nIs a directory\nnor was map/3.tst\n{room} was saved"},
        BlockedSave{"SaveWithFoldersInPlaceOfEveryFile",
                    RoomSave::SAVE,
                    {"{room}", "map/0.tst", "map/1.tst", "map/2.tst", "map/3.tst"},
                    "{room} was NOT saved:\nIs a directory\nnor were map/0.tst, map/1.tst, "
                    "map/2.tst and map/3.tst"}),
    [](const testing::TestParamInfo<BlockedSave>& param) { return std::string(param.param.what); });

}  // namespace
