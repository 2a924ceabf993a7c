#include "core/text/character_class.h"

namespace zunta {

// Unicode's White_Space property, which has not changed since Unicode 6.3.
bool IsWhiteSpace(int32_t point) {
  switch (point) {
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return (point >= 0x09 && point <= 0x0D) || (point >= 0x2000 && point <= 0x200A);
  }
}

bool IsControlCharacter(int32_t point) {
  return (point >= 0 && point <= 0x1F) || (point >= 0x7F && point <= 0x9F);
}

}  // namespace zunta
