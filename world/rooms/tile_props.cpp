/*
 * Keeps one tile property table per tile set, four in all: two ints per tile (p and a) and one
 * byte per page of tiles (autoPages). createAll sizes each table from its sheet's pixel width and
 * fills it from the set's .tst file, and saveAll writes the tables back. The file holds the tile
 * pairs, then a page count byte, then that many page bytes. The lookups below choose the table by
 * a layer's tile set, read any tile or page outside it as 0, and ignore writes to one.
 */
#include "world/rooms/tile_props.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/console.h"
#include "platform/pixmap.h"
#include "platform/stream.h"
#include "world/edit_state.h"
#include "world/rooms/map.h"
#include "world/rooms/plane.h"
#include "world/program_state.h"

// Indexed by tile set number 0 to 3; an entry stays null until createAll fills it.
std::array<std::shared_ptr<TileProps>, 4> TileProps::sets;

namespace {

std::string fileOfSet(int n) { return "map/" + std::to_string(n) + ".tst"; }
std::string sheetOfSet(int n) { return "gfx/tiles/tiles" + std::to_string(n + 1) + ".png"; }

bool inTable(const std::vector<int>& table, int index) {
  return index >= 0 && index < static_cast<int>(table.size());
}

}  // namespace

std::shared_ptr<TileProps> TileProps::Make(int tiles) {
  auto table = std::make_shared<TileProps>();
  tiles = std::max(tiles, 0);
  table->p.assign(static_cast<std::size_t>(tiles), 0);
  table->a.assign(static_cast<std::size_t>(tiles), 0);
  // Integer division: a last run of fewer than PAGE_TILES tiles gets no page entry.
  table->pages = tiles / PAGE_TILES;
  table->autoPages.assign(static_cast<std::size_t>(table->pages), 0);
  return table;
}

void TileProps::read(const platform::TBank& file) {
  platform::ByteReader in(file.bytes());
  const int tiles = tileCount();
  // k lives outside the loop because the page count is read only when every pair was present; any
  // pairs missing from a short file stay 0 from Make.
  int k = 0;
  for (; k < tiles && in.remaining() >= 8; ++k) {
    p[static_cast<std::size_t>(k)] = in.ReadInt();
    a[static_cast<std::size_t>(k)] = in.ReadInt();
  }
  // The page count follows the pairs only when the file held all of them.
  if (k < tiles || in.eof()) return;
  const int stored = in.ReadByte();
  const int available = static_cast<int>(autoPages.size());
  if (stored > available)
    platform::Print("TILES: the tile property file names " + std::to_string(stored) +
                    " pages, the sheet has " + std::to_string(available) + "; reading " +
                    std::to_string(available));
  // This can lower pages below the count Make set, and encode then writes only that many pages
  // back.
  pages = std::min(stored, available);
  for (int m = 0; m < pages && !in.eof(); ++m)
    autoPages[static_cast<std::size_t>(m)] = in.ReadByte();
}

std::shared_ptr<platform::TBank> TileProps::encode() const {
  std::vector<std::uint8_t> bytes;
  platform::ByteWriter out(bytes);
  // The output is 8 bytes per tile, one count byte and one byte per page, the layout read expects.
  for (int k = 0; k < tileCount(); ++k) {
    out.WriteInt(p[static_cast<std::size_t>(k)]);
    out.WriteInt(a[static_cast<std::size_t>(k)]);
  }
  out.WriteByte(pages);
  for (int m = 0; m < pages; ++m)
    out.WriteByte(inTable(autoPages, m) ? autoPages[static_cast<std::size_t>(m)] : 0);
  return std::make_shared<platform::TBank>(std::move(bytes));
}

int TileProps::sheetWidth(int n) {
  // The sheet's decoded picture is shared with the tile textures and images, which start-up has
  // made by now: no second decode for the width.
  const auto sheet = platform::SharedPixmap(sheetOfSet(n));
  if (!sheet) platform::Print("PIXMAP: [" + sheetOfSet(n) + "] could not be read");
  // 0 when the sheet can't be read; createAll then ends up with an empty table.
  return sheet ? sheet->width() : 0;
}

