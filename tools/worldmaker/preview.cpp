#include "tools/worldmaker/preview.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/bank.h"
#include "platform/files.h"
#include "platform/pixmap.h"
#include "tools/worldmaker/starter_world.h"
#include "world/rooms/map.h"
#include "world/objects/object_file.h"

namespace worldmaker {

namespace {

constexpr int TILE = 16;
constexpr int SHEET_TILES = 64;     // tiles across tiles1.png
constexpr int SHEET_FRAMES = 4096;  // top tiles from here up are mirrored
constexpr int LEVEL_PIXELS = 8;     // a face shows 8 pixels of its strip per height level

struct Picture {
  int w, h;
  std::vector<uint8_t> rgba;
  Picture(int width, int height)
      : w(width), h(height), rgba(static_cast<std::size_t>(width) * height * 4, 0) {}
  uint8_t* at(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * w + x) * 4]; }
};

bool savePng(const Picture& p, const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(p.w);
  image.height = static_cast<png_uint_32>(p.h);
  image.format = PNG_FORMAT_RGBA;
  const bool ok = png_image_write_to_file(&image, path.c_str(), 0, p.rgba.data(), 0, nullptr) != 0;
  png_image_free(&image);
  if (!ok) std::printf("PREVIEW: [%s] could not be written\n", path.c_str());
  return ok;
}

// Copies a sheet pixel into the picture, brightened or darkened by shade; black sheet pixels
// (transparent in the game) leave the picture as it is.
void put(Picture& out, int x, int y, const platform::TPixmap& sheet, int sx, int sy, float shade) {
  if (x < 0 || y < 0 || x >= out.w || y >= out.h || sx < 0 || sy < 0 || sx >= sheet.width() ||
      sy >= sheet.height())
    return;
  const uint8_t* s = sheet.data() + (static_cast<std::size_t>(sy) * sheet.width() + sx) * 4;
  if (s[0] == 0 && s[1] == 0 && s[2] == 0) return;
  uint8_t* d = out.at(x, y);
  for (int i = 0; i < 3; ++i) d[i] = static_cast<uint8_t>(std::clamp(s[i] * shade, 0.0f, 255.0f));
  d[3] = 255;
}

// Draws the room's active layer with its top-left corner at (x0, y0) in the picture.
void drawRoom(Picture& out, int x0, int y0, const Map& room, const platform::TPixmap& sheet) {
  const auto layer = room.activePlane();
  if (!layer) return;
  for (int y = 0; y < layer->h; ++y)
    for (int x = 0; x < layer->w; ++x) {
      const int t = layer->t(x, y);
      if (t % SHEET_FRAMES <= 0) continue;
      const int frame = t % SHEET_FRAMES;
      const bool mirrored = t >= SHEET_FRAMES;
      const float shade = std::clamp(1.0f + 0.07f * (layer->th(x, y) - WALK), 0.45f, 1.3f);
      for (int py = 0; py < TILE; ++py)
        for (int px = 0; px < TILE; ++px)
          put(out, x0 + x * TILE + px, y0 + y * TILE + py, sheet,
              frame % SHEET_TILES * TILE + (mirrored ? TILE - 1 - px : px),
              frame / SHEET_TILES * TILE + py, shade);
    }
  // Front faces hang below the cells that stand higher than the cell to their south.
  for (int y = 0; y + 1 < layer->h; ++y)
    for (int x = 0; x < layer->w; ++x) {
      const int drop = layer->th(x, y) - layer->th(x, y + 1);
      if (drop <= 0 || layer->t(x, y) % SHEET_FRAMES <= 0) continue;
      const int f = layer->tf(x, y);
      const int strip = f % SHEET_TILES * TILE, top = f / SHEET_TILES * TILE;
      for (int py = 0; py < drop * LEVEL_PIXELS; ++py)
        for (int px = 0; px < TILE; ++px)
          put(out, x0 + x * TILE + px, y0 + (y + 1) * TILE + py, sheet, strip + px, top + py, 0.8f);
    }
}

