#include "gui/play/task_box.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include "core/play/font_steps.h"
#include "core/play/table_fit.h"

namespace zunta {

namespace {

// The text keeps this far from the box's frame (at the design's zoom): less than the text box's
// own 4 px, so that two lines of a game's usual size fit the box's 49 px.
constexpr qreal kTextMargin = 2;

}  // namespace

TaskBox::TaskBox(QWidget* parent)
    : QTextEdit(parent), gameFont_(font()), points_(font().pointSizeF()) {
  setReadOnly(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setUndoRedoEnabled(false);
  document()->setDocumentMargin(kTextMargin);
  // Centred by the document itself, so that a new task is one change of its text alone.
  QTextOption centred = document()->defaultTextOption();
  centred.setAlignment(Qt::AlignHCenter);
  document()->setDefaultTextOption(centred);
}

void TaskBox::SetGameFont(const QFont& font) {
  gameFont_ = font;
  Fit();
}

void TaskBox::SetTask(const QString& text) {
  // One edit over the text there is, so that a reader is told of one change whose lengths are
  // those of the old and the new text (replacing the whole document also counts its end).
  QTextCursor all(document());
  all.beginEditBlock();
  all.select(QTextCursor::Document);
  all.insertText(text);
  all.endEditBlock();
  Fit();
}

void TaskBox::SetZoom(double zoom) {
  zoom_ = zoom;
  document()->setDocumentMargin(kTextMargin * zoom);
  Fit();
}

bool TaskBox::FitsAt(double points) const {
  QFont font = gameFont_;
  font.setPointSizeF(points * zoom_);
  QTextDocument trial;
  trial.setDefaultFont(font);
  trial.setDocumentMargin(document()->documentMargin());
  trial.setPlainText(toPlainText());
  // The room the text has without a scroll bar.
  const int frame = 2 * frameWidth();
  trial.setTextWidth(width() - frame);
  return trial.size().height() <= height() - frame;
}

void TaskBox::Fit() {
  const std::vector<double> sizes = HalfPointSizes(gameFont_.pointSizeF(), TableFit::kFloorPoints);
  if (sizes.empty()) return;
  double chosen = sizes.back();
  bool fits = false;
  for (const double points : sizes) {
    if (FitsAt(points)) {
      chosen = points;
      fits = true;
      break;
    }
  }
  // A scroll bar left from a text that needed one would narrow the box, and the text that fits
  // without one would then need it: there is one only for a text that cannot fit.
  setVerticalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  points_ = chosen;
  QFont font = gameFont_;
  font.setPointSizeF(chosen * zoom_);
  if (font != this->font()) setFont(font);
}

void TaskBox::resizeEvent(QResizeEvent* event) {
  QTextEdit::resizeEvent(event);
  Fit();
}

}  // namespace zunta
