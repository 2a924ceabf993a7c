#pragma once

#include <cstdint>
#include <string>

namespace zunta {

// The language identifier of Russian, which both stores always pass.
inline constexpr int32_t kRussianLanguage = 1049;

// The description of a store error number: the Russian text for language 1049, the English text for
// any other identifier, and an empty text for 9 and for numbers outside 1 to 12.
std::string ErrorText(int32_t number, int32_t language);

}  // namespace zunta
