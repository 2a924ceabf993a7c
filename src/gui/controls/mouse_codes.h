#pragma once

#include <QtCore/qnamespace.h>
#include <cstdint>

namespace zunta {

// The mouse codes that the controls' mouse events carry: a button mask (1 left, 2 right,
// 4 middle) and a modifier mask (1 Shift, 2 Ctrl, 4 Alt).

// The mask of the given buttons; buttons beyond the three are left out.
int16_t ButtonMask(Qt::MouseButtons buttons);

// The mask of the held modifier keys.
int16_t ShiftMask(Qt::KeyboardModifiers modifiers);

// A pointer coordinate in pixels rounded to a whole number, a half going to the even neighbour.
float RoundedCoordinate(qreal pixels);

}  // namespace zunta
