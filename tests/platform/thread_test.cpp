/*
 * Checks the thread handle returned by platform::CreateThread. It should run the entry with the
 * arguments given after it and report Running until the entry returns. It should also accept Wait
 * twice, Detach after Wait and Wait after Detach. Dropping the last handle of a running thread
 * must wait for the entry, even when that handle is dropped on the thread itself, and an exception
 * thrown by the entry must reach the console.
 */
#include "platform/thread.h"

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "platform/console.h"

namespace {

TEST(Thread, RunsItsEntryAndReportsRunningUntilItReturns) {
  std::promise<void> release;
  // The entry blocks on this gate until set_value, so the thread is certainly still running when
  // Running is checked just after creation.
  std::shared_future<void> gate = release.get_future().share();
  std::vector<int> decoded;
  auto thread = platform::CreateThread(
      [gate](std::vector<int>* out, int count) {
        gate.wait();
        for (int i = 0; i < count; ++i) out->push_back(i);
      },
      &decoded, 1000);
  EXPECT_TRUE(thread->Running());
  release.set_value();
  thread->Wait();
  EXPECT_FALSE(thread->Running());
  ASSERT_EQ(decoded.size(), 1000u) << "the entry's writes are visible after Wait";
  thread->Wait();  // waiting again does nothing
  thread->Detach();
  EXPECT_FALSE(thread->Running());
}

TEST(Thread, DetachedThreadKeepsRunningAndCanStillBeWaitedFor) {
  std::promise<void> release;
  std::shared_future<void> gate = release.get_future().share();
  std::atomic<int> done{0};
  // The same gate keeps the entry blocked across Detach, so Running is still true right after it.
  auto thread = platform::CreateThread([gate, &done] {
    gate.wait();
    done = 1;
  });
  thread->Detach();
  EXPECT_TRUE(thread->Running());
  release.set_value();
  thread->Wait();
  EXPECT_EQ(done.load(), 1);
  EXPECT_FALSE(thread->Running());
}

TEST(Thread, DroppingAHandleOfARunningThreadWaitsInsteadOfEndingTheProgram) {
  std::atomic<bool> finished{false};
  {
    // The handle goes out of scope while the entry sleeps for 20 ms, so finished being true
    // afterwards shows that its release waited for the entry.
    auto thread = platform::CreateThread([&finished] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      finished = true;
    });
  }
  EXPECT_TRUE(finished.load());

  // The last handle released by the thread itself: its destructor runs on that thread.
  auto slot = std::make_shared<std::shared_ptr<platform::TThread>>();
  auto ready = std::make_shared<std::atomic<bool>>(false);
  // The slot ends up holding the only strong handle, and the entry resets it from inside, so the
  // handle is released on its own thread; ready keeps the entry from resetting before the handle
  // is moved in.
  auto self = platform::CreateThread([slot, ready] {
    while (!ready->load()) std::this_thread::yield();
    slot->reset();
  });
  std::weak_ptr<platform::TThread> watch = self;
  *slot = std::move(self);
  // The loop that follows ends only when the weak link expires, which requires the handle released
  // on its own thread to be destroyed without ending the program.
  ready->store(true);
  while (!watch.expired()) std::this_thread::yield();
}

TEST(Thread, AnExceptionInTheEntryIsReportedNotFatal) {
  // The capture is made before the thread starts, so the report of the entry's exception is
  // recorded and can be searched for its message.
  platform::ConsoleCapture console;
  auto thread = platform::CreateThread([] { throw std::runtime_error("corrupt room"); });
  thread->Wait();
  EXPECT_FALSE(thread->Running());
  EXPECT_TRUE(console.contains("corrupt room"));
}

}  // namespace
