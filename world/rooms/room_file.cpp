// The room file: little-endian 32-bit integers, a 1024-byte header, then the layer records.
//
//   header   0 count, 4 gPlane, 8 worldAboveX, 12 worldAboveY, 16 worldBelowX, 20 worldBelowY,
//            24 environment, 28-1023 zero
//   layer    0 w, 4 h, 8 tileset, 12 cells: w x h records of 16 bytes, column by column, the cell
//            (x, y) at 12 + 16 (x h + y): top tile, height, front tile, side tile
//   end      4 zero bytes after the last layer

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/stream.h"
#include "platform/text.h"
#include "world/edit_state.h"
#include "world/objects/object_file.h"
#include "world/rooms/map.h"
#include "world/program_state.h"
#include "world/rooms/tile_props.h"

namespace {

constexpr int HEADER_FIELDS_END = 28;  // bytes of the header that hold fields
constexpr int LAYER_HEAD = 12;         // w, h, tileset
constexpr int CELL_BYTES = 16;
constexpr int TRAILER = 4;

// Tile set number of layers written with the older numbering (tiles on a sheet 16 tiles wide).
constexpr int OLD_TILESET = -1;

// The largest tile value a cell can mean: the largest sheet holds 4096 tiles, and a mirrored tile
// counts one sheet more. A file's values past it (either sign) read as 0, no tile.
constexpr int MOST_TILE = 2 * 4096 - 1;
// The highest a cell can stand, in levels; the editor paints 0 to 19. Higher values read as this,
// which keeps every face's texture row (tile + (drop - 1) x sheet side) far inside an int.
constexpr int MOST_HEIGHT = 1024;

int cellOr0(const IntGrid& grid, int x, int y) { return grid.contains(x, y) ? grid(x, y) : 0; }

// A top tile of the older numbering (frame on a sheet 16 tiles wide, 256 or more for a mirrored
// one) as a tile of tile set 0 (sheet 64 tiles wide, 4096 frames).
int renumberOldTile(int tile) {
  if (tile <= 0) return tile;
  const int oldFrame = tile % 256;
  const int perRow = 64;  // square root of tile set 0's 4096 frames
  int renumbered = (oldFrame / 16) * perRow + oldFrame % 16;
  if (tile >= 256) {
    renumbered += Plane::tilesForSet(0);
    platform::Print("OLD: " + std::to_string(tile) + " -> NEW: " + std::to_string(renumbered));
  }
  return renumbered;
}

}  // namespace

std::shared_ptr<platform::TBank> Map::encode() const {
  long long size = HEADERSIZE + TRAILER;
  for (const auto& layer : planes)
    size += LAYER_HEAD +
            static_cast<long long>(CELL_BYTES) * std::max(layer->w, 0) * std::max(layer->h, 0);
  if (size > INT_MAX) return nullptr;

  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(size));
  platform::ByteWriter out(bytes);
  out.WriteInt(static_cast<int>(planes.size()));
  out.WriteInt(gPlane);
  out.WriteInt(worldAboveX);
  out.WriteInt(worldAboveY);
  out.WriteInt(worldBelowX);
  out.WriteInt(worldBelowY);
  out.WriteInt(environment);
  bytes.resize(HEADERSIZE, 0);  // the rest of the header is 0, so equal rooms give equal files

  for (const auto& layer : planes) {
    const int w = std::max(layer->w, 0), h = std::max(layer->h, 0);
    out.WriteInt(w);
    out.WriteInt(h);
    out.WriteInt(layer->tileset);
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) {
        out.WriteInt(cellOr0(layer->t, x, y));
        out.WriteInt(cellOr0(layer->th, x, y));
        out.WriteInt(cellOr0(layer->tf, x, y));
        out.WriteInt(cellOr0(layer->ts, x, y));
      }
  }
  out.WriteInt(0);  // the trailer
  return std::make_shared<platform::TBank>(std::move(bytes));
}

std::string Map::fileNameFault(std::string_view name) {
  if (name.empty()) return "the name is empty";
  if (std::any_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) == 127;
      }))
    return "it holds a control character";
  if (name.find_first_of("/\\") != std::string_view::npos) return "it holds a / or a \\";
  if (name.find("..") != std::string_view::npos) return "it holds \"..\"";
  if (name.front() == '.') return "it starts with \".\"";
  if (isUnfinishedSaveName(name))
    return "it has the form of a save's temporary file, which the next start removes";
  return "";
}

