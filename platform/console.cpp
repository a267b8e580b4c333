#include "platform/console.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <SDL.h>

namespace platform {

namespace {
// One lock for standard output and the captures, so lines from loader threads never interleave.
std::mutex& consoleMutex() {
  static std::mutex mutex;
  return mutex;
}
std::vector<ConsoleCapture*>& captures() {
  static std::vector<ConsoleCapture*> list;
  return list;
}
// Static initialisation runs on the main thread, the one that owns SDL video.
const std::thread::id mainThread = std::this_thread::get_id();
}  // namespace

void Print(std::string_view line) {
  std::lock_guard lock(consoleMutex());
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  for (ConsoleCapture* capture : captures()) capture->lines_.emplace_back(line);
}

void RuntimeError(std::string_view message) {
  {
    std::lock_guard lock(consoleMutex());
    std::fflush(stdout);
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
  }
  // Give a full-screen display its desktop mode back before leaving; from another thread SDL
  // could be pulled from under the main thread's hands, so the system restores the mode then.
  if (std::this_thread::get_id() == mainThread && SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_Quit();
  // _Exit: static destructors could meet running loader threads halfway through their work.
  std::_Exit(1);
}

ConsoleCapture::ConsoleCapture() {
  std::lock_guard lock(consoleMutex());
  captures().push_back(this);
}

ConsoleCapture::~ConsoleCapture() {
  std::lock_guard lock(consoleMutex());
  auto& list = captures();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::vector<std::string> ConsoleCapture::lines() const {
  std::lock_guard lock(consoleMutex());
  return lines_;
}

bool ConsoleCapture::contains(std::string_view fragment) const {
  std::lock_guard lock(consoleMutex());
  return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& line) {
    return line.find(fragment) != std::string::npos;
  });
}

void ConsoleCapture::clear() {
  std::lock_guard lock(consoleMutex());
  lines_.clear();
}

}  // namespace platform
