// The boot menu: its frame logic, its drawing and the loop that runs it.
#include "game/boot_menu.h"

#include <algorithm>

#include "engine/commands.h"
#include "game/startup.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "platform/joystick.h"
#include "platform/text.h"
#include "world/program_state.h"
#include "world/world.h"

namespace {

using namespace platform;

// The number of classes each warrior's choice cycles through.
constexpr int kBuildCount = World::BUILDS;

// Pad directions as the menu reads them: the D-pad or the left stick. Pointing straight right
// (0.25) or left (0.75) is neither up nor down.
bool padPointsUp(int port) {
  const float hat = JoyHat(port);
  // A negative hat value fails every hat test here, so only the stick can move the choice then.
  return (hat >= 0.0f && hat < 0.25f) || hat > 0.75f || JoyY(port) < -0.5f;
}
bool padPointsDown(int port) {
  const float hat = JoyHat(port);
  return (hat > 0.25f && hat < 0.75f) || JoyY(port) > 0.5f;
}

// Keeps one character: 12 gives "2".
std::string lastDigit(int n) { return Str(n).substr(Str(n).size() - 1); }

}  // namespace

// With 2 pads, maxPlayers_ is 3 if MOST_WARRIORS allows it. The highlight starts on row index
// maxPlayers_ + 1, the first COOP entry.
BootMenu::BootMenu(int pads)
    : maxPlayers_(std::clamp(pads + 1, 1, MOST_WARRIORS)),
      highlight_(maxPlayers_ + 1),
      builds_(size_t(maxPlayers_), World::WARRIOR_BARBARIAN) {}

std::string BootMenu::lineAt(int row) const {
  // The first line at that row wins; a row with no line gives an empty string.
  for (const Line& line : lines_)
    if (line.row == row) return line.text;
  return {};
}

// Lines 0 to 5, above the entries: what the menu is and which keys work it.
void BootMenu::drawTitle() {
  lines_.push_back({0, "GLOAMFELL BOOT CONSOLE"});
  lines_.push_back({2, "> Keys: [UP] [DOWN] choose, [ENTER]."});
  lines_.push_back({3, "> Pads: D-pad or stick, [A]."});
  lines_.push_back({4, "> [ESC] quits."});
  if (stage_ == 0) lines_.push_back({5, "> Select the number of warriors..."});
}

void BootMenu::drawEntries() {
  if (stage_ > 0) {
    // The entries take rows 6 to 2 * maxPlayers_ + 4, so these two lines sit below them.
    lines_.push_back({2 * maxPlayers_ + 6, "> " + Str(warriors()) + " warriors selected."});
    lines_.push_back(
        {2 * maxPlayers_ + 7, "> Warrior [" + Str(stage_) + "]: Select your warrior's class..."});
  }
  for (int n = 2; n <= 2 * maxPlayers_; ++n) {
    // With maxPlayers_ 3, n = 2 and 3 give 2 and 3 VS, and n = 4, 5 and 6 give 1, 2 and 3 COOP.
    const int w = (n - 1) % maxPlayers_ + 1;
    std::string text = "    " + lastDigit(w) + (n <= maxPlayers_ ? " WARRIOR VS" : " WARRIOR COOP");
    if (stage_ == 0 && n == highlight_) text += " < [ENTER]";
    lines_.push_back({4 + n, text});
  }
}

void BootMenu::drawBuilds() {
  for (int build = 0; build < kBuildCount; ++build) {
    const auto& names = World::buildnames;
    std::string text = "    [" + Str(build + 1) + "] ";
    if (size_t(build) < names.size()) text += names[size_t(build)];
    // Only called with stage_ at 1 or more, so the index is the current warrior.
    if (builds_[size_t(stage_ - 1)] == build) text += " < [ENTER]";
    lines_.push_back({2 * maxPlayers_ + 8 + build, text});
  }
}

void BootMenu::chooseNumber(bool upHit, bool downHit) {
  const bool padPresent = JoyCount() > 0;
  const int last = 2 * maxPlayers_;
  // The latch allows one move per press or tilt until frame() sees the pad centred again.
  if (navigationLatch_ && (upHit || (padPresent && padPointsUp(0)))) {
    highlight_ = highlight_ <= 2 ? last : highlight_ - 1;
    navigationLatch_ = false;
  }
  if (navigationLatch_ && (downHit || (padPresent && padPointsDown(0)))) {
    highlight_ = highlight_ >= last ? 2 : highlight_ + 1;
    navigationLatch_ = false;
  }
  // With no pad there is one entry only: it passes at once.
  if (KeyDown(KEY_ENTER) || !padPresent || JoyDown(JOY_A, 0)) stage_ = 1;
}

