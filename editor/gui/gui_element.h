#pragma once
// GUIElement: the base of every widget, a rectangle in window pixels that can be hovered and
// clicked. Main thread only.

#include <memory>

class GUIElement : public std::enable_shared_from_this<GUIElement> {
 public:
  virtual ~GUIElement() = default;

  int visible = 1;    // drawn and updated only when non-zero
  int activated = 1;  // takes hover and clicks only when non-zero
  int on = 0;         // 1 while the pointer is over it
  int x = 0, y = 0, w = 16, h = 16;
  int box = 0;  // 1: a one-pixel white frame around the rectangle

  // The text box being typed into, or nullptr. Change it only through setActive, which also tells
  // the world (EditState::typingInInputBox) that keys are text now, not commands, and forgets the
  // key hits of the typing when it ends.
  static const std::shared_ptr<GUIElement>& active() { return active_; }
  static void setActive(const std::shared_ptr<GUIElement>& element);

  void position(int px, int py, int pw, int ph, int pbox);
  // Whether window pixel (px, py) is over the widget: x <= px < x + w and y < py < y + h (the
  // top row of pixels does not count).
  bool contains(int px, int py) const;

  // Hover and clicks: nothing unless visible and activated. Over the widget, `on` and the page's
  // inGUI become 1; a fresh left press (MouseHit, which clears it, so only the first hovered
  // widget in page order gets it) with the button still down runs onClick; the right button held
  // runs onRightClick every frame. Off it, `on` becomes 0.
  virtual void update();
  virtual void draw();   // the frame when `box` is set
  void drawBox() const;  // four white one-pixel lines around the rectangle
  // The rectangle filled at 70 % in (r, g, b), then its box; leaves the scale at 1.
  void drawPanel(int r, int g, int b) const;
  virtual void onClick() {}
  virtual void onRightClick() {}

 private:
  static inline std::shared_ptr<GUIElement> active_;
};
