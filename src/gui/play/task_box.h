#pragma once

#include <QFont>
#include <QString>
#include <QTextEdit>

namespace zunta {

// The task box below the table: the definition written out whole, centred and read-only, in the
// game's font at its own size or, where the text would need scrolling there, at the largest size
// below it, in half points, at which the whole text shows (down to TableFit::kFloorPoints; a text
// too long even for that can be scrolled).
class TaskBox : public QTextEdit {
  Q_OBJECT

 public:
  explicit TaskBox(QWidget* parent);

  // The game's font at its design size; the text is fitted again in it.
  void SetGameFont(const QFont& font);
  void SetTask(const QString& text);
  // The window's zoom: the text's sizes are design sizes times it.
  void SetZoom(double zoom);

  // The design size the text is shown at, and whether the whole text would show at `points`.
  double Points() const { return points_; }
  bool FitsAt(double points) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Fit();

  QFont gameFont_;
  double zoom_ = 1;
  double points_ = 0;
};

}  // namespace zunta
