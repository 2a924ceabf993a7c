#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

#include "core/play/timeline_scale.h"
#include "core/text/currency.h"

namespace zunta {

// The running time of the time indicator and the rule that raises one range's expiry as each range
// end is passed, apart from any clock or window: the widget feeds it readings and raises what it
// answers. Elapsed times and limits are fixed-point hundredths of a second.
class TimelineCount {
 public:
  // What a reading asks the caller to raise: at most one range's expiry, and whether the count
  // must stop (the last range has been reached, raised now or before).
  struct Expiry {
    std::optional<TimeRange> raise;
    bool stop = false;
  };

  // Sets a range's end time in seconds; its limit becomes the end time × 100 hundredths.
  void SetEnd(TimeRange range, Currency seconds);
  // The range's limit in hundredths.
  Currency Limit(TimeRange range) const { return limits_[Index(range)]; }

  // Clears the five raised flags and sets the elapsed time to 0.
  void Reset();

  // Takes a new elapsed value; false when it equals the previous one exactly, in which case
  // nothing else happens on this tick.
  bool Advance(Currency elapsed);

  // Judges the current elapsed time against the limits from the last range back to the first;
  // only the first range reached counts, so each call raises at most one expiry and a range end
  // overtaken together with a later one is never reported.
  Expiry CheckExpiry();

  Currency Elapsed() const { return elapsed_; }
  // The elapsed time rounded to whole hundredths, half to even.
  int64_t TimeElapsed() const { return elapsed_.RoundToWhole(); }
  // Whether the range's expiry has been raised since the last Reset.
  bool Fired(TimeRange range) const { return fired_[Index(range)]; }

 private:
  static constexpr int Index(TimeRange range) { return static_cast<int>(range); }

  std::array<Currency, kTimeRangeCount> limits_{};
  std::array<bool, kTimeRangeCount> fired_{};
  Currency elapsed_;
};

// A duration as fixed-point hundredths of a second (four decimals, i.e. whole microseconds),
// rounded half to even.
Currency HundredthsOf(std::chrono::nanoseconds duration);

}  // namespace zunta
