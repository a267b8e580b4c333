#pragma once
// InputBox: a one-line text entry. A click makes it the box being typed into; while it is, its
// drawing edits the text (InputText) until Enter ends the entry. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "editor/gui/button.h"

class InputBox : public Button {
 public:
  // Run with the box when Enter ends an entry in it (the text no longer holds the end mark).
  std::function<void(InputBox&)> onEntered;
  // An ending that typing goes in front of: a click into a box whose text ends with it puts the
  // cursor before it (the file name box keeps its ".map").
  std::string typedBefore;

  // A box on the active page as Button::Create makes a button; clears the keyboard.
  static std::shared_ptr<InputBox> Create(const std::string& content, int x, int y, int w);

  // The button update and one more countdown step: the pause lasts 5 frames.
  void update() override;
  void draw() override;
  // Ignored while paused; else pauses 10 and becomes the box typed into, with the keyboard
  // cleared and the text cursor at the end of its text (before `typedBefore` when it ends so).
  void onClick() override;
};
