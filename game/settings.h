// The settings file "setup.ini": display size and the high-density scale factor.
//
// The file is optional, read once at start-up from the working folder and never written. Each
// line (ended by a line feed; carriage returns dropped) loses every space, then is tested against
// the keys "width", "height" and "HIdpi" by its first characters, case-sensitively. Exactly one
// character after the key is skipped (whatever it is: "=", ":" or a digit), and the rest is read
// as an integer. A later line overrides an earlier one with the same key; other lines are ignored.
#pragma once

#include <string>
#include <string_view>

// What "setup.ini" settles, after defaults: sizes in pixels before scaling.
struct DisplaySettings {
  int width = 0;     // display width before scaling; the desktop width unless set
  int height = 0;    // display height before scaling; the desktop height unless set
  float retina = 1;  // scale factor, 1 or 2

  float DW() const { return float(width) * retina; }   // display width in pixels
  float DH() const { return float(height) * retina; }  // display height in pixels
};

// Settings from the text of a settings file. A width or height that does not read as a positive
// number counts as absent and the desktop size stands (never a 0-pixel display). The "HIdpi" value
// is clamped to 1 .. 2, so 0 or text that is not a number gives 1. Pure; any thread.
DisplaySettings parseSetupIni(std::string_view text, int desktopWidth, int desktopHeight);

// Settings from the file at `path`; a missing or unreadable file leaves the desktop size and
// retina 1. Any thread.
DisplaySettings readSetupIni(const std::string& path, int desktopWidth, int desktopHeight);
