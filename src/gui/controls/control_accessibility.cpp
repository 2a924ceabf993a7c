#include "gui/controls/control_accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

#include "gui/controls/l_button.h"
#include "gui/controls/l_button_accessible.h"
#include "gui/controls/timeline.h"
#include "gui/controls/timeline_accessible.h"

namespace zunta {
namespace {

QAccessibleInterface* ControlInterface(const QString& key, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  if (key == QLatin1String("zunta::LButton")) {
    return new LButtonAccessible(
        static_cast<LButton*>(widget));  // owned by the accessibility cache
  }
  if (key == QLatin1String("zunta::Timeline")) {
    return new TimelineAccessible(static_cast<Timeline*>(widget));  // owned as above
  }
  if (key == QLatin1String("zunta::Mola")) {
    // A tile the keyboard can reach is one to take or choose; the others (places) are sections
    // of the table that only say what they are. Not labels: a reader entering the table would
    // read every label in it before the tile it goes to. The container gives the focus policy
    // before the tile is first shown.
    const QAccessible::Role role =
        widget->focusPolicy() == Qt::NoFocus ? QAccessible::Section : QAccessible::Button;
    return new QAccessibleWidget(widget, role);  // owned as above
  }
  if (key == QLatin1String("zunta::CTLamp")) {
    // A picture with its state in its name (the bus knows no role for an indicator).
    return new QAccessibleWidget(widget, QAccessible::Graphic);  // owned as above
  }
  return nullptr;
}

}  // namespace

void InstallControlAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(&ControlInterface);
    return true;
  }();
  (void)installed;
}

void NotifyAccessible(QWidget* widget, QAccessible::Event event) {
  if (widget == nullptr) return;
  QAccessibleEvent notice(widget, event);
  QAccessible::updateAccessibility(&notice);
}

}  // namespace zunta
