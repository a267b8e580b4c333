// Console output: the program's log lines and its fatal error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// ---- Console lines ----
void Print(std::string_view line);  // one line to standard output, flushed; any thread
// Message to standard error, exit code 1; no destructors run. Any thread: on the main thread it
// first gives a full-screen display its desktop mode back.
[[noreturn]] void RuntimeError(std::string_view message);

// ---- Test hook ----
// While a ConsoleCapture lives, every Print line (from any thread) is also recorded in it.
// Captures nest: each live capture records every line. Not copyable.
class ConsoleCapture {
 public:
  ConsoleCapture();
  ~ConsoleCapture();
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  std::vector<std::string> lines() const;          // lines printed so far, in order
  bool contains(std::string_view fragment) const;  // true when some line holds the fragment
  void clear();

 private:
  friend void Print(std::string_view line);
  std::vector<std::string> lines_;
};

}  // namespace platform
