#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zunta {

// The error that the players and results stores report. `number` is a number of the ErrorText
// catalogue; `source` is the store's name ("LRNUsers", "LRNSess") for 1 and 2, and for 8, 11 and
// 12 the decimal error number of the underlying failure and the system's words for it ("2: No such
// file or directory"); `description` is the Russian text.
// Made only through the named constructors, one for each way a store can fail.
struct StoreError {
  // The catalogue numbers the stores raise.
  static constexpr int32_t kPathNotSet = 1;
  static constexpr int32_t kInvalidFile = 2;
  static constexpr int32_t kCannotOpen = 8;
  static constexpr int32_t kCannotRead = 11;
  static constexpr int32_t kCannotWrite = 12;

  // 1: the store has no Path.
  static StoreError PathNotSet(std::string_view storeName);
  // 2: the file is not one of the store's files (its magic, or the players list's entry 0).
  static StoreError InvalidFile(std::string_view storeName);
  // 8: the file could not be opened; `failure` is the error number of the last attempt.
  static StoreError CannotOpen(int failure);
  // 11: reading the file, or finding or changing something in its list, failed.
  static StoreError CannotRead(int failure);
  // 11 for content that cannot be decoded, with DamagedContentFailure() as source.
  static StoreError Damaged();
  // 12: writing or closing the file failed.
  static StoreError CannotWrite(int failure);
  // 12 for a reason that no error number names; `reason` is the source.
  static StoreError CannotWrite(std::string reason);

  int32_t number = 0;
  std::string source;
  std::string description;
};

// The source of an error of the underlying failure `failure`: its number and the system's words.
std::string FailureSource(int failure);

// The underlying failure number for damaged content (a store file that cannot be decoded).
int DamagedContentFailure();

}  // namespace zunta
