/*
 * Translates stored pointer shape numbers into Qt cursors and sets them on a widget, and compares
 * two cursors by their look.
 */
#include "gui/controls/mouse_pointer.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace zunta {
namespace {

Qt::CursorShape SystemShape(int32_t pointer) {
  switch (pointer) {
    case 2:
      return Qt::CrossCursor;
    case 3:
      return Qt::IBeamCursor;
    case 5:
    case 15:
      return Qt::SizeAllCursor;
    case 6:
      return Qt::SizeBDiagCursor;
    case 7:
      return Qt::SizeVerCursor;
    case 8:
      return Qt::SizeFDiagCursor;
    case 9:
      return Qt::SizeHorCursor;
    case 10:
      return Qt::UpArrowCursor;
    case 11:
      return Qt::WaitCursor;
    case 12:
      return Qt::ForbiddenCursor;
    case 13:
      return Qt::BusyCursor;
    case 14:
      return Qt::WhatsThisCursor;
    // Number 1 ends here too, together with the numbers that have no case, such as 4.
    default:
      return Qt::ArrowCursor;
  }
}

}  // namespace

void ApplyMousePointer(QWidget& widget, int32_t pointer, const QCursor& icon) {
  if (pointer == kPointerDefault) {
    // Unsetting, unlike setting an arrow, lets the widget show its parent's cursor again.
    widget.unsetCursor();
  } else if (pointer == kPointerCustom) {
    widget.setCursor(icon);
  } else {
    widget.setCursor(SystemShape(pointer));
  }
}

bool SameCursor(const QCursor& a, const QCursor& b) {
  if (a.shape() != b.shape()) return false;
  if (a.shape() != Qt::BitmapCursor) return true;
  // Pixmaps have no equality operator, so the pictures are compared as images, after the cheaper
  // hot spot test.
  return a.hotSpot() == b.hotSpot() && a.pixmap().toImage() == b.pixmap().toImage();
}

}  // namespace zunta
