/*
 * Builds a fixed-size blue window around one text label: the constructor sizes both, and the
 * resize handler, which Qt runs before the first showing, centres the label.
 */
#include "gui/app/splash_window.h"
#include "gui/ui/design_units.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "gui/ui/design_units.h"
#include "gui/ui/plain_text.h"
#include "gui/ui/program_fonts.h"

namespace zunta {

namespace {

constexpr int kWidth = DesignPixels(6585);
constexpr int kHeight = DesignPixels(1620);

}  // namespace

SplashWindow::SplashWindow(const QString& message)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      message_(NewPlainLabel(message, this)) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(0, 0, 255));
  setPalette(palette);
  setAutoFillBackground(true);
  message_->setFont(ProgramFont("Tahoma", 11.25));
  message_->setStyleSheet("color: white; background: transparent;");
  // No layout manages the label, so it takes its text's size here, once the font is set; the
  // centring relies on it.
  message_->adjustSize();
  resize(kWidth, kHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // The screen's origin counts: 400 pixels centred on a 1000-wide screen starting at 1920 begin
    // at 2220.
    move(area.x() + (area.width() - kWidth) / 2, area.y() + (area.height() - kHeight) / 2);
  }
}

QString SplashWindow::Text() const {
  return message_->text();
}

void SplashWindow::resizeEvent(QResizeEvent*) {
  // A label wider than the window gets a negative offset and is cut equally at both ends.
  message_->move((width() - message_->width()) / 2, (height() - message_->height()) / 2);
}

}  // namespace zunta
