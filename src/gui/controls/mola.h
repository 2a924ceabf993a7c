#pragma once

#include <QCursor>
#include <QFont>
#include <QPixmap>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <cstdint>

#include "gui/controls/color_value.h"

namespace zunta {

// The caption tile of the game table: a caption on a coloured surface that draws a frame while
// the pointer is over it and reports the mouse to its container. The tile never moves itself; the
// container drags it while it receives the tile's MouseMove events. Mouse events and the hover
// frame work only while the tile is Active. The tile's height always follows its caption:
// caption height + 4 × border width.
class Mola : public QWidget {
  Q_OBJECT

 public:
  // A new tile shows `name` as its caption, in the design font (Verdana, 8.25 points).
  explicit Mola(QWidget* parent = nullptr, const QString& name = QStringLiteral("Mola"));
  // The same in `font`: a container that dresses its tiles in a font of its own has the first
  // layout in that font, and the design font is never looked up.
  Mola(QWidget* parent, const QString& name, const QFont& font);
  ~Mola() override;

  // Whether the tile takes part in play. Switching it off stops the hover poll, hides the frame,
  // restores the frame's normal colour and shows the default arrow.
  bool Active() const { return active_; }
  void SetActive(bool active);

  // The caption's alignment inside its margins: 0 left, 1 right, 2 centre.
  int32_t Alignment() const { return alignment_; }
  void SetAlignment(int32_t alignment);

  ColorValue BackColor() const { return backColor_; }
  void SetBackColor(ColorValue value);

  // Setting gives the frame its normal colour; reading returns the frame's current colour, which
  // may be a highlight colour.
  ColorValue BorderColor() const { return frameColor_; }
  void SetBorderColor(ColorValue value);

  // The frame's width in pixels, also the unit of the caption's margins; a change lays the tile
  // out again.
  int16_t BorderWidth() const { return frameWidth_; }
  void SetBorderWidth(int16_t width);

  // The picture shown as the pointer while the pointer shape is 99 (the pointing hand unless set).
  QCursor MouseIcon() const { return mouseIcon_; }
  void SetMouseIcon(const QCursor& icon);

  // Setting gives the surface the pointer shape and keeps it for when the tile is active; reading
  // returns the shape the surface shows now.
  int32_t MousePointer() const { return shownPointer_; }
  void SetMousePointer(int32_t pointer);

  // The caption text; a change lays the tile out again, on one line.
  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);

  // The caption shown on these lines, which the container has broken it into (a part too wide
  // for the table); one line when empty, as after every SetCaption. The tile is as high as its
  // lines; a change lays it out again.
  QStringList CaptionLines() const { return lines_; }
  void SetCaptionLines(const QStringList& lines);

  // The caption's font. Setting it does not lay the tile out; SetAutoSize does.
  QFont Font() const { return captionFont_; }
  void SetFont(const QFont& value);

  ColorValue ForeColor() const { return foreColor_; }
  void SetForeColor(ColorValue value);

  // Shows the frame in `Color` and keeps it shown until Delight, Reset, a press on the tile or
  // deactivation; works whether the tile is active or not.
  void Highlight(ColorValue Color);
  // Gives the frame back its normal colour and lets the hover poll hide it when the pointer is
  // not over the tile.
  void Delight();
  // Deactivates the tile and releases a highlight.
  void Reset();
  // Repaints the caption.
  void Refresh();
  // Fits the tile's width to its caption's text (its widest line) plus the margins; the height
  // stays.
  void SetAutoSize();
  // The tooltip shown over the whole tile.
  void SetToolTip(const QString& Tip);

  // The caption's box inside the tile, whether the frame shows, whether a highlight holds it and
  // whether the hover poll runs. For the container's layout and for tests.
  QRect CaptionGeometry() const { return captionRect_; }
  // An active tile that has the keyboard focus shows the frame as if the pointer were over it.
  bool FrameVisible() const { return frameVisible_ || (active_ && hasFocus()); }
  bool HighlightLocked() const { return highlightLocked_; }
  bool HoverPollRunning() const { return hoverPoll_.isActive(); }

 signals:
  // A press and release of the left button on the caption while active.
  void Click();
  // Mouse events while active; Button and Shift are the usual masks, X and Y the position in the
  // tile's pixels rounded half to even. After a press on the tile the moves and the release come
  // from wherever the pointer is.
  void MouseDown(int16_t Button, int16_t Shift, float X, float Y);
  void MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  void MouseUp(int16_t Button, int16_t Shift, float X, float Y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void LayoutCaption();
  void HoverPollTick();
  void ShowPointer(int32_t pointer);
  int CaptionTextHeight() const;
  int CaptionTextWidth() const;

  QTimer hoverPoll_;
  QString caption_;
  QStringList lines_;
  QFont captionFont_;
  QCursor mouseIcon_;
  QPixmap picture_;
  QRect captionRect_;
  ColorValue backColor_ = 0;
  ColorValue foreColor_ = 0;
  ColorValue frameColor_ = 0;
  ColorValue savedBorderColor_ = 0;
  int32_t alignment_ = 2;
  int32_t savedMousePointer_ = 0;
  int32_t shownPointer_ = 0;
  int16_t frameWidth_ = 0;
  int16_t savedBorderWidth_ = 0;
  bool active_ = false;
  bool frameVisible_ = false;
  bool highlightLocked_ = false;
  bool layoutBusy_ = false;
  bool pressOnCaption_ = false;
};

}  // namespace zunta
