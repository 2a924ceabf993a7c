#pragma once

#include <QFont>
#include <QFontMetrics>
#include <optional>

#include "core/play/text_measure.h"

namespace zunta {

// Texts measured in one font family at any size, by Qt's font metrics: the same measures the
// tiles size themselves by, so that a layout worked out here is the one the tiles take. A size of
// the design is measured at it times `zoom`, the window's.
class FontMeasure : public TextMeasure {
 public:
  explicit FontMeasure(QFont font, double zoom = 1) : font_(std::move(font)), zoom_(zoom) {}

  int32_t Width(std::string_view text, double points) const override;
  int32_t LineHeight(double points) const override;

  // The font at `points` of the design, as a tile is dressed in it.
  QFont At(double points) const;

 private:
  const QFontMetrics& Metrics(double points) const;

  QFont font_;
  double zoom_;
  // The metrics of the size asked for last: a layout asks many times at one size in a row.
  mutable double cachedPoints_ = 0;
  mutable std::optional<QFontMetrics> cached_;
};

}  // namespace zunta
