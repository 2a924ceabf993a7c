#include "gui/ui/zoomed_layout.h"

#include <QWidget>

#include "core/app/window_zoom.h"

namespace zunta {

void ZoomedLayout::Place(QWidget* widget, QRect design) {
  placed_.push_back({widget, design});
}

void ZoomedLayout::Dress(QWidget* widget, const QFont& design) {
  dressed_.push_back({widget, design});
}

void ZoomedLayout::Apply(double zoom) const {
  for (const Dressed& d : dressed_) {
    QFont font = d.design;
    font.setPointSizeF(d.design.pointSizeF() * zoom);
    d.widget->setFont(font);
  }
  const auto z = [zoom](int design) { return WindowZoom::Pixels(design, zoom); };
  for (const Placed& p : placed_) {
    // A widget that sizes itself has a size for its text; one that does not (a button sized by
    // its face, a lamp by its picture) keeps the size it has.
    const QSize hint = p.widget->sizeHint();
    const QSize own = hint.isValid() ? hint : p.widget->size();
    const int width = p.design.width() > 0 ? z(p.design.width()) : own.width();
    const int height = p.design.height() > 0 ? z(p.design.height()) : own.height();
    p.widget->setGeometry(z(p.design.x()), z(p.design.y()), width, height);
  }
}

QRect ZoomedLayout::Design(const QWidget* widget) const {
  for (const Placed& p : placed_) {
    if (p.widget == widget) return p.design;
  }
  return {};
}

}  // namespace zunta
