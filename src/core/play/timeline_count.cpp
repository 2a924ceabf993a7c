/*
 * Turns elapsed-time readings into range expiries: Advance stores a reading, CheckExpiry judges
 * it, and Reset begins a new count but keeps the limits.
 */
#include "core/play/timeline_count.h"

#include "core/text/rounding.h"

namespace zunta {

void TimelineCount::SetEnd(TimeRange range, Currency seconds) {
  limits_[Index(range)] = seconds * 100;
}

void TimelineCount::Reset() {
  fired_ = {};
  elapsed_ = Currency();
}

bool TimelineCount::Advance(Currency elapsed) {
  if (elapsed == elapsed_) return false;
  elapsed_ = elapsed;
  return true;
}

TimelineCount::Expiry TimelineCount::CheckExpiry() {
  Expiry expiry;
  for (int i = kTimeRangeCount - 1; i >= 0; --i) {
    if (elapsed_ < limits_[i]) continue;
    if (!fired_[i]) {
      fired_[i] = true;
      expiry.raise = static_cast<TimeRange>(i);
    }
    // Set even when the expiry was raised earlier, so repeated checks past the last limit keep
    // asking for a stop.
    expiry.stop = i == Index(TimeRange::Two);
    break;
  }
  return expiry;
}

Currency HundredthsOf(std::chrono::nanoseconds duration) {
  // Ten-thousandths of a hundredth of a second are microseconds.
  return Currency::FromRaw(DivideHalfEven(duration.count(), 1000));
}

}  // namespace zunta
