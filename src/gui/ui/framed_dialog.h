#pragma once

#include <QDialog>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <vector>

#include "gui/controls/color_value.h"

class QLabel;

namespace zunta {

class WindowDragger;

// The common base of the program's five dialogs: a modal window without a system border or
// caption, framed by the drawn three-pixel bevel with a blue title bar that carries the title in
// white and by which the window is dragged. It is centred on the screen when made, and it sees
// Escape and Enter before its controls do.
class FramedDialog : public QDialog {
  Q_OBJECT

 public:
  // Whether the focused control also receives Escape and Enter after the dialog has acted on them.
  enum class DialogKeys { Swallow, AlsoToControl };

  // A dialog of `size` pixels in `backColor` with `title` as window caption and title text.
  FramedDialog(QWidget* parent, const QString& title, QSize size, ColorValue backColor,
               DialogKeys keys);
  ~FramedDialog() override;

  // Places the frame, the title bar and the title for the current inner size; also centres the
  // button given to SetCentredButton. Runs on every resize.
  void FrameDraw();

  // Starts moving the dialog with the mouse for a press of `button` at `globalPress`; only the
  // left button moves it.
  void TitleDrag(Qt::MouseButton button, QPointF globalPress);

  // A press on `source` (a label, a frame) drags the dialog like a press on the title.
  void AddDragSource(QWidget* source);

  // A button kept horizontally centred by FrameDraw (the OK button of some dialogs).
  void SetCentredButton(QWidget* button);

  // Centres the dialog on its screen, each offset halved with the fraction cut off.
  void CentreOnScreen();

  // The title label (white, bold, centred over the title bar).
  QLabel* TitleLabel() const { return title_; }

 protected:
  // What Escape and Enter do, whichever control has the focus: by default Escape cancels
  // (reject) and Enter confirms (accept).
  virtual void EscapeKey();
  virtual void EnterKey();

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool HandleDialogKey(QObject* watched, QKeyEvent* event);
  bool IsDragSource(const QObject* object) const;

  QLabel* title_ = nullptr;
  WindowDragger* dragger_ = nullptr;
  QPointer<QWidget> centredButton_;
  std::vector<QPointer<QWidget>> dragSources_;
  ColorValue backColor_;
  DialogKeys keys_;
  bool watchingKeys_ = false;
};

}  // namespace zunta
