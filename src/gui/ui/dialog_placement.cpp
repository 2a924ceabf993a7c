/*
 * Centres one window over another in twips, then converts the result back to pixels.
 */
#include "gui/ui/dialog_placement.h"

#include <QWidget>

#include "core/app/saved_settings.h"

namespace zunta {

void PlaceOver(QWidget& dialog, const QWidget& main, int offsetTwips, float twipsPerPixelX,
               float twipsPerPixelY) {
  // A scale of zero or less becomes 15 twips per pixel, that of 96 dpi, so the divisions below
  // stay defined.
  const double tx = twipsPerPixelX > 0 ? twipsPerPixelX : 15.0;
  const double ty = twipsPerPixelY > 0 ? twipsPerPixelY : 15.0;
  const double left = main.x() * tx + CentredPosition(main.width() * tx, dialog.width() * tx);
  const double top =
      main.y() * ty + CentredPosition(main.height() * ty, dialog.height() * ty) - offsetTwips;
  dialog.move(static_cast<int>(left / tx), static_cast<int>(top / ty));
}

}  // namespace zunta