void TileProps::createAll() {
  for (int n = 0; n < 4; ++n) {
    auto table = Make(tilesForWidth(sheetWidth(n)));
    sets[static_cast<std::size_t>(n)] = table;
    // An empty table stays in sets, so lookups through it return 0 rather than reaching a null
    // entry; a missing .tst file leaves the new table all zeros.
    if (table->tileCount() == 0) {
      platform::Print("TILES: [" + sheetOfSet(n) + "] did not load, [" + fileOfSet(n) +
                      "] not read");
      continue;
    }
    if (const auto file = platform::LoadBank(fileOfSet(n))) table->read(*file);
  }
}

std::vector<UnsavedFile> TileProps::saveAll() {
  std::vector<UnsavedFile> unsaved;
  for (int n = 0; n < 4; ++n) {
    const auto& table = sets[static_cast<std::size_t>(n)];
    const int tiles = tilesForWidth(sheetWidth(n));
    // The tile count is taken again from the current sheet, so a table whose size no longer
    // matches its sheet is not written. Skipped sets are only printed, not added to the returned
    // list, which holds failed writes alone.
    if (!table || tiles == 0 || table->tileCount() != tiles) {
      platform::Print("TILES: no tile properties for [" + sheetOfSet(n) + "], [" + fileOfSet(n) +
                      "] left as it was");
      continue;
    }
    std::string why;
    if (!platform::SaveBank(*table->encode(), fileOfSet(n), &why)) {
      platform::Print("TILES: [" + fileOfSet(n) + "] could not be written (" + why + ")");
      unsaved.push_back({fileOfSet(n), why});
    }
  }
  return unsaved;
}

TileProps* TileProps::of(const Plane* layer) {
  if (!layer || layer->tileset < 0 || layer->tileset > 3) return nullptr;
  return sets[static_cast<std::size_t>(layer->tileset)].get();
}

int TileProps::pageHasAutoTile(int page, int useGameLayer) {
  if (!currentRoom) return 0;
  // A nonzero useGameLayer or a mode of 0 reads the game layer's table; otherwise the active
  // layer's. The setter below always uses the active layer.
  const bool game = useGameLayer != 0 || EditState::mode == 0;
  const auto layer = game ? currentRoom->gamePlane() : currentRoom->activePlane();
  const TileProps* table = of(layer.get());
  if (!table || !inTable(table->autoPages, page)) return 0;
  return table->autoPages[static_cast<std::size_t>(page)];
}

void TileProps::setPageAutoTile(int page, int value) {
  if (!currentRoom) return;
  TileProps* table = of(currentRoom->activePlane().get());
  if (!table || !inTable(table->autoPages, page)) return;
  table->autoPages[static_cast<std::size_t>(page)] = value;
}

// tileType and tileAlt return 0 for a null layer, a tile set outside 0 to 3, or a tile outside the
// table.
int tileType(int tile, const Plane* layer) {
  const TileProps* table = TileProps::of(layer);
  return table && inTable(table->p, tile) ? table->p[static_cast<std::size_t>(tile)] : 0;
}

int tileAlt(int tile, const Plane* layer) {
  const TileProps* table = TileProps::of(layer);
  return table && inTable(table->a, tile) ? table->a[static_cast<std::size_t>(tile)] : 0;
}

void setTileType(int tile, const Plane* layer, int value) {
  TileProps* table = TileProps::of(layer);
  if (table && inTable(table->p, tile)) table->p[static_cast<std::size_t>(tile)] = value;
}

void setTileAlt(int tile, const Plane* layer, int value) {
  TileProps* table = TileProps::of(layer);
  if (table && inTable(table->a, tile)) table->a[static_cast<std::size_t>(tile)] = value;
}
