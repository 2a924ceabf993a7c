#include "core/text/uniform_random.h"

namespace zunta {

double UniformRandom::Next() {
  // The top 53 bits fill a double's mantissa exactly; the distributions of <random> are free to
  // differ between standard libraries.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace zunta
