/*
 * Gives each way a store can fail its number, source and Russian description. The named
 * constructors all end in Make, which looks the description up by the number, so the two cannot
 * disagree.
 */
#include "core/store/store_error.h"

#include <system_error>
#include <utility>

#include "core/store/error_text.h"

namespace zunta {

namespace {

StoreError Make(int32_t number, std::string source) {
  return StoreError{number, std::move(source), ErrorText(number, kRussianLanguage)};
}

}  // namespace

StoreError StoreError::PathNotSet(std::string_view storeName) {
  return Make(kPathNotSet, std::string(storeName));
}

StoreError StoreError::InvalidFile(std::string_view storeName) {
  return Make(kInvalidFile, std::string(storeName));
}

StoreError StoreError::CannotOpen(int failure) {
  return Make(kCannotOpen, FailureSource(failure));
}

StoreError StoreError::CannotRead(int failure) {
  return Make(kCannotRead, FailureSource(failure));
}

// Takes the path of a failed read, so that its source has the same form.
StoreError StoreError::Damaged() {
  return CannotRead(DamagedContentFailure());
}

StoreError StoreError::CannotWrite(int failure) {
  return Make(kCannotWrite, FailureSource(failure));
}

StoreError StoreError::CannotWrite(std::string reason) {
  return Make(kCannotWrite, std::move(reason));
}

// The number first, for whoever matches on it, then the system's words, for whoever reads it.
std::string FailureSource(int failure) {
  // The generic category, because these are <cerrno> numbers; on Windows the system category would
  // read them as system error codes.
  return std::to_string(failure) + ": " + std::generic_category().message(failure);
}

int DamagedContentFailure() {
  return static_cast<int>(std::errc::bad_message);
}

}  // namespace zunta
