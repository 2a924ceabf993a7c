/*
 * Ties a window's zoom and place to the free area of its screen. Start, ZoomTo and SetMaximised
 * all go through Apply, which records the zoom and then runs the layout callback. Centring and
 * clamping read the window's size, so they come after that layout.
 */
#include "gui/play/window_zoomer.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "core/app/window_zoom.h"

namespace zunta {

WindowZoomer::WindowZoomer(QWidget& window, QSize design, std::function<void(double zoom)> apply)
    : window_(window), design_(design), apply_(std::move(apply)) {}

void WindowZoomer::Apply(double zoom) {
  zoom_ = zoom;
  apply_(zoom);
}

QRect WindowZoomer::FreeArea() const {
  const QScreen* on =
      window_.screen() != nullptr ? window_.screen() : QGuiApplication::primaryScreen();
  return on != nullptr ? on->availableGeometry() : QRect(QPoint(0, 0), design_);
}

double WindowZoomer::Fitting() const {
  const QRect free = FreeArea();
  return WindowZoom::Fitting({design_.width(), design_.height()}, {free.width(), free.height()});
}

void WindowZoomer::Start(double saved) {
  Apply(WindowZoom::AtStart(saved, Fitting()));
}

void WindowZoomer::ZoomTo(double zoom) {
  // A zoom chosen while maximised ends that state and leaves the saved zoom and place unused.
  if (maximised_) {
    maximised_ = false;
  }
  Apply(zoom);
  KeepOnScreen();
}

void WindowZoomer::SetMaximised(bool maximised) {
  if (maximised == maximised_) return;
  if (maximised) {
    // Saved before Apply, which overwrites zoom_.
    restoredZoom_ = zoom_;
    restoredAt_ = window_.pos();
    Apply(Fitting());
    QRect frame(QPoint(0, 0), window_.size());
    frame.moveCenter(FreeArea().center());
    window_.move(frame.topLeft());
    KeepOnScreen();
    maximised_ = true;
    return;
  }
  maximised_ = false;
  Apply(restoredZoom_);
  window_.move(restoredAt_);
  KeepOnScreen();
}

void WindowZoomer::KeepOnScreen() {
  const QRect free = FreeArea();
  QRect frame = window_.frameGeometry();
  // QRect::right() is left + width - 1, hence the + 1: in an area 1920 wide from 0, a frame 800
  // wide starts at 1120 at most. For a frame wider than the area, max keeps clamp's bounds in
  // order and the left edge wins.
  frame.moveLeft(std::clamp(frame.left(), free.left(),
                            std::max(free.left(), free.right() + 1 - frame.width())));
  frame.moveTop(std::clamp(frame.top(), free.top(),
                           std::max(free.top(), free.bottom() + 1 - frame.height())));
  if (frame.topLeft() != window_.frameGeometry().topLeft())
    window_.move(window_.pos() + frame.topLeft() - window_.frameGeometry().topLeft());
}

}  // namespace zunta
