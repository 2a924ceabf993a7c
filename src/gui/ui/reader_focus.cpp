#include "gui/ui/reader_focus.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace zunta {

void ReaderFocus::TellCurrentItem(QAbstractItemView& list) {
  list.installEventFilter(new ReaderFocus(&list));  // owned by the list
}

bool ReaderFocus::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::FocusIn) return false;
  if (auto* list = qobject_cast<QAbstractItemView*>(watched)) {
    // After the list's own focus has been told, its current item's.
    QTimer::singleShot(0, list, [view = QPointer<QAbstractItemView>(list)] {
      if (view == nullptr || !view->hasFocus() || !view->currentIndex().isValid()) return;
      QAccessibleEvent focus(view.data(), QAccessible::Focus);
      // A list of one column counts its items as children from 0, row by row.
      focus.setChild(view->currentIndex().row());
      QAccessible::updateAccessibility(&focus);
    });
  }
  return false;
}

}  // namespace zunta
