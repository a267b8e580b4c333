#pragma once
// Requester: a confirmation panel on a page of its own (Editor::confirmGUI) with an "Ok" and a
// "Cancel" button. It shows by making its page active and hides by going back to the page that
// was active before. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "editor/gui/gui_element.h"

class Button;

class Requester : public GUIElement {
 public:
  std::string text, ok, cancel;
  std::shared_ptr<Button> okButton, cancelButton;
  std::weak_ptr<Button> trigger;  // the button whose command waits for the answer; none for a
                                  // message that only asks to be read

  // A 780 by 200 panel centred across, 300 pixels above the middle, with its two buttons, on the
  // active page; the panel itself takes no clicks. On a display too narrow or too low for that,
  // the panel keeps 8 pixels from the display's edges, narrower where it must. Clears the keyboard.
  static std::shared_ptr<Requester> Create();

  // Shows the requester: remembers the active page, activates Editor::confirmGUI, sets the texts
  // and the buttons' captions, and lays the text out: the panel grows downward to hold every line
  // above its buttons.
  void show(const std::string& message, const std::string& okText, const std::string& cancelText,
            const std::shared_ptr<Button>& waiting);
  // Back to the page that was active before.
  void close();
  // "Ok": closes, then runs the trigger's command with the trigger confirmed.
  void accept();

  void update() override;  // the pointer over the requester's page is always over the GUI
  // The panel and its text, each line centred: the text's lines ("\n" between them), a line
  // wider than the panel broken between words, and a word wider than the panel, wherever it
  // stands, shown with "..." in place of its middle.
  void draw() override;
  // The text's lines as the panel shows them.
  const std::vector<std::string>& shownLines() const { return shownLines_; }

 private:
  std::vector<std::string> shownLines_;  // the text as the panel shows it (laid out by show)
};
