// The HUD's notice: one line that tells the author, where they look in play, of something that
// went wrong (an attachment table not saved). It shows centred near the top of the display, over
// the world and the HUD, for NOTICE_FRAMES frames of play; a newer notice takes the place of an
// older one. Main thread.
#pragma once

#include <string>

struct HudNotice {
  static constexpr int NOTICE_FRAMES = 180;  // 3 seconds at 60 frames a second
  // Amber, apart from the bars' and labels' colours; the text has the HUD's black shadow.
  static constexpr int RED = 255, GREEN = 150, BLUE = 40;

  std::string text;    // the line shown; empty when none shows
  int framesLeft = 0;  // frames of play it still shows
};

// Shows text from the next drawing on, for NOTICE_FRAMES frames.
void showHudNotice(std::string text);
// Draws the notice when one shows and counts the frame off it; the last frame clears it. In play,
// after the HUD's slots, 2D layer taken over. Leaves the scale at 2 x retina, the colour and alpha
// the notice's.
void drawHudNotice();
// The notice as the next drawing shows it.
const HudNotice& hudNotice();
// No notice, as at launch.
void clearHudNotice();
