#pragma once

#include <compare>
#include <cstdint>

namespace zunta {

// A signed fixed-point decimal with four places, held as a count of ten-thousandths. The program
// keeps its times in it (the time indicator's range ends in seconds; elapsed, best and average
// times in hundredths of a second) and the stores write it as their "currency" value.
class Currency {
 public:
  constexpr Currency() = default;

  // From the raw count of ten-thousandths.
  static constexpr Currency FromRaw(int64_t tenThousandths) { return Currency(tenThousandths); }
  // From a whole number.
  static constexpr Currency FromWhole(int64_t whole) { return Currency(whole * kScale); }
  // From a double, rounded half to even to the nearest ten-thousandth and clamped to the range.
  static Currency FromDouble(double value);

  constexpr int64_t Raw() const { return raw_; }
  double ToDouble() const { return static_cast<double>(raw_) / kScale; }
  // The value rounded to a whole number, half to even.
  int64_t RoundToWhole() const;

  constexpr Currency operator+(Currency other) const { return Currency(raw_ + other.raw_); }
  constexpr Currency operator-(Currency other) const { return Currency(raw_ - other.raw_); }
  constexpr Currency operator*(int64_t factor) const { return Currency(raw_ * factor); }
  // Division by a whole number, rounded half to even to the nearest ten-thousandth; by 0 gives 0.
  Currency DividedBy(int64_t divisor) const;

  constexpr auto operator<=>(const Currency&) const = default;

  static constexpr int64_t kScale = 10000;

 private:
  constexpr explicit Currency(int64_t raw) : raw_(raw) {}
  int64_t raw_ = 0;
};

}  // namespace zunta
