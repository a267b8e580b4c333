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

#include "platform/console.h"
#include "platform/files.h"
#include "world/edit_state.h"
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

  auto file = std::make_shared<platform::TBank>(static_cast<int>(size));  // zeroed
  file->PokeInt(0, static_cast<int>(planes.size()));
  file->PokeInt(4, gPlane);
  file->PokeInt(8, worldAboveX);
  file->PokeInt(12, worldAboveY);
  file->PokeInt(16, worldBelowX);
  file->PokeInt(20, worldBelowY);
  file->PokeInt(24, environment);

  int offset = HEADERSIZE;
  for (const auto& layer : planes) {
    const int w = std::max(layer->w, 0), h = std::max(layer->h, 0);
    file->PokeInt(offset, w);
    file->PokeInt(offset + 4, h);
    file->PokeInt(offset + 8, layer->tileset);
    offset += LAYER_HEAD;
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) {
        file->PokeInt(offset, cellOr0(layer->t, x, y));
        file->PokeInt(offset + 4, cellOr0(layer->th, x, y));
        file->PokeInt(offset + 8, cellOr0(layer->tf, x, y));
        file->PokeInt(offset + 12, cellOr0(layer->ts, x, y));
        offset += CELL_BYTES;
      }
  }
  return file;
}

bool Map::saveWorld(const std::string& name) {
  const auto file = encode();
  TileProps::saveAll();
  if (!file || !platform::SaveBank(*file, "map/" + name)) {
    platform::Print("Couldn't save for some reason!");
    return false;
  }
  return true;
}

void Map::decode(const platform::TBank& file, bool refreshEditor) {
  const long long size = file.Size();
  planes.clear();
  gPlane = aPlane = 0;
  if (size < HEADER_FIELDS_END) {
    platform::Print("ROOM: the room file is " + std::to_string(size) +
                    " bytes, too short for its header; no layers read");
    if (refreshEditor && isCurrentRoom(this) && EditState::resetLayerList)
      EditState::resetLayerList(0);
    return;
  }

  const int count = file.PeekInt(0);
  const int game = file.PeekInt(4);
  worldAboveX = file.PeekInt(8);
  worldAboveY = file.PeekInt(12);
  worldBelowX = file.PeekInt(16);
  worldBelowY = file.PeekInt(20);
  environment = file.PeekInt(24);
  if (count < 0)
    platform::Print("ROOM: the room file holds " + std::to_string(count) + " layers; none read");

  long long offset = HEADERSIZE;
  for (int i = 0; i < count; ++i) {
    const std::string which = "layer " + std::to_string(i + 1) + " of " + std::to_string(count);
    if (offset + LAYER_HEAD > size) {
      platform::Print("ROOM: the room file ends before " + which + "; keeping " +
                      std::to_string(i) + " layers");
      break;
    }
    const int at = static_cast<int>(offset);
    int w = file.PeekInt(at), h = file.PeekInt(at + 4);
    int tileset = file.PeekInt(at + 8);
    // w x h fits in 64 bits; the cell bytes are compared by division so that nothing overflows.
    const long long cells = static_cast<long long>(w) * h;
    if (w < 0 || h < 0 || cells > (size - offset - LAYER_HEAD) / CELL_BYTES) {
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
    int cell = at + LAYER_HEAD;
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) {
        const int top = file.PeekInt(cell);
        layer->t(x, y) = oldNumbering ? renumberOldTile(top) : top;
        layer->th(x, y) = std::max(file.PeekInt(cell + 4), 1);
        layer->tf(x, y) = file.PeekInt(cell + 8);
        layer->ts(x, y) = file.PeekInt(cell + 12);
        cell += CELL_BYTES;
      }
    offset = cell;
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
  return "x" + std::to_string(x) + "y" + std::to_string(y) + ".map";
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
