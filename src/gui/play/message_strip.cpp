#include "gui/play/message_strip.h"

#include <QLabel>
#include <QPainter>

#include "gui/controls/control_accessibility.h"
#include "gui/play/play_accessibility.h"
#include "gui/ui/plain_text.h"
#include "gui/ui/program_fonts.h"

namespace zunta {

namespace {

constexpr double kTextPoints = 12;

}  // namespace

MessageStrip::MessageStrip(QWidget* parent)
    : QWidget(parent), label_(NewPlainLabel(QString(), this)) {
  InstallPlayAccessibility();
  label_->setFont(ProgramFont("Tahoma", kTextPoints));
  label_->setAlignment(Qt::AlignCenter);
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The label paints no background of its own, so the strip's colour shows around the text; the
  // colour comes from a palette, which costs no style sheet style.
  QPalette palette = label_->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  label_->setPalette(palette);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &MessageStrip::MessageHide);
  hide();
}

void MessageStrip::Message(const QString& text, ColorValue color, int32_t milliseconds) {
  MessageShow(text, color);
  if (milliseconds > 0) timer_.start(milliseconds);
}

void MessageStrip::MessageShow(const QString& text, ColorValue color) {
  timer_.stop();
  label_->setText(text);
  color_ = color;
  LayoutLabel();
  // The name first, so that a reader that hears of the strip showing reads the new text; the
  // alert for readers that take alerts.
  setAccessibleName(text);
  show();
  raise();
  update();
  NotifyAccessible(this, QAccessible::Alert);
}

void MessageStrip::SetZoom(double zoom) {
  label_->setFont(ProgramFont("Tahoma", kTextPoints * zoom));
  LayoutLabel();
}

void MessageStrip::MessageHide() {
  timer_.stop();
  hide();
}

QString MessageStrip::Text() const {
  return label_->text();
}

void MessageStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ToQColor(color_));
}

void MessageStrip::resizeEvent(QResizeEvent*) {
  LayoutLabel();
}

void MessageStrip::LayoutLabel() {
  label_->adjustSize();
  const int top = (height() - label_->height()) / 2 - 2;
  label_->setGeometry(0, top, width(), label_->height());
}

}  // namespace zunta
