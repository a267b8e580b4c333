// Worker threads, with the start/running/wait/detach calls the world's room loaders use. A thread
// runs its entry once; an exception escaping the entry is caught and reported on the console
// instead of ending the program. Wait and Detach are called by the thread that owns the TThread
// (the main thread for room loaders); Running by any thread.
//
// A worker's stack is kStackBytes, not the system's usual 8 MB: the start-up's dozens of room
// loaders then fit the C library's cache of stacks, which it reuses instead of mapping and
// unmapping each one.
#pragma once

#include <pthread.h>

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace platform {

class TThread {
 public:
  static constexpr std::size_t kStackBytes = std::size_t(512) << 10;

  // Starts a thread that runs entry() once. Use CreateThread to make one. When the system
  // can't start another thread, says so on the console and runs the entry at once on the caller.
  explicit TThread(std::function<void()> entry);
  // Waits for a thread still running (unless called on that thread itself, which detaches);
  // never ends the program the way a joinable std::thread would.
  ~TThread();
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;

  bool Running()
      const;  // true from creation until the entry returns (also after Detach); any thread
  // Blocks until the entry has returned, detached or not; everything the entry wrote is then
  // visible to the caller. Nothing when it has returned already, or when called on the thread
  // itself.
  void Wait();
  void Detach();  // lets the thread finish on its own (Wait still waits for it); nothing when
                  // already waited

 private:
  struct State {  // shared with the thread, which may outlive this object when detached
    std::mutex mutex;
    std::condition_variable finished;
    bool running = true;
  };
  std::shared_ptr<State> state_;
  pthread_t thread_{};
  bool started_ = false;   // a thread was started (else the entry ran on the caller)
  bool joinable_ = false;  // started, and neither waited for nor detached
};

// Starts entry(args...) on a new thread (arguments are copied, as std::thread does).
template <class Entry, class... Args>
std::shared_ptr<TThread> CreateThread(Entry&& entry, Args&&... args) {
  return std::make_shared<TThread>(
      [fn = std::forward<Entry>(entry), ... a = std::forward<Args>(args)]() mutable {
        std::invoke(fn, a...);
      });
}

}  // namespace platform
