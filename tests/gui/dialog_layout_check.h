#pragma once

// A check that a dialog's controls are laid out cleanly: each shown control within its container
// (inside the frame and below the title bar for the dialog itself), none on top of another, and
// no caption cut off by its control's width.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QRect>
#include <QWidget>
#include <string>

namespace zunta::testing {

inline std::string Describe(const QWidget& widget) {
  QString text;
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) text = label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) text = button->text();
  return widget.metaObject()->className() + std::string(" '") + text.toStdString() + "'";
}

// The shown direct children of `container` other than `skip`, within `inner` (container
// coordinates) and apart from each other.
inline void ExpectTidyChildren(const QWidget& container, QRect inner,
                               const QWidget* skip = nullptr) {
  std::vector<const QWidget*> shown;
  for (const QWidget* child : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child == skip || child->isHidden() || child->isWindow()) continue;
    shown.push_back(child);
    EXPECT_TRUE(inner.contains(child->geometry()))
        << Describe(*child) << " at " << child->x() << "," << child->y() << " " << child->width()
        << "x" << child->height();
    const auto* label = qobject_cast<const QLabel*>(child);
    const bool wraps = label != nullptr && label->wordWrap();
    if (!wraps && (label != nullptr || qobject_cast<const QAbstractButton*>(child) != nullptr)) {
      EXPECT_LE(child->sizeHint().width(), child->width()) << Describe(*child) << " is cut off";
    }
  }
  for (size_t a = 0; a < shown.size(); ++a) {
    for (size_t b = a + 1; b < shown.size(); ++b) {
      EXPECT_FALSE(shown[a]->geometry().intersects(shown[b]->geometry()))
          << Describe(*shown[a]) << " overlaps " << Describe(*shown[b]);
    }
  }
}

// The dialog's own area for controls: inside the three-pixel frame, below the 25-pixel title bar.
inline QRect DialogInnerArea(const QWidget& dialog) {
  return QRect(3, 28, dialog.width() - 6, dialog.height() - 31);
}

}  // namespace zunta::testing
