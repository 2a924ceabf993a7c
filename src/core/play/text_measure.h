#pragma once

#include <cstdint>
#include <string_view>

namespace zunta {

// How wide and how high texts come out in one font family at a given size, in the pixels of the
// table; the window answers from its font metrics, a test from a simple model. Sizes are in
// points, in half-point steps or finer.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // The advance of `text` (UTF-8) written on one line.
  virtual int32_t Width(std::string_view text, double points) const = 0;
  // The height of one line of text, as a tile sizes itself by it.
  virtual int32_t LineHeight(double points) const = 0;
};

}  // namespace zunta
