/*
 * Starts a pthread with a fixed-size stack that runs a heap-held body. The body runs the entry
 * under a catch-all guard, then clears the shared State's running flag and notifies `finished`.
 * TThread keeps the pthread handle and joins or detaches it. Wait joins while the thread is still
 * joinable; otherwise it waits on the condition variable, which covers detached threads,
 * already-joined ones and entries run inline.
 */
#include "platform/thread.h"

#include <cstring>
#include <exception>
#include <string>

#include "platform/console.h"

namespace platform {

namespace {
// Catching everything lets the caller still clear `running` afterwards; an empty function is
// skipped.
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

namespace {

// The start routine of every worker: runs the heap-held body, then frees it.
void* runBody(void* body) {
  const std::unique_ptr<std::function<void()>> owned(static_cast<std::function<void()>*>(body));
  (*owned)();
  return nullptr;
}

}  // namespace

TThread::TThread(std::function<void()> entry) : state_(std::make_shared<State>()) {
  // The lambda holds its own copy of the shared State, so a detached thread can still signal after
  // the TThread is destroyed.
  auto body = std::make_unique<std::function<void()>>([state = state_, entry = std::move(entry)]() {
    runGuarded(entry);
    std::lock_guard lock(state->mutex);
    state->running = false;
    state->finished.notify_all();
  });
  pthread_attr_t attributes;
  int error = pthread_attr_init(&attributes);
  if (error == 0) {
    pthread_attr_setstacksize(&attributes, kStackBytes);
    error = pthread_create(&thread_, &attributes, runBody, body.get());
    pthread_attr_destroy(&attributes);
  }
  if (error == 0) {
    // Ownership passes to the thread only after pthread_create succeeded; on failure `body` still
    // owns it and runs it below.
    body.release();  // the thread frees it
    started_ = joinable_ = true;
    return;
  }
  // The work must still be done: a room whose loader never ran would stay empty.
  Print(std::string("THREAD: could not start a thread (") + std::strerror(error) +
        "), running its entry now");
  (*body)();
}

TThread::~TThread() {
  if (!joinable_) return;
  // A thread cannot join itself, so the last owner being destroyed on the worker detaches it
  // instead.
  if (pthread_equal(thread_, pthread_self()))
    pthread_detach(thread_);
  else
    pthread_join(thread_, nullptr);
}

bool TThread::Running() const {
  std::lock_guard lock(state_->mutex);
  return state_->running;
}

void TThread::Wait() {
  // On its own thread the entry is still running, so waiting for `running` to clear would never
  // end.
  if (started_ && pthread_equal(thread_, pthread_self())) return;
  if (joinable_) {
    pthread_join(thread_, nullptr);
    joinable_ = false;
    return;
  }
  // Reached after Detach, after an earlier join, or when the entry ran inline (running already
  // false).
  std::unique_lock lock(state_->mutex);
  state_->finished.wait(lock, [&] { return !state_->running; });
}

void TThread::Detach() {
  if (!joinable_) return;
  pthread_detach(thread_);
  joinable_ = false;
}

}  // namespace platform
