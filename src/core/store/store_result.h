#pragma once

#include <utility>
#include <variant>

#include "core/store/store_error.h"

namespace zunta {

// What a store member returns: its result, or the StoreError it raised instead.
template <typename T>
class [[nodiscard]] StoreResult {
 public:
  StoreResult(T value) : outcome_(std::in_place_index<0>, std::move(value)) {}
  StoreResult(StoreError error) : outcome_(std::in_place_index<1>, std::move(error)) {}

  // True when the member finished without an error.
  bool Ok() const { return outcome_.index() == 0; }
  // The result; only when Ok().
  const T& Value() const { return std::get<0>(outcome_); }
  // The error; only when !Ok().
  const StoreError& Error() const { return std::get<1>(outcome_); }

 private:
  std::variant<T, StoreError> outcome_;
};

}  // namespace zunta
