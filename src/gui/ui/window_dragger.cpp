#include "gui/ui/window_dragger.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace zunta {

WindowDragger::WindowDragger(QWidget* window) : QObject(window), window_(window) {}

WindowDragger::~WindowDragger() {
  Finish();
}

bool WindowDragger::Start(Qt::MouseButton button, QPointF globalPress) {
  if (button != Qt::LeftButton || window_ == nullptr) return false;
  if (dragging_) return true;
  QWindow* handle = window_->windowHandle();
  if (handle != nullptr && handle->startSystemMove()) return true;
  pressAt_ = globalPress.toPoint();
  windowAt_ = window_->pos();
  dragging_ = true;
  // The press went to whichever widget was under the pointer and that widget holds the implicit
  // grab; watching the whole application sees the moves and the release wherever they go.
  qApp->installEventFilter(this);
  return true;
}

void WindowDragger::Finish() {
  if (!dragging_) return;
  dragging_ = false;
  qApp->removeEventFilter(this);
}

bool WindowDragger::eventFilter(QObject* watched, QEvent* event) {
  if (!dragging_) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseMove: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (!(mouse->buttons() & Qt::LeftButton)) {
        // The release went elsewhere (another application took the pointer): the move is over.
        Finish();
        return false;
      }
      if (window_ != nullptr) {
        window_->move(windowAt_ + (mouse->globalPosition().toPoint() - pressAt_));
      }
      return true;
    }
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return true;
      Finish();
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      return true;
    default:
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace zunta
