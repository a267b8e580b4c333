#include "platform/thread.h"

#include <exception>
#include <string>
#include <system_error>

#include "platform/console.h"

namespace platform {

namespace {
void runGuarded(const std::function<void()>& entry) {
  try {
    if (entry) entry();
  } catch (const std::exception& error) {
    Print(std::string("THREAD: the thread's entry stopped with an exception: ") + error.what());
  } catch (...) {
    Print("THREAD: the thread's entry stopped with an exception");
  }
}
}  // namespace

TThread::TThread(std::function<void()> entry) : state_(std::make_shared<State>()) {
  auto body = [state = state_, entry = std::move(entry)]() {
    runGuarded(entry);
    std::lock_guard lock(state->mutex);
    state->running = false;
    state->finished.notify_all();
  };
  try {
    thread_ = std::thread(body);
    runner_ = thread_.get_id();
  } catch (const std::system_error& error) {
    // The work must still be done: a room whose loader never ran would stay empty.
    Print(std::string("THREAD: could not start a thread (") + error.what() +
          "), running its entry now");
    body();
  }
}

TThread::~TThread() {
  if (!thread_.joinable()) return;
  if (thread_.get_id() == std::this_thread::get_id())
    thread_.detach();
  else
    thread_.join();
}

bool TThread::Running() const {
  std::lock_guard lock(state_->mutex);
  return state_->running;
}

void TThread::Wait() {
  if (std::this_thread::get_id() == runner_) return;
  if (thread_.joinable()) {
    thread_.join();
    return;
  }
  std::unique_lock lock(state_->mutex);
  state_->finished.wait(lock, [&] { return !state_->running; });
}

void TThread::Detach() {
  if (thread_.joinable()) thread_.detach();
}

}  // namespace platform
