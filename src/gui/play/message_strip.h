#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>

#include "gui/controls/color_value.h"

class QLabel;

namespace zunta {

// The coloured message strip under the time bar: white text centred on a strip of the message's
// colour, hidden at rest. A new message replaces the one shown, its text, colour and timer alike.
// Screen readers meet it as an alert named by its text, shown and hidden with it.
class MessageStrip : public QWidget {
  Q_OBJECT

 public:
  explicit MessageStrip(QWidget* parent);

  // Shows `text` on `color` for `milliseconds`; 0 keeps it until hidden.
  void Message(const QString& text, ColorValue color, int32_t milliseconds);
  // Shows `text` until hidden; a pending hide of an earlier message is cancelled.
  void MessageShow(const QString& text, ColorValue color);
  void MessageHide();

  // The text's size times the window's zoom.
  void SetZoom(double zoom);

  QString Text() const;
  ColorValue Color() const { return color_; }
  // Whether a hide is pending, and when.
  bool TimerRunning() const { return timer_.isActive(); }
  int TimerInterval() const { return timer_.interval(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayoutLabel();

  QLabel* label_ = nullptr;
  QTimer timer_;
  ColorValue color_ = 8438015;
};

}  // namespace zunta
