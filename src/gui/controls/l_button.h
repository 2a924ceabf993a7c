#pragma once

#include <QCursor>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdint>

namespace zunta {

struct ButtonFaces;

// The push button of every window: one of three faces (inactive, active while the pointer is over
// it or it has just taken the focus, pressed) with an optional caption centred over it. It raises
// Click when a press that began on it is released over it, or when Space is released while it has
// the focus. A button is the size of its inactive face; a button without faces keeps the size its
// container gives it and is drawn in a look of its own.
class LButton : public QWidget {
  Q_OBJECT

 public:
  // The face shown: Look() values.
  static constexpr int32_t kInactive = 0;
  static constexpr int32_t kActive = 1;
  static constexpr int32_t kPressed = 2;

  explicit LButton(QWidget* parent = nullptr);
  ~LButton() override;

  // The caption; an empty one is not shown. A change centres the caption again.
  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);

  // The faces. Setting the active or inactive face lays the button out again (back to its
  // inactive face and size); the pressed face is shown only when next pressed.
  QPixmap ImageActive() const { return activeFace_; }
  void SetImageActive(const QPixmap& face);
  QPixmap ImageInactive() const { return inactiveFace_; }
  void SetImageInactive(const QPixmap& face);
  QPixmap ImagePressed() const { return pressedFace_; }
  void SetImagePressed(const QPixmap& face);
  // All three faces at once, with one layout.
  void SetFaces(const ButtonFaces& faces);

  // The picture shown as the pointer while the pointer shape is 99 (the pointing hand unless set).
  QCursor MouseIcon() const { return mouseIcon_; }
  void SetMouseIcon(const QCursor& icon);
  int32_t MousePointer() const { return mousePointer_; }
  void SetMousePointer(int32_t pointer);

  // The face shown (kInactive, kActive, kPressed), whether a press is held, the caption's box
  // and the hover poll. For tests and the gallery.
  int32_t Look() const { return look_; }
  bool HeldDown() const { return heldDown_; }
  QRect CaptionGeometry() const { return captionRect_; }
  bool HoverPollRunning() const { return hoverPoll_.isActive(); }
  int HoverPollInterval() const { return hoverPoll_.interval(); }
  // The dotted focus mark inside the face: shown while the button has a focus that came from the
  // keyboard, once the light of taking the focus is over.
  bool FocusMarkShown() const;

 signals:
  // A press that began on the button was released over it, or Space was released.
  void Click();
  // The left button was pressed on it (also the second press of a double click), or Space.
  void MouseDown();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void ShowInactive();
  void ShowActive();
  void ShowPressed();
  void PointerDown(Qt::MouseButton button);
  void PointerMove(QPointF position);
  void PointerUp(QPointF position);
  void PressFromDoubleClick();
  void LayoutButton();
  void HoverPollTick();
  void StartHoverPoll();
  bool Inside(QPointF position) const;
  const QPixmap* FaceFor(int32_t look) const;

  QTimer hoverPoll_;
  QString caption_;
  QPixmap activeFace_;
  QPixmap inactiveFace_;
  QPixmap pressedFace_;
  QCursor mouseIcon_;
  QRect captionRect_;
  int32_t look_ = kInactive;
  int32_t mousePointer_ = 0;
  bool heldDown_ = false;
  bool layoutBusy_ = false;
  // The focus came from the keyboard (Tab, Shift+Tab, a shortcut, or a window the keyboard was
  // moving through); and the one-second light of taking it is still on.
  bool keyboardFocus_ = false;
  bool focusLight_ = false;
};

}  // namespace zunta
