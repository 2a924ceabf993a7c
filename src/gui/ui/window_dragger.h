#pragma once

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>

class QWidget;

namespace zunta {

// Moves a frameless window with the mouse: hands the move to the window system where it can, and
// where it cannot (the offscreen platform, an X server without a window manager) follows the
// pointer itself until the left button is released. Used by the dialogs' title bars and by the
// main window.
class WindowDragger : public QObject {
  Q_OBJECT

 public:
  // Drags `window` (a top-level widget).
  explicit WindowDragger(QWidget* window);
  ~WindowDragger() override;

  // Starts a move for a press of `button` at `globalPress` (screen pixels). Only the left button
  // moves the window; other buttons do nothing and give false.
  bool Start(Qt::MouseButton button, QPointF globalPress);

  // Whether a move of our own (not the window system's) is following the pointer.
  bool Dragging() const { return dragging_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Finish();

  QPointer<QWidget> window_;
  QPoint pressAt_;
  QPoint windowAt_;
  bool dragging_ = false;
};

}  // namespace zunta