// A marker colour for each kind of object, so the pictures show where things stand.
uint32_t markerColour(const std::string& kind) {
  if (kind == "Humanoid Enemy") return 0xe02020;
  if (kind == "Large Scenery") return 0x105010;
  if (kind == "Medium Scenery") return 0x8a5a2a;
  if (kind == "Small Interactive Scenery") return 0xffe000;
  if (kind == "Wall Torch") return 0xff8000;
  if (kind == "Small Dest. Foliage") return 0x90ff60;
  if (kind == "Mud Patch") return 0x402010;
  if (kind == "Loot") return 0x00e0ff;
  if (kind == "Portal") return 0xff00ff;
  return 0xe0c090;  // the destructible props
}

// Draws a marker for every object standing in room (X, Y), the room's corner at (x0, y0).
void drawObjects(Picture& out, int x0, int y0, int X, int Y,
                 const std::vector<ObjectRecord>& objects, int size) {
  for (const ObjectRecord& o : objects) {
    const int ox = static_cast<int>(o.startX), oy = static_cast<int>(o.startY);
    if (ox / 512 != X || oy / 512 != Y) continue;
    const uint32_t c = markerColour(o.kind);
    const int cx = x0 + ox % 512, cy = y0 + oy % 512;
    for (int y = cy - size; y <= cy + size; ++y)
      for (int x = cx - size; x <= cx + size; ++x) {
        if (x < 0 || y < 0 || x >= out.w || y >= out.h) continue;
        const bool rim = x == cx - size || x == cx + size || y == cy - size || y == cy + size;
        uint8_t* d = out.at(x, y);
        d[0] = rim ? 0 : static_cast<uint8_t>(c >> 16);
        d[1] = rim ? 0 : static_cast<uint8_t>(c >> 8);
        d[2] = rim ? 0 : static_cast<uint8_t>(c);
        d[3] = 255;
      }
  }
}

// The room file name's grid position: "x50y49.map" -> (50, 49); false for other names.
bool roomOfName(const std::string& name, int& X, int& Y) {
  return std::sscanf(name.c_str(), "x%dy%d.map", &X, &Y) == 2;
}

std::shared_ptr<Map> readRoom(const std::string& path) {
  const auto file = platform::LoadBank(path);
  if (!file) return nullptr;
  auto room = std::make_shared<Map>();
  room->decode(*file);
  return room;
}

}  // namespace

int renderPreviews(const std::string& mapFolder, const std::string& tilesPng,
                   const std::string& outFolder) {
  const auto sheet = platform::LoadPixmap(tilesPng);
  if (!sheet) return 0;
  const std::vector<ObjectRecord> objects =
      loadObjectFile(mapFolder + "/objects.obj").value_or(std::vector<ObjectRecord>{});
  int written = 0;
  for (const std::string& name : platform::ReadDir(mapFolder)) {
    if (name.size() < 5 || name.compare(name.size() - 4, 4, ".map") != 0) continue;
    const auto room = readRoom(mapFolder + "/" + name);
    if (!room) continue;
    Picture picture(Map::MSIZE * TILE, Map::MSIZE * TILE);
    drawRoom(picture, 0, 0, *room, *sheet);
    int X = 0, Y = 0;
    if (roomOfName(name, X, Y)) drawObjects(picture, 0, 0, X, Y, objects, 3);
    written += savePng(picture, outFolder + "/" + name.substr(0, name.size() - 4) + ".png");
  }

  // The overworld at half size: every second pixel of each room.
  const int side = ROOMS * Map::MSIZE * TILE;
  Picture full(side, side);
  for (int Y = FIRST_Y; Y < FIRST_Y + ROOMS; ++Y)
    for (int X = FIRST_X; X < FIRST_X + ROOMS; ++X)
      if (const auto room = readRoom(mapFolder + "/" + Map::fileName(X, Y))) {
        const int x0 = (X - FIRST_X) * Map::MSIZE * TILE, y0 = (Y - FIRST_Y) * Map::MSIZE * TILE;
        drawRoom(full, x0, y0, *room, *sheet);
        drawObjects(full, x0, y0, X, Y, objects, 5);
      }
  Picture half(side / 2, side / 2);
  for (int y = 0; y < half.h; ++y)
    for (int x = 0; x < half.w; ++x) std::memcpy(half.at(x, y), full.at(2 * x, 2 * y), 4);
  written += savePng(half, outFolder + "/overworld.png");
  return written;
}

}  // namespace worldmaker
