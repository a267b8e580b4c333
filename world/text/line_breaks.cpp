#include "world/text/line_breaks.h"

#include <algorithm>

namespace {

// A word wider than the width loses characters from its middle, where "..." stands for them, so
// a long file name keeps its start and its end.
std::string fitted(std::string_view word, int width, const LineWidth& widthOf) {
  if (widthOf(word) <= width) return std::string(word);
  std::string head(word.substr(0, word.size() / 2)), tail(word.substr(word.size() / 2));
  while ((!head.empty() || !tail.empty()) && widthOf(head + "..." + tail) > width) {
    if (head.size() >= tail.size())
      head.pop_back();
    else
      tail.erase(0, 1);
  }
  return head + "..." + tail;
}

}  // namespace

std::vector<std::string> breakIntoLines(std::string_view text, int width,
                                        const LineWidth& widthOf) {
  std::vector<std::string> lines;
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string line;
    for (size_t at = start; at < end;) {
      const size_t space = std::min(text.find(' ', at), end);
      const std::string word = fitted(text.substr(at, space - at), width, widthOf);
      if (!line.empty() && widthOf(line + " " + word) > width) {
        lines.push_back(line);
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
      at = space + 1;
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}
