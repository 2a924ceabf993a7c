#pragma once

#include <QCursor>
#include <cstdint>

class QWidget;

namespace zunta {

// Pointer shape numbers as the controls store them: 0 is the default arrow, 99 the control's own
// picture (its MouseIcon); 1 to 15 the usual system shapes (arrow, cross, text beam, ..., sizing,
// hourglass, no-drop, arrow and hourglass, arrow and question mark).
inline constexpr int32_t kPointerDefault = 0;
inline constexpr int32_t kPointerCustom = 99;

// Gives `widget` the pointer of shape `pointer`; 99 shows `icon`. An unknown number shows the
// default arrow.
void ApplyMousePointer(QWidget& widget, int32_t pointer, const QCursor& icon);

// Whether two pointers look the same: the same shape, or the same picture and hot spot.
bool SameCursor(const QCursor& a, const QCursor& b);

}  // namespace zunta
