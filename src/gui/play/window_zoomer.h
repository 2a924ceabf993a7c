#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

namespace zunta {

// The zoom of a window designed at one size: every design size times it, chosen at start (the
// saved zoom, or the largest that lets the whole window fit its screen's free area), stepped in
// and out, and the window maximised at the largest zoom that fits and restored. `apply` lays the
// window out at a zoom; the window always stays inside its screen's free area.
class WindowZoomer {
 public:
  WindowZoomer(QWidget& window, QSize design, std::function<void(double zoom)> apply);

  void Start(double saved);
  void ZoomTo(double zoom);
  void SetMaximised(bool maximised);
  double Zoom() const { return zoom_; }
  bool Maximised() const { return maximised_; }
  // The zoom to keep for the next start: the one before maximising, while maximised.
  double KeptZoom() const { return maximised_ ? restoredZoom_ : zoom_; }
  // The largest zoom at which the window fits its screen's free area.
  double Fitting() const;
  // Moves the window as little as it takes to lie inside its screen's free area.
  void KeepOnScreen();

 private:
  QRect FreeArea() const;
  void Apply(double zoom);

  QWidget& window_;
  QSize design_;
  std::function<void(double)> apply_;
  double zoom_ = 1;
  bool maximised_ = false;
  double restoredZoom_ = 1;
  QPoint restoredAt_;
};

}  // namespace zunta
