#include "game/settings.h"

#include <algorithm>
#include <optional>

#include "platform/files.h"
#include "platform/text.h"

namespace {

// The value of a line that starts with `key`: the text after the key and one more character.
std::optional<int> keyValue(std::string_view line, std::string_view key) {
  if (line.substr(0, key.size()) != key) return std::nullopt;
  return platform::ToInt(platform::Mid(line, int(key.size()) + 2));
}

}  // namespace

DisplaySettings parseSetupIni(std::string_view text, int desktopWidth, int desktopHeight) {
  int width = 0, height = 0, hidpi = 1;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line;
    for (char c : text.substr(start, end - start))
      if (c != ' ' && c != '\r') line += c;
    if (auto v = keyValue(line, "width")) width = *v;
    if (auto v = keyValue(line, "height")) height = *v;
    if (auto v = keyValue(line, "HIdpi")) hidpi = std::clamp(*v, 1, 2);
    start = end + 1;
  }
  DisplaySettings settings;
  // A size that is not a positive number would open a display of no pixels: take the desktop's.
  settings.width = width > 0 ? width : desktopWidth;
  settings.height = height > 0 ? height : desktopHeight;
  settings.retina = float(hidpi);
  return settings;
}

DisplaySettings readSetupIni(const std::string& path, int desktopWidth, int desktopHeight) {
  const auto text = platform::LoadText(path);
  return parseSetupIni(text ? std::string_view(*text) : std::string_view(), desktopWidth,
                       desktopHeight);
}
