#pragma once

#include <cstdint>
#include <string>

namespace zunta {

// A number followed by the word for it in the form Russian gives that number: "1 попытка",
// "3 попытки", "5 попыток", "21 попытка", "12 попыток". `one`, `few` and `many` are the forms for
// 1, for 2 to 4 and for 5 to 20. A negative number takes the form of its magnitude.
std::string CountText(int64_t count, const std::string& one, const std::string& few,
                      const std::string& many);

}  // namespace zunta
