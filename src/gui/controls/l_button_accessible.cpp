/*
 * Answers a screen reader from the button's current caption, tooltip and enabled state, and turns
 * the press action into Click.
 */
#include "gui/controls/l_button_accessible.h"

#include "gui/controls/l_button.h"

namespace zunta {

LButtonAccessible::LButtonAccessible(LButton* button)
    : QAccessibleWidget(button, QAccessible::Button) {}

LButton* LButtonAccessible::Button() const {
  return static_cast<LButton*>(widget());
}

// Texts set on the widget for readers win over the caption and tooltip. The description asks this
// same method for the name: without a caption, the tooltip "Справка" becomes the name and the
// description is empty.
QString LButtonAccessible::text(QAccessible::Text t) const {
  const LButton* button = Button();
  switch (t) {
    case QAccessible::Name:
      if (!button->accessibleName().isEmpty()) return button->accessibleName();
      return button->Caption().isEmpty() ? button->toolTip() : button->Caption();
    case QAccessible::Description: {
      if (!button->accessibleDescription().isEmpty()) return button->accessibleDescription();
      // A tooltip that already names the button is not said twice, nor one that is its name
      // with dots after it ("О программе...").
      QString tip = button->toolTip();
      while (tip.endsWith(u'.') || tip.endsWith(u'\u2026') || tip.endsWith(u' ')) tip.chop(1);
      return tip == text(QAccessible::Name) ? QString() : button->toolTip();
    }
    default:
      return QAccessibleWidget::text(t);
  }
}

QStringList LButtonAccessible::actionNames() const {
  QStringList names = QAccessibleWidget::actionNames();
  if (Button()->isEnabled()) names.prepend(pressAction());
  return names;
}

void LButtonAccessible::doAction(const QString& actionName) {
  LButton* button = Button();
  if (actionName == pressAction()) {
    // Checked again, since the button may have been disabled after the reader took its list of
    // actions. Click goes out alone, without MouseDown or the pressed face.
    if (button->isEnabled()) emit button->Click();
    return;
  }
  QAccessibleWidget::doAction(actionName);
}

}  // namespace zunta
