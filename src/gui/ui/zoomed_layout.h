#pragma once

#include <QFont>
#include <QRect>
#include <vector>

class QWidget;

namespace zunta {

// The design of a window's children, kept to be laid out again at every zoom of the window: each
// child's place and size in design pixels and its font in design points, each times the zoom.
class ZoomedLayout {
 public:
  // `widget` stands at `design`; a width or height of 0 leaves the size to the widget: the size
  // its text asks for (a label), or the one it gave itself (a button sized by its face).
  void Place(QWidget* widget, QRect design);
  // `widget` is dressed in `design`.
  void Dress(QWidget* widget, const QFont& design);

  // Every font, then every place, at `zoom`.
  void Apply(double zoom) const;

  // Where `widget` stands in the design; an empty rectangle for one not placed.
  QRect Design(const QWidget* widget) const;

 private:
  struct Placed {
    QWidget* widget;
    QRect design;
  };
  struct Dressed {
    QWidget* widget;
    QFont design;
  };
  std::vector<Placed> placed_;
  std::vector<Dressed> dressed_;
};

}  // namespace zunta
