/*
 * Measures texts with Qt's metrics at the zoomed size, rebuilding the metrics only when the size
 * differs from the last one asked. The reference Metrics returns is good until a call with another
 * size.
 */
#include "gui/play/font_measure.h"

#include <QString>

namespace zunta {

QFont FontMeasure::At(double points) const {
  QFont font = font_;
  font.setPointSizeF(points * zoom_);
  return font;
}

const QFontMetrics& FontMeasure::Metrics(double points) const {
  if (!cached_ || cachedPoints_ != points) {
    cached_.emplace(At(points));
    cachedPoints_ = points;
  }
  return *cached_;
}

int32_t FontMeasure::Width(std::string_view text, double points) const {
  return Metrics(points).horizontalAdvance(
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

int32_t FontMeasure::LineHeight(double points) const {
  return Metrics(points).height();
}

}  // namespace zunta
