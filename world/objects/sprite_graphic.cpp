// Sprite: the texture cache and the graphic set-up.
#include <string>

#include "engine/commands.h"
#include "engine/handles.h"
#include "platform/console.h"
#include "platform/pixmap.h"
#include "world/objects/sprite.h"

namespace {

bool isEngineSprite(const std::shared_ptr<TEntity>& entity) {
  return entity && EntityClass(entity) == "Sprite";
}

// The cache entry of a file name; -1 when there is none.
int cacheIndex(const std::string& name) {
  for (int k = 0; k < Sprite::textureCount; ++k)
    if (Sprite::textures[static_cast<std::size_t>(k)] == name) return k;
  return -1;
}

}  // namespace

std::shared_ptr<TTexture> Sprite::loadSpriteTexture(const std::string& name, int flags, int width,
                                                    int height, int first, int frames) {
  if (const int k = cacheIndex(name); k >= 0) return tTextures[static_cast<std::size_t>(k)];
  std::shared_ptr<TTexture> texture = LoadAnimTexture(name, flags, width, height, first, frames);
  if (textureCount == MAX_TEXTURES)
    platform::Print("TEXTURE: more than " + std::to_string(MAX_TEXTURES) +
                    " sprite graphics in use; the cache grows");
  // Entries past MAX_TEXTURES are kept as well, so every file is still loaded only once.
  textures.resize(static_cast<std::size_t>(textureCount) + 1);
  textureFrames.resize(textures.size());
  tTextures.resize(textures.size());
  textures.back() = name;
  textureFrames.back() = frames;
  tTextures.back() = texture;
  ++textureCount;
  return texture;
}

void Sprite::setGraphic(std::string_view graphicName, int width, int height, int frameCount,
                        int flags, int createEntity) {
  if (graphicName == graphic) {
    xs = float(width) / 32;
    ys = float(height) / 32;
    if (isEngineSprite(ent)) ScaleSprite(ent, xs, ys);
    return;
  }
  if (textures.empty()) {
    textures.reserve(MAX_TEXTURES);
    textureFrames.reserve(MAX_TEXTURES);
    tTextures.reserve(MAX_TEXTURES);
  }
  graphic = std::string(graphicName);
  const std::string file = "gfx/sprites/" + graphic + ".png";

  frames = frameCount;
  if (frames == 0) {
    if (const int k = cacheIndex(file); k >= 0) frames = textureFrames[static_cast<std::size_t>(k)];
  }
  if (frames == 0 && width > 0) {
    // The image is read once for its width; the count is then remembered with the texture.
    if (const auto picture = platform::SharedPixmap(file)) {
      const int across = picture->width() / width;
      frames = across * across;
    } else {
      platform::Print("PIXMAP: [" + file + "] could not be read");
    }
  }

  if (!ent && createEntity != 0) {
    ent = CreateSprite();
    EntityRadius(ent, 1);
  }
  entTexture = loadSpriteTexture(file, flags, width, height, 0, frames);
  EntityTexture(ent, entTexture, 0);
  EntityFX(ent, 17);  // full bright, both faces drawn
  xs = float(width) / 32;
  ys = float(height) / 32;
  if (isEngineSprite(ent)) ScaleSprite(ent, xs, ys);
}

void Sprite::setTexture(std::string_view graphicName, int width, int height, int frameCount,
                        int flags) {
  setGraphic(graphicName, width, height, frameCount, flags, 0);
}
