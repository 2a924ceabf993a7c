/*
 * Paints the closed box itself so that its label can be shortened, and widens the open list before
 * the base class shows it.
 */
#include "gui/controls/elided_combo_box.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

namespace zunta {

ElidedComboBox::ElidedComboBox(QWidget* parent) : QComboBox(parent) {}

QString ElidedComboBox::ShownText() const {
  QStyleOptionComboBox option;
  initStyleOption(&option);
  const QRect text =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  // The label is drawn a pixel in from either side of the field.
  return fontMetrics().elidedText(currentText(), Qt::ElideRight, text.width() - 2);
}

// The list is at least as wide as the box: a 120-pixel box with a 150-pixel line gives 150 + 32 =
// 182. Width and elide mode are set before the base call, which opens the list.
void ElidedComboBox::showPopup() {
  int widest = width();
  const QFontMetrics metrics(view()->font());
  for (int i = 0; i < count(); ++i) {
    widest = std::max(widest, metrics.horizontalAdvance(itemText(i)) + 32);
  }
  view()->setTextElideMode(Qt::ElideNone);
  view()->setMinimumWidth(widest);
  QComboBox::showPopup();
}

void ElidedComboBox::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  // Only the copy in the style option is shortened; currentText() stays whole.
  option.currentText = ShownText();
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

}  // namespace zunta
