// The boot menu: a full-screen text menu in the style of a computer's boot console that asks for
// the number of warriors, contest or cooperation, and each warrior's build. Main thread.
#pragma once

#include <string>
#include <vector>

// One run of the menu. Keyboard: Up and Down move, Enter confirms. Pads: pad 0 chooses the number,
// pad i - 1 warrior i's build (D-pad or left stick, button A). Every confirmation needs a fresh
// press: Enter and button A held from the step before do not confirm the next one.
class BootMenu {
 public:
  static constexpr int MOST_WARRIORS = 4;  // player looks and HUD corners exist for four

  struct Line {
    int row;  // line number: drawn at y = 16 + row x line height
    std::string text;
    bool operator==(const Line&) const = default;
  };

  // A menu for `pads` game pads: one warrior more than pads, at most four. The highlight starts on
  // one warrior in cooperation; every build is the first (Barbarian).
  explicit BootMenu(int pads);

  // One frame of the menu: reads the keys and pads (as the last PollEvents left them), moves the
  // highlight or the current warrior's build, confirms, and lists this frame's lines.
  void frame();

  bool done() const { return done_; }                        // the last warrior confirmed its build
  const std::vector<Line>& lines() const { return lines_; }  // the last frame's, top to bottom
  // The text on `row` in the last frame; empty when nothing was drawn there.
  std::string lineAt(int row) const;

  int maxPlayers() const { return maxPlayers_; }  // the most warriors offered
  // The highlighted entry, 2 to 2 x maxPlayers: up to maxPlayers a contest of entry - 1 warriors,
  // above it cooperation of entry - 1 - maxPlayers warriors.
  int highlight() const { return highlight_; }
  int warriors() const { return (highlight_ - 1) % maxPlayers_ + 1; }
  bool cooperation() const { return highlight_ > maxPlayers_; }
  // 0 while the number is chosen, then i while warrior i chooses its build.
  int stage() const { return stage_; }
  const std::vector<int>& builds() const { return builds_; }  // by warrior, 0 to 3

 private:
  void drawTitle();
  void drawEntries();
  void drawBuilds();
  void chooseNumber(bool upHit, bool downHit);
  void chooseBuild(bool upHit, bool downHit);

  int maxPlayers_;
  int highlight_;
  int stage_ = 0;
  std::vector<int> builds_;
  bool navigationLatch_ = false;  // a move needs the pad back in the middle first
  bool enterLatch_ = false;       // Enter was released since the last confirmation
  bool buttonLatch_ = false;      // button A was released since the last confirmation
  bool done_ = false;
  std::vector<Line> lines_;
};

// Shows the menu until a match is chosen; sets World::MAX_PLAYERS, World::numberOfPlayers,
// World::chosenBuild and gameMode and prints "GM:" and the game mode. Escape there ends the
// program. The world calls it through its chooseGameType hook, which start-up registers.
void chooseGameType();

// One frame's picture of `menu` after its frame(): the blue screen and its lines, in the 2D layer.
// Does not flip.
void drawBootMenu(const BootMenu& menu);
