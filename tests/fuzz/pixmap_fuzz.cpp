// Fuzz target: PNG decoding through the platform's pixmap loader. Any bytes decode or are
// refused without a crash, a hang or a huge allocation; a decoded picture has a size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/pixmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto pixmap = platform::DecodePixmap(std::span(data, size));
  if (pixmap && (pixmap->width() <= 0 || pixmap->height() <= 0)) std::abort();
  return 0;
}
