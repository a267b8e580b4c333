#pragma once
// Button: a captioned button. A click runs the editor's command of its caption (Button::command),
// after a confirmation requester when the button asks for one. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "editor/gui/gui_element.h"

class Button : public GUIElement {
 public:
  std::string text;    // the caption; the command is chosen by it
  int clickPause = 0;  // frames during which a confirmable button ignores clicks
  int needsConfirmation = 0;
  int confirmed = 0;  // 1 while the requester's "Ok" runs the command
  std::string confirmMessage;
  // When set, the question the requester asks at the click, in place of confirmMessage (which it
  // may answer): for a question that depends on what the command would do then.
  std::function<std::string(const Button&)> question;
  int toggled = 0;  // drawn in the highlighted colours

  // The editor's command dispatcher, run with the clicked button once confirmation has passed.
  static inline std::function<void(Button&)> command;

  // A button on the active page at (x, y): width w, or the caption's width x 2 + 10 when w is 0;
  // height the text height x 2 + 6; framed.
  static std::shared_ptr<Button> Create(const std::string& caption, int x, int y, int w);
  void setConfirm(const std::string& message);

  // The base update, then clickPause falls by one a frame.
  void update() override;
  void draw() override;
  // Ignored while paused, unconfirmed and confirmable. A confirmable, unconfirmed click pauses the
  // button for 10 frames and shows the requester; otherwise the command runs (and `confirmed`
  // goes back to 0).
  void onClick() override;

  // The status the caption shows after it: the tile set of "TILESET", the palette page of "PAGE",
  // the stamp of "MACRO"; empty for other captions.
  std::string suffix() const;
  // Width x 2 + 10 of a caption: the "auto" width of a button.
  static int autoWidth(const std::string& caption);
};
