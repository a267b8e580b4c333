#include "world/text/text_input.h"

#include <initializer_list>

#include "platform/clock.h"
#include "platform/draw2d.h"
#include "platform/input.h"

namespace {

constexpr int CHAR_ENTER = 13;
constexpr int CHAR_BACKSPACE = 8;
constexpr int CHAR_DELETE_BACK = 4;

// Arrow presses whose echo in the typed-character queue (the platform adds 37-40 for them) has not
// been taken yet, per arrow key 37 to 40.
int arrowEchoes[4] = {0, 0, 0, 0};

// Whether the typed character c is the echo of an arrow key rather than a typed "%", "&", "'" or
// "(".
bool isArrowEcho(int c) {
  if (c < platform::KEY_LEFT || c > platform::KEY_DOWN) return false;
  int& pending = arrowEchoes[c - platform::KEY_LEFT];
  if (pending > 0) {
    --pending;
    return true;
  }
  return platform::KeyDown(c);  // auto-repeat of a held arrow
}

}  // namespace

bool TInput::apply(int leftHits, int rightHits, int c) {
  const int length = static_cast<int>(_text.size());
  if (leftHits > 0 && cursor > 0) --cursor;
  if (rightHits > 0 && cursor < length) ++cursor;
  if (c == 0) return false;
  if (c == CHAR_ENTER) return true;
  if (c == CHAR_BACKSPACE || c == CHAR_DELETE_BACK) {
    if (cursor > 0) {
      // Beyond the end of a shorter text only the cursor moves back.
      if (cursor <= length) _text.erase(static_cast<std::size_t>(cursor - 1), 1);
      --cursor;
    }
    return false;
  }
  const int at = cursor < length ? (cursor > 0 ? cursor : 0) : length;
  _text.insert(static_cast<std::size_t>(at), 1, static_cast<char>(c & 0xFF));
  ++cursor;
  return false;
}

std::string TInput::Text(const std::string& text, int x, int y) {
  _text = text;
  const int left = platform::KeyHit(platform::KEY_LEFT);
  const int right = platform::KeyHit(platform::KEY_RIGHT);
  arrowEchoes[0] += left;
  arrowEchoes[2] += right;
  for (const int key : {platform::KEY_UP, platform::KEY_DOWN})
    arrowEchoes[key - platform::KEY_LEFT] += platform::KeyHit(key);

  int c = platform::GetChar();
  if (c == 0) {
    // An empty queue holds no echoes: a flush elsewhere may have dropped some.
    for (int& pending : arrowEchoes) pending = 0;
  } else if (isArrowEcho(c)) {
    c = 0;
  }
  if (apply(left, right, c)) {
    platform::FlushKeys();
    for (int& pending : arrowEchoes) pending = 0;
    return _text + END_MARK;
  }

  platform::SetScale(2, 2);
  platform::DrawText(_text, static_cast<float>(x), static_cast<float>(y));
  if (cursorVisible(platform::MilliSecs()))
    platform::DrawText("|", static_cast<float>(x - 6 + 2 * cursor * platform::TextWidth("A")),
                       static_cast<float>(y));
  return _text;
}

void TInput::reset() {
  _text.clear();
  cursor = 0;
  for (int& pending : arrowEchoes) pending = 0;
}

std::string InputText(const std::string& text, int x, int y) { return TInput::Text(text, x, y); }
