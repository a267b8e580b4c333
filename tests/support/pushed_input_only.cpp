// The test programs drive the keyboard and mouse with events they push themselves. Their windows
// share one virtual screen, so what it sends (another program's window opening or closing under
// the pointer, or taking the focus) is left out: it would move this program's pointer or let go
// of its keys between two steps of a test.
#include "platform/input.h"

namespace {

[[maybe_unused]] const bool kPushedInputOnly = [] {
  platform::SetWindowSystemInput(false);
  return true;
}();

}  // namespace
