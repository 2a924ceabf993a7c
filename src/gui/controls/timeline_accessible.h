#pragma once

#include <QAccessibleWidget>

namespace zunta {

class Timeline;

// What a screen reader learns of the time bar: a progress bar named by its tooltip, whose value is
// the running time in seconds out of the time limit, described by the running time and the range
// it has reached. The running time is read when asked; the bar tells of a change only as a range
// passes, not on every tick.
class TimelineAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit TimelineAccessible(Timeline* timeline);

  QString text(QAccessible::Text t) const override;
  void* interface_cast(QAccessible::InterfaceType t) override;

  QVariant currentValue() const override;
  void setCurrentValue(const QVariant& value) override;
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;

 private:
  Timeline* Bar() const;
};

}  // namespace zunta
