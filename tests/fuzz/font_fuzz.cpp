// Fuzz target: the font loader (FreeType rasterising the 8-bit codes into the glyph atlas) at the
// size the game draws with. Any file loads or is refused without a crash, a hang or a huge
// allocation; a loaded font's glyphs lie inside its atlas.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/image_font.h"
#include "tests/fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto font = platform::LoadImageFont(writeFuzzFile(data, size, ".ttf"), 16);
  if (!font) return 0;
  const auto& atlas = font->atlas();
  for (int code = 0; code < 256; ++code) {
    const auto& g = font->glyph(static_cast<unsigned char>(code));
    if (g.width < 0 || g.height < 0 || g.atlasX < 0 || g.atlasY < 0 ||
        g.atlasX + g.width > atlas.width() || g.atlasY + g.height > atlas.height())
      std::abort();
  }
  return 0;
}
