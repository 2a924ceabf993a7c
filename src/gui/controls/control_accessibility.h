#pragma once

#include <QAccessible>

class QWidget;

namespace zunta {

// Makes the four controls known to screen readers with the roles they play (a push button, a
// tile, a lamp, a progress bar); without it every one of them is an unnamed filler. Installed
// once for the whole program; each control calls it when it is made, so no start-up step is
// needed.
void InstallControlAccessibility();

// Tells screen readers (and a test's update handler) that `event` happened to `widget`.
void NotifyAccessible(QWidget* widget, QAccessible::Event event);

}  // namespace zunta
