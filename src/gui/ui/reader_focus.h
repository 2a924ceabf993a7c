#pragma once

#include <QObject>

class QAbstractItemView;

namespace zunta {

// Mends a way in which screen readers miss where the focus went: a list that takes the focus tells
// of itself, not of its current item, so the item chosen beforehand (the current game, the current
// pseudonym) goes unsaid. The list's current item is told as focused once the list has the focus.
class ReaderFocus : public QObject {
  Q_OBJECT

 public:
  // Each is watched for the rest of its life; the watcher is its child.
  static void TellCurrentItem(QAbstractItemView& list);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using QObject::QObject;
};

}  // namespace zunta
