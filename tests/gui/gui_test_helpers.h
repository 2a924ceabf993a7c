#pragma once

// Small helpers the widget tests share: reading pixels back, sending exact mouse events, and a
// clock that a test steps by hand.

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWidget>
#include <chrono>

#include "gui/ui/program_fonts.h"

namespace zunta::testing {

// The widget's pixels as it paints them now.
inline QImage Pixels(QWidget& widget) {
  return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QColor PixelAt(const QImage& image, int x, int y) {
  return QColor(image.pixel(x, y));
}

// The colour as "r,g,b", so that a failing comparison names the colours.
inline std::string Rgb(const QColor& colour) {
  return std::to_string(colour.red()) + "," + std::to_string(colour.green()) + "," +
         std::to_string(colour.blue());
}

// Sends one mouse event of `type` at the widget-local `position` (fractions allowed), the way
// the platform would deliver it to the widget holding the pointer.
inline void SendMouse(QWidget& widget, QEvent::Type type, QPointF position,
                      Qt::MouseButton button = Qt::NoButton,
                      Qt::MouseButtons buttons = Qt::NoButton,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QMouseEvent event(type, position, widget.mapToGlobal(position), button, buttons, modifiers,
                    QPointingDevice::primaryPointingDevice());
  QApplication::sendEvent(&widget, &event);
}

// A clock for the time indicator that moves only when the test says so.
class SteppedClock {
 public:
  std::chrono::steady_clock::time_point Now() const { return now_; }
  // Sets the time to `seconds` after the clock's origin.
  void SetSeconds(double seconds) {
    now_ = origin_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(seconds));
  }

 private:
  std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point now_ = origin_;
};

}  // namespace zunta::testing
