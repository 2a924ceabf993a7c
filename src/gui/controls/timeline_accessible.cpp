/*
 * Presents the time bar to assistive technology as a progress bar with a value. Each query reads
 * the bar afresh and nothing is cached, so the answers follow the count; Timeline itself announces
 * when they change.
 */
#include "gui/controls/timeline_accessible.h"

#include "core/play/spoken_texts.h"
#include "core/play/timeline_text.h"
#include "gui/controls/timeline.h"

namespace zunta {

TimelineAccessible::TimelineAccessible(Timeline* timeline)
    : QAccessibleWidget(timeline, QAccessible::ProgressBar) {}

Timeline* TimelineAccessible::Bar() const {
  // The cast holds because the constructor accepts nothing but a Timeline.
  return static_cast<Timeline*>(widget());
}

QString TimelineAccessible::text(QAccessible::Text t) const {
  const Timeline* bar = Bar();
  switch (t) {
    case QAccessible::Name:
      // The tooltip stands in when no accessible name is set.
      return bar->accessibleName().isEmpty() ? bar->toolTip() : bar->accessibleName();
    case QAccessible::Description:
      return QString::fromStdString(
          TimelineDescription(bar->TimeElapsed(), bar->RangesPassed(), kTimeRangeCount));
    case QAccessible::Value:
      return QString::fromStdString(FormatHundredths(bar->TimeElapsed()));
    default:
      return QAccessibleWidget::text(t);
  }
}

void* TimelineAccessible::interface_cast(QAccessible::InterfaceType t) {
  // The explicit cast yields the address of the value interface's part of this object, which a
  // caller receiving a bare void pointer relies on.
  if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  return QAccessibleWidget::interface_cast(t);
}

QVariant TimelineAccessible::currentValue() const {
  return static_cast<double>(Bar()->TimeElapsed()) / 100.0;
}

void TimelineAccessible::setCurrentValue(const QVariant& /*value*/) {
  // The running time is the clock's; a reader cannot set it.
}

QVariant TimelineAccessible::maximumValue() const {
  // In seconds, like currentValue, so the two can be compared.
  return Bar()->Time2().ToDouble();
}

QVariant TimelineAccessible::minimumValue() const {
  return 0.0;
}

QVariant TimelineAccessible::minimumStepSize() const {
  return 0.0;
}

}  // namespace zunta