void BootMenu::chooseBuild(bool upHit, bool downHit) {
  const bool padPresent = JoyCount() > 0;
  // Warrior n chooses with pad n - 1.
  const int port = stage_ - 1;
  int& build = builds_[size_t(stage_ - 1)];
  // Enter must be released after the stage began before it confirms, so the press that ended the
  // last stage does not carry over. The button latch below works the same way.
  if (!KeyDown(KEY_ENTER)) enterLatch_ = true;
  drawBuilds();
  if (navigationLatch_ && (upHit || (padPresent && padPointsUp(port)))) {
    build = (build + kBuildCount - 1) % kBuildCount;
    navigationLatch_ = false;
  }
  if (navigationLatch_ && (downHit || (padPresent && padPointsDown(port)))) {
    build = (build + 1) % kBuildCount;
    navigationLatch_ = false;
  }
  if (!JoyDown(JOY_A, port)) buttonLatch_ = true;
  const bool confirm =
      (KeyDown(KEY_ENTER) && enterLatch_) || (JoyDown(JOY_A, port) && buttonLatch_);
  // At the last warrior, stage_ stays put and frame() turns the same confirm into done_.
  if (confirm && stage_ < warriors()) {
    ++stage_;
    enterLatch_ = buttonLatch_ = false;
  }
}

void BootMenu::frame() {
  lines_.clear();
  // A key hit counts in the step it came in: the hit that moves the highlight does not also move
  // the first warrior's build.
  bool upHit = KeyHit(KEY_UP) > 0, downHit = KeyHit(KEY_DOWN) > 0;
  drawTitle();
  drawEntries();
  if (stage_ == 0) {
    chooseNumber(upHit, downHit);
    upHit = downHit = false;
  }
  // The pads must come back to the middle before the next move.
  const int port = std::max(stage_ - 1, 0);
  // In stage 0 this checks pad 0.
  if (JoyCount() == 0 || (!padPointsUp(port) && !padPointsDown(port))) navigationLatch_ = true;
  if (stage_ > 0) chooseBuild(upHit, downHit);
  const bool confirm =
      (KeyDown(KEY_ENTER) && enterLatch_) || (JoyDown(JOY_A, port) && buttonLatch_);
  done_ = confirm && stage_ == warriors();
  // Stable, so lines that share a row keep the order they were added in.
  std::stable_sort(lines_.begin(), lines_.end(),
                   [](const Line& a, const Line& b) { return a.row < b.row; });
}

void drawBootMenu(const BootMenu& menu) {
  BeginTarv2D();
  SetScale(1, 1);
  SetColor(25, 84, 174);
  DrawRect(0, 0, float(GraphicsWidth()), float(GraphicsHeight()));
  SetColor(255, 255, 255);
  SetScale(2, 2);
  // Line spacing is one text height plus a pixel, doubled for the scale of 2.
  const float t = float(TextHeight("a") + 1) * 2;
  for (const BootMenu::Line& line : menu.lines()) DrawText(line.text, 16, 16 + float(line.row) * t);
  EndTarv2D();
}

void chooseGameType() {
  BootMenu menu(JoyCount());
  World::MAX_PLAYERS = menu.maxPlayers();
  World::chosenBuild.assign(size_t(menu.maxPlayers()), 0);
  FlushKeys();
  do {
    Cls();
    if (KeyHit(KEY_ESCAPE) || AppTerminate()) endProgram();
    menu.frame();
    // Shows the highlighted entry while choosing; it is replaced by warriors() after the loop.
    World::numberOfPlayers = menu.highlight();
    drawBootMenu(menu);
    Flip();
  } while (!menu.done());
  FlushKeys();

  // Only the first warriors() builds were chosen; the rest keep their starting class.
  World::chosenBuild = menu.builds();
  World::numberOfPlayers = menu.warriors();
  gameMode = menu.cooperation() ? 1 : 0;
  Print("GM:" + Str(gameMode));
}