bool Map::saveWorld(const std::string& name, std::vector<UnsavedFile>* unsaved) {
  const std::string path = "map/" + name;
  if (!isPlainFileName(name)) {
    platform::Print("ROOM: [" + name + "] is not a file name inside map/; nothing saved");
    if (unsaved) unsaved->push_back({path, "not a file name inside map/"});
    return false;
  }
  const auto file = encode();
  const std::vector<UnsavedFile> tileFiles = TileProps::saveAll();
  std::string why = "the room is too large for a file";
  const bool written = file && platform::SaveBank(*file, path, &why);
  if (!written) {
    platform::Print("Couldn't save for some reason!");
    platform::Print("ROOM: [" + path + "] could not be written (" + why +
                    "); the old file is kept");
    if (unsaved) unsaved->push_back({path, why});
  }
  if (unsaved) unsaved->insert(unsaved->end(), tileFiles.begin(), tileFiles.end());
  return written;
}

std::string Map::roomFileFault(const platform::TBank& file) {
  platform::ByteReader in(file.bytes());
  const std::string size = std::to_string(in.size());
  if (in.size() < HEADERSIZE)
    return "it is " + size + " bytes long, too short for a room's header of " +
           std::to_string(HEADERSIZE) + " bytes";
  const int count = in.ReadInt();
  if (count == 0) return "it holds no layer";
  if (count < 0) return "it claims " + std::to_string(count) + " layers";
  if (static_cast<size_t>(count) > (in.size() - HEADERSIZE) / LAYER_HEAD)
    return "it claims " + std::to_string(count) + " layers, more than its " + size +
           " bytes can hold";

  in.seek(HEADERSIZE);
  for (int i = 0; i < count; ++i) {
    const std::string which = "layer " + std::to_string(i + 1) + " of " + std::to_string(count);
    if (in.remaining() < LAYER_HEAD) return "it ends before " + which;
    const int w = in.ReadInt(), h = in.ReadInt();
    in.ReadInt();  // the tile set: the reader takes any
    const std::string cells = std::to_string(w) + " x " + std::to_string(h) + " cells";
    if (w < 0 || h < 0) return which + " claims " + cells;
    // w x h fits in 64 bits; compared by division so that nothing overflows.
    const long long held = static_cast<long long>(w) * h;
    if (held > static_cast<long long>(in.remaining() / CELL_BYTES))
      return which + " claims " + cells + ", more than the file holds";
    in.seek(in.position() + static_cast<size_t>(held) * CELL_BYTES);
  }
  if (in.remaining() > TRAILER)
    return "it holds " + std::to_string(in.remaining() - TRAILER) +
           " bytes more than its layers need";
  return "";
}

