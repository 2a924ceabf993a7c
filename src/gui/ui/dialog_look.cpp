/*
 * Changes one palette role on a copy, so the widget's other colours stay.
 */
#include "gui/ui/dialog_look.h"

#include <QPalette>

namespace zunta {

void SetBaseColour(QWidget& widget, const QColor& colour) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Base, colour);
  widget.setPalette(palette);
}

}  // namespace zunta
