// The HUD's notice: a message that tells the author, where they look in play, of something that
// went wrong (an attachment table not saved). It shows centred near the top of the display, over
// the world and the HUD, broken between words onto as many lines as it needs to fit the display
// with a margin on both sides, for NOTICE_FRAMES frames of the frame loop; a newer notice takes
// the place of an older one. It belongs to the play it appeared in: frames in edit mode count it
// off too, and a new match clears it. Main thread.
#pragma once

#include <string>
#include <vector>

struct HudNotice {
  static constexpr int NOTICE_FRAMES = 180;  // 3 seconds at 60 frames a second
  static constexpr int MARGIN = 16;          // the least room beside a line, x retina
  // Amber, apart from the bars' and labels' colours; the text has the HUD's black shadow.
  static constexpr int RED = 255, GREEN = 150, BLUE = 40;

  std::string text;                // the message; empty when none shows
  std::vector<std::string> lines;  // the message as it is drawn, top to bottom
  int framesLeft = 0;              // frames it still shows
};

// Shows text from the next drawing on, for NOTICE_FRAMES frames, laid out for the open display.
void showHudNotice(std::string text);
// Draws the notice when one shows, each line centred. In play, after the HUD's slots, 2D layer
// taken over. Leaves the scale at 2 x retina, the colour and alpha the notice's.
void drawHudNotice();
// One frame of the frame loop has passed, in play or in edit mode: the last of its frames clears
// the notice.
void ageHudNotice();
// The notice as the next drawing shows it.
const HudNotice& hudNotice();
// No notice, as at launch and at a new match.
void clearHudNotice();