void Map::decode(const platform::TBank& file, bool refreshEditor) {
  platform::ByteReader in(file.bytes());
  planes.clear();
  gPlane = aPlane = 0;
  if (in.size() < HEADER_FIELDS_END) {
    platform::Print("ROOM: the room file is " + std::to_string(in.size()) +
                    " bytes, too short for its header; no layers read");
    if (refreshEditor && isCurrentRoom(this) && EditState::resetLayerList)
      EditState::resetLayerList(0);
    return;
  }

  const int count = in.ReadInt();
  const int game = in.ReadInt();
  worldAboveX = in.ReadInt();
  worldAboveY = in.ReadInt();
  worldBelowX = in.ReadInt();
  worldBelowY = in.ReadInt();
  environment = in.ReadInt();
  if (count < 0)
    platform::Print("ROOM: the room file holds " + std::to_string(count) + " layers; none read");

  // A file that ends inside the header leaves the reader at its end: the first layer is missing.
  in.seek(HEADERSIZE);
  for (int i = 0; i < count; ++i) {
    const std::string which = "layer " + std::to_string(i + 1) + " of " + std::to_string(count);
    if (in.remaining() < LAYER_HEAD) {
      platform::Print("ROOM: the room file ends before " + which + "; keeping " +
                      std::to_string(i) + " layers");
      break;
    }
    int w = in.ReadInt(), h = in.ReadInt();
    int tileset = in.ReadInt();
    // w x h fits in 64 bits; the cell bytes are compared by division so that nothing overflows.
    const long long cells = static_cast<long long>(w) * h;
    if (w < 0 || h < 0 || cells > static_cast<long long>(in.remaining() / CELL_BYTES)) {
      platform::Print("ROOM: " + which + " claims " + std::to_string(w) + " x " +
                      std::to_string(h) + " cells, which the room file does not hold; keeping " +
                      std::to_string(i) + " layers");
      break;
    }
    // A layer with no cells but a huge other side would pass the size check and then cost
    // billions of empty passes in every loop over its columns or rows.
    if ((w == 0) != (h == 0)) {
      platform::Print("ROOM: " + which + " claims " + std::to_string(w) + " x " +
                      std::to_string(h) + " cells; reading it as an empty layer");
      w = h = 0;
    }
    const bool oldNumbering = tileset == OLD_TILESET;
    if (oldNumbering) {
      tileset = 0;
    } else if (tileset < 0 || tileset > 3) {
      platform::Print("ROOM: " + which + " has tile set " + std::to_string(tileset) +
                      "; using tile set 0");
      tileset = 0;
    }

    auto layer = addPlane(w, h, tileset);
    int outside = 0;  // tile values and heights past what a room can mean
    const auto tile = [&outside](int value) {
      if (value >= -MOST_TILE && value <= MOST_TILE) return value;
      ++outside;
      return 0;
    };
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) {
        const int top = tile(in.ReadInt());
        layer->t(x, y) = oldNumbering ? renumberOldTile(top) : top;
        const int height = in.ReadInt();
        if (height > MOST_HEIGHT) ++outside;
        layer->th(x, y) = std::clamp(height, 1, MOST_HEIGHT);
        layer->tf(x, y) = tile(in.ReadInt());
        layer->ts(x, y) = tile(in.ReadInt());
      }
    if (outside > 0)
      platform::Print("ROOM: " + which + " holds " + std::to_string(outside) +
                      " tile values or heights out of range; tiles read as 0, heights as " +
                      std::to_string(MOST_HEIGHT));
  }

  const int layers = static_cast<int>(planes.size());
  gPlane = layers > 0 ? std::clamp(game, 0, layers - 1) : 0;
  if (layers > 0 && gPlane != game)
    platform::Print("ROOM: the game layer " + std::to_string(game) + " is not among the " +
                    std::to_string(layers) + " layers; using layer " + std::to_string(gPlane));
  aPlane = gPlane;
  if (refreshEditor && isCurrentRoom(this) && EditState::resetLayerList)
    EditState::resetLayerList(layers);
}

std::string Map::fileName(int x, int y) {
  std::string name = "x";
  name.append(std::to_string(x)).append("y").append(std::to_string(y)).append(".map");
  return name;
}

bool Map::isSavedFileName(std::string_view name) {
  const std::string_view objectFile = OBJECT_FILE_PATH;
  return name.ends_with(".map") || name.ends_with(".tst") ||
         name == objectFile.substr(objectFile.rfind('/') + 1);
}

bool Map::isUnfinishedSaveName(std::string_view name) {
  return platform::IsSaveTemp(name, isSavedFileName);
}

void Map::removeUnfinishedSaves() {
  if (const int removed = platform::RemoveStaleSaveTemps("map", isSavedFileName))
    platform::Print("ROOM: removed " + platform::Counted(removed, "temporary file") +
                    " of unfinished saves from map/");
}

std::vector<std::string> Map::folderNames() {
  auto names = platform::ReadDir("map");
  std::erase_if(names, [](const std::string& name) { return isUnfinishedSaveName(name); });
  return names;
}

bool Map::loadFile(const std::string& name, std::string* reason) {
  const auto refuse = [reason](const std::string& why) {
    if (reason) *reason = why;
    return false;
  };
  if (!isPlainFileName(name)) {
    platform::Print("ROOM: [" + name + "] is not a file name inside map/; nothing loaded");
    return refuse("not a file name inside map/");
  }
  auto file = platform::LoadBank("map/" + name);
  if (!file) {
    platform::Print("ROOM: [map/" + name + "] could not be read; the room is left as it was");
    return refuse("it could not be read");
  }
  if (const std::string fault = roomFileFault(*file); !fault.empty()) {
    platform::Print("ROOM: [map/" + name + "] is no room: " + fault +
                    "; the room is left as it was");
    return refuse(fault);
  }
  bank = std::move(file);
  loadWorld(0);
  return true;
}

int Map::loadWorld(int /*flag*/) {
  wait = 0;
  if (!bank) return 0;
  decode(*bank);
  bank = nullptr;
  return 0;
}

void Map::decodeBank() {
  wait = 0;
  if (!bank) return;
  decode(*bank, false);
  bank = nullptr;
}

void Map::refreshEditorLayerList() const {
  if (EditState::resetLayerList) EditState::resetLayerList(static_cast<int>(planes.size()));
}
