#pragma once

#include <string>

namespace zunta {

// A new identifier: the 32 upper-case hexadecimal digits of a fresh random (version 4) GUID, in
// the GUID's usual digit order without braces and hyphens. "" when the system gives no random
// bytes; callers then try again later.
std::string NewApplicationId();

}  // namespace zunta
