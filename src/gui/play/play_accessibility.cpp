/*
 * Gives four widget classes of the main window their screen reader roles through a factory that Qt
 * calls with a class name and an object.
 */
#include "gui/play/play_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace zunta {
namespace {

QAccessibleInterface* PlayInterface(const QString& key, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  // Each interface below is owned by the accessibility cache.
  if (key == QLatin1String("zunta::MainWindow")) {
    return new QAccessibleWidget(widget, QAccessible::Window);
  }
  if (key == QLatin1String("zunta::GameTable")) {
    return new QAccessibleWidget(widget, QAccessible::Pane);
  }
  if (key == QLatin1String("zunta::MessageStrip")) {
    return new QAccessibleWidget(widget, QAccessible::AlertMessage);
  }
  if (key == QLatin1String("zunta::LiveStatus")) {
    return new QAccessibleWidget(widget, QAccessible::StatusBar);
  }
  // Null tells Qt that this factory has no answer, so its search goes on.
  return nullptr;
}

}  // namespace

void InstallPlayAccessibility() {
  // The static is initialised on the first call only, so later calls install no second factory.
  static const bool installed = [] {
    QAccessible::installFactory(&PlayInterface);
    return true;
  }();
  (void)installed;
}

}  // namespace zunta
