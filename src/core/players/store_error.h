#pragma once

#include <cstdint>
#include <string>

namespace zunta {

// The error that the players and results stores report. `number` is a number of the ErrorText
// catalogue; `source` is the store's name ("LRNUsers", "LRNSess") for 1 and 2 and the decimal
// error number of the underlying failure for 8, 11 and 12; `description` is the Russian text.
struct StoreError {
  // The catalogue numbers the stores raise.
  static constexpr int32_t kPathNotSet = 1;
  static constexpr int32_t kInvalidFile = 2;
  static constexpr int32_t kCannotOpen = 8;
  static constexpr int32_t kCannotRead = 11;
  static constexpr int32_t kCannotWrite = 12;

  // An error for a store's own number 1 or 2, with the store's name as source.
  static StoreError OfStore(int32_t number, std::string storeName);
  // An error for number 8, 11 or 12, with the underlying failure's error number as source.
  static StoreError OfFailure(int32_t number, int failure);

  int32_t number = 0;
  std::string source;
  std::string description;
};

// The underlying failure number for damaged content (a store file that cannot be decoded).
int DamagedContentFailure();

}  // namespace zunta
