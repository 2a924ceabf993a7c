#pragma once

#include <QAccessibleWidget>

namespace zunta {

class LButton;

// What a screen reader learns of an image button: a push button named by its caption, or by its
// tooltip when it has none (the arrow and close buttons), with the tooltip as description beside a
// caption; pressing it through the reader clicks it, as Space would.
class LButtonAccessible : public QAccessibleWidget {
 public:
  explicit LButtonAccessible(LButton* button);

  QString text(QAccessible::Text t) const override;
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;

 private:
  LButton* Button() const;
};

}  // namespace zunta
