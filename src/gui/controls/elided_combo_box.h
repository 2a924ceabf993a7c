#pragma once

#include <QComboBox>

namespace zunta {

// A drop-down list whose chosen text, when too long for the box, ends in an ellipsis rather than
// being cut through a letter; its open list is as wide as its longest line, so that every line is
// read whole there.
class ElidedComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit ElidedComboBox(QWidget* parent);

  // The chosen text as the box shows it.
  QString ShownText() const;

  void showPopup() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace zunta
