#pragma once

#include <QObject>

class QAbstractItemView;
class QLineEdit;

namespace zunta {

// Mends two ways in which screen readers miss where the focus went. A list that takes the focus
// tells of itself, not of its current item, so the item chosen beforehand (the current game, the
// current pseudonym) goes unsaid: the list's current item is told as focused once the list has the
// focus. A text box that Tab reaches moves its caret and selection while it takes the focus, so a
// reader hears of the caret first, takes the box as already announced and says nothing of it: the
// box takes in the focus one pass of the event loop later, after the focus has been told.
class ReaderFocus : public QObject {
  Q_OBJECT

 public:
  // Each is watched for the rest of its life; the watcher is its child.
  static void TellCurrentItem(QAbstractItemView& list);
  static void TellFocusBeforeCaret(QLineEdit& box);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using QObject::QObject;

  // A focus taken in that the box has yet to see.
  bool held_ = false;
};

}  // namespace zunta
