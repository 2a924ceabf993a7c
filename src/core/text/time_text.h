#pragma once

#include <cstdint>
#include <string>

namespace zunta {

// A time in hundredths of a second as the program shows it: "5,43" below a minute, "1:05,43" from
// a minute on; minutes are not limited, so an hour shows as "60:00,00". A negative time, which no
// play produces, shows as its magnitude with a leading minus.
std::string TimeText(int32_t value);

}  // namespace zunta
