#include "gui/play/live_status.h"

#include "gui/controls/control_accessibility.h"
#include "gui/play/play_accessibility.h"

namespace zunta {

LiveStatus::LiveStatus(QWidget* parent) : QWidget(parent) {
  InstallPlayAccessibility();
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  // Shown, so that readers take it for a live part of the window, yet out of sight.
  setGeometry(0, 0, 1, 1);
}

void LiveStatus::Announce(const QString& text) {
  if (text == accessibleName()) {
    NotifyAccessible(this, QAccessible::NameChanged);
  } else {
    setAccessibleName(text);
  }
  emit Announced(text);
}

void LiveStatus::paintEvent(QPaintEvent* /*event*/) {
  // Nothing to see.
}

}  // namespace zunta
