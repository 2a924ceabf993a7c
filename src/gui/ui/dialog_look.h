#pragma once

#include <QColor>
#include <QWidget>

#include "gui/controls/color_value.h"

namespace zunta {

// The look the game list, the settings and the about box share: their blue-grey background and
// the margin between their edges and their controls.
inline constexpr ColorValue kDialogBackColour = 0xD0D8DC;
inline constexpr int kDialogMargin = 14;

// Gives the text or list area of `widget` (its base) the colour `colour`.
void SetBaseColour(QWidget& widget, const QColor& colour);

}  // namespace zunta
