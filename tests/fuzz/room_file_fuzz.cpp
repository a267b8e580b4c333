// Fuzz target: the room file reader. Any bytes decode without a crash, a hang or a huge
// allocation, the room's mesh builds from what was read, and the room read writes back to a file
// that reads as the same room: the writer's file is a fixed point of reading and writing. A file
// that the editor's load takes (Map::roomFileFault) decodes every layer it claims, and the
// writer's file of a room with layers is one it takes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/commands.h"
#include "engine/handles.h"
#include "platform/bank.h"
#include "platform/stream.h"
#include "world/rooms/map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const platform::TBank file(std::vector<uint8_t>(data, data + size));
  Map room;
  room.decode(file, false);
  // A file the editor's load takes decodes whole.
  const int claimed = platform::ByteReader(file.bytes()).ReadInt();
  if (Map::roomFileFault(file).empty() &&
      (claimed <= 0 || room.planes.size() != static_cast<size_t>(claimed)))
    std::abort();
  // The mesh of the active layer is built from the values read (headless: no texture, no GL).
  room.regen(1, 0);
  if (room.worldMesh) FreeEntity(room.worldMesh);
  room.worldMesh = nullptr;

  const auto written = room.encode();
  if (!written) std::abort();  // a room read from a bank always fits one
  if (!room.planes.empty() && !Map::roomFileFault(*written).empty()) std::abort();

  Map again;
  again.decode(*written, false);
  const auto rewritten = again.encode();
  if (!rewritten || rewritten->bytes().size() != written->bytes().size() ||
      !std::equal(written->bytes().begin(), written->bytes().end(), rewritten->bytes().begin()))
    std::abort();
  return 0;
}
