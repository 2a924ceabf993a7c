/*
 * Builds store errors whose Russian description follows from the number; the source is a given
 * name or a failure number in decimal.
 */
#include "core/players/store_error.h"

#include <system_error>
#include <utility>

#include "core/players/error_text.h"

namespace zunta {

StoreError StoreError::OfStore(int32_t number, std::string storeName) {
  return StoreError{number, std::move(storeName), ErrorText(number, kRussianLanguage)};
}

StoreError StoreError::OfFailure(int32_t number, int failure) {
  return StoreError{number, std::to_string(failure), ErrorText(number, kRussianLanguage)};
}

int DamagedContentFailure() {
  // Has the value of EBADMSG, an errno number.
  return static_cast<int>(std::errc::bad_message);
}

}  // namespace zunta
