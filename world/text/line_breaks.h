#pragma once
// Text laid out in lines no wider than a given width, for the panels and notices that show a
// message whose length nobody knows beforehand (a file's name and the system's reason).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// How wide a line is drawn, in the caller's units (pixels at the caller's scale).
using LineWidth = std::function<int(std::string_view line)>;

// The text's lines ("\n" between them), each broken between words where it is wider than
// `width`; a word wider than `width`, wherever it stands, keeps its start and its end with "..."
// in place of its middle. Every line answered is at most `width` wide, unless `width` is too narrow
// for "..." itself. An empty text is one empty line. Any thread.
std::vector<std::string> breakIntoLines(std::string_view text, int width, const LineWidth& widthOf);
