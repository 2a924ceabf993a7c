#include "gui/ui/reader_focus.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace zunta {

void ReaderFocus::TellCurrentItem(QAbstractItemView& list) {
  list.installEventFilter(new ReaderFocus(&list));  // owned by the list
}

void ReaderFocus::TellFocusBeforeCaret(QLineEdit& box) {
  box.installEventFilter(new ReaderFocus(&box));  // owned by the box
}

bool ReaderFocus::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::FocusIn) return false;
  if (auto* box = qobject_cast<QLineEdit*>(watched)) {
    if (held_) {
      // The focus held back comes now, unless the box has lost it meanwhile.
      held_ = false;
      return !box->hasFocus();
    }
    held_ = true;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    QCoreApplication::postEvent(box, new QFocusEvent(QEvent::FocusIn, reason));
    return true;
  }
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
