#pragma once

#include <QColor>
#include <cstdint>

namespace zunta {

// A colour as the program stores it: red in the low byte, green in the second, blue in the third.
// A value with bit 31 set names a system colour by the index in its low byte.
using ColorValue = uint32_t;

// The colour a value stands for. System colours are taken from the application's palette; an
// index without a counterpart there gives the window colour.
QColor ToQColor(ColorValue value);

// The stored value of an opaque colour (the alpha channel is dropped).
ColorValue ToColorValue(const QColor& colour);

}  // namespace zunta
