#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace zunta {

// How a store call waits for a file that another instance holds locked: it processes the
// caller's messages before every attempt, says once that it waits when the wait has lasted a
// while, and gives up after a bounded time, so that a machine that hangs in the middle of a change
// freezes no other machine for long. The store's attempt limit stays an upper bound besides.
struct LockWait {
  using Clock = std::chrono::steady_clock;

  // Run before every attempt, so that the caller's window stays alive; none when empty.
  std::function<void()> processMessages;
  // How long a call waits for a lock held elsewhere before it gives up with error 8.
  Clock::duration limit = std::chrono::seconds(30);
  // A moment no wait goes past, however long its own limit: for calls that share one limit, as
  // the program's start does, so that a held file costs the start one wait and not one per call.
  std::optional<Clock::time_point> deadline;
  // After this much waiting, `waiting(true)` is called once; when a wait so announced ends, won
  // or given up, `waiting(false)`.
  Clock::duration noticeAfter = std::chrono::seconds(1);
  std::function<void(bool)> waiting;
  // The clock the wait is measured by, and the pause between two attempts: the steady clock and
  // a sleep when empty. A test steps a clock of its own in `pause`, so that no wait of its own
  // depends on how fast the machine is.
  std::function<Clock::time_point()> now;
  std::function<void(std::chrono::microseconds)> pause;
};

}  // namespace zunta
