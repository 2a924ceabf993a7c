/*
 * Turns Qt's button flags, modifier flags and pointer positions into the numbers the controls'
 * mouse signals carry.
 */
#include "gui/controls/mouse_codes.h"

#include "core/text/rounding.h"

namespace zunta {

int16_t ButtonMask(Qt::MouseButtons buttons) {
  int16_t mask = 0;
  // The bits add up: left and middle together give 1 | 4 = 5.
  if (buttons & Qt::LeftButton) mask |= 1;
  if (buttons & Qt::RightButton) mask |= 2;
  if (buttons & Qt::MiddleButton) mask |= 4;
  return mask;
}

int16_t ShiftMask(Qt::KeyboardModifiers modifiers) {
  int16_t mask = 0;
  if (modifiers & Qt::ShiftModifier) mask |= 1;
  if (modifiers & Qt::ControlModifier) mask |= 2;
  if (modifiers & Qt::AltModifier) mask |= 4;
  return mask;
}

float RoundedCoordinate(qreal pixels) {
  // 2.5 becomes 2 and 3.5 becomes 4.
  return static_cast<float>(RoundHalfEven(pixels));
}

}  // namespace zunta
