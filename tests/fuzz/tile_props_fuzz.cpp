// Fuzz target: the tile property file reader, for a tile set of 4096 tiles (tile set 0) and one
// of 256 (tile sets 1 to 3). Any bytes read without a crash, the page count never passes the
// table, and the table writes back to a file that reads as the same table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/bank.h"
#include "world/rooms/tile_props.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const platform::TBank file(std::vector<uint8_t>(data, data + size));
  for (const int tiles : {4096, 256}) {
    auto table = TileProps::Make(tiles);
    table->read(file);
    if (table->tileCount() != tiles || table->pages < 0 ||
        table->pages > static_cast<int>(table->autoPages.size()))
      std::abort();

    const auto written = table->encode();
    auto back = TileProps::Make(tiles);
    back->read(*written);
    if (back->p != table->p || back->a != table->a || back->pages != table->pages) std::abort();
    for (int m = 0; m < table->pages; ++m)
      if (back->autoPages[m] != (table->autoPages[m] & 0xFF)) std::abort();
  }
  return 0;
}
