/*
 * Paints a flat tile with a caption and an outline that appears under the pointer, and passes
 * mouse events on as signals while active_ is set. The first move starts hoverPoll_ and shows the
 * frame; the timer hides it once the pointer has left. Highlight overrides this with a locked
 * frame in a colour of its own, until Delight, Reset or a press on the active tile releases the
 * lock. The saved pointer and border colour are what the tile goes back to after such changes.
 * Layout ties the size to the caption and border width, with layoutBusy_ keeping resizeEvent from
 * starting it again.
 */
#include "gui/controls/mola.h"

#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "gui/controls/control_accessibility.h"
#include "gui/controls/control_pictures.h"
#include "gui/controls/mouse_codes.h"
#include "gui/controls/mouse_pointer.h"

namespace zunta {
namespace {

constexpr int kHoverPollMs = 50;
// Red is the lowest byte, then green, then blue: 170 + 166 × 256 + 149 × 65536 = 9807530.
constexpr ColorValue kDefaultBackColor = 9807530;    // red 170, green 166, blue 149
constexpr ColorValue kDefaultBorderColor = 1057023;  // red 255, green 32, blue 16
constexpr int16_t kDefaultBorderWidth = 2;

QFont DesignFont() {
  QFont font(QStringLiteral("Verdana"));
  font.setPointSizeF(8.25);
  return font;
}

// Values other than 1 and 2, with 0 among them, align to the left.
Qt::Alignment HorizontalAlignment(int32_t alignment) {
  switch (alignment) {
    case 1:
      return Qt::AlignRight;
    case 2:
      return Qt::AlignHCenter;
    default:
      return Qt::AlignLeft;
  }
}

}  // namespace

Mola::Mola(QWidget* parent, const QString& name) : Mola(parent, name, DesignFont()) {}

Mola::Mola(QWidget* parent, const QString& name, const QFont& font)
    : QWidget(parent), captionFont_(font) {
  InstallControlAccessibility();
  setObjectName(name);
  setMouseTracking(true);
  hoverPoll_.setInterval(kHoverPollMs);
  connect(&hoverPoll_, &QTimer::timeout, this, &Mola::HoverPollTick);
  mouseIcon_ = HandCursor();
  resize(96, 95);

  // Holds back the layouts of SetBorderWidth and SetCaption, so that one runs at the end with
  // border and text both known.
  layoutBusy_ = true;
  SetBackColor(kDefaultBackColor);
  SetBorderColor(kDefaultBorderColor);
  SetBorderWidth(kDefaultBorderWidth);
  SetMousePointer(kPointerCustom);
  SetCaption(name);
  layoutBusy_ = false;
  LayoutCaption();
}

Mola::~Mola() = default;

// Switching off also ends hovering and puts the border colour back, but leaves highlightLocked_ as
// it was; Reset clears that too. savedMousePointer_ is not touched, so switching on brings the
// tile's own pointer back.
void Mola::SetActive(bool active) {
  active_ = active;
  if (active) {
    ShowPointer(savedMousePointer_);
    return;
  }
  hoverPoll_.stop();
  frameVisible_ = false;
  frameColor_ = savedBorderColor_;
  ShowPointer(kPointerDefault);
  update();
}

void Mola::SetAlignment(int32_t alignment) {
  alignment_ = alignment;
  update();
}

void Mola::SetBackColor(ColorValue value) {
  backColor_ = value;
  update();
}

void Mola::SetBorderColor(ColorValue value) {
  frameColor_ = value;
  savedBorderColor_ = value;
  update();
}

void Mola::SetBorderWidth(int16_t width) {
  frameWidth_ = width;
  savedBorderWidth_ = width;
  if (!layoutBusy_) LayoutCaption();
  update();
}

void Mola::SetMouseIcon(const QCursor& icon) {
  mouseIcon_ = icon;
  ShowPointer(shownPointer_);
}

void Mola::SetMousePointer(int32_t pointer) {
  savedMousePointer_ = pointer;
  ShowPointer(pointer);
}

void Mola::ShowPointer(int32_t pointer) {
  shownPointer_ = pointer;
  ApplyMousePointer(*this, pointer, mouseIcon_);
}

void Mola::SetCaption(const QString& caption) {
  caption_ = caption;
  // A new caption drops the old split into lines, so SetCaptionLines has to come after SetCaption.
  lines_.clear();
  if (!layoutBusy_) LayoutCaption();
  update();
}

void Mola::SetCaptionLines(const QStringList& lines) {
  // A list of one line or none means no split: caption_ itself is then measured and drawn.
  lines_ = lines.size() > 1 ? lines : QStringList();
  if (!layoutBusy_) LayoutCaption();
  update();
}

void Mola::SetFont(const QFont& value) {
  captionFont_ = value;
  update();
}

void Mola::SetForeColor(ColorValue value) {
  foreColor_ = value;
  update();
}

// savedBorderColor_ keeps the normal colour for later. The lock makes HoverPollTick leave the
// frame on, even when a later move has started the timer again.
void Mola::Highlight(ColorValue Color) {
  hoverPoll_.stop();
  frameColor_ = Color;
  frameVisible_ = true;
  highlightLocked_ = true;
  update();
}

// The frame stays on in its normal colour until a tick finds the pointer outside, at the earliest
// 50 ms from now.
void Mola::Delight() {
  hoverPoll_.start(kHoverPollMs);
  frameColor_ = savedBorderColor_;
  frameVisible_ = true;
  highlightLocked_ = false;
  update();
}

void Mola::Reset() {
  SetActive(false);
  highlightLocked_ = false;
}

void Mola::Refresh() {
  update();
}

void Mola::SetToolTip(const QString& Tip) {
  setToolTip(Tip);
}

// An unsplit caption counts as one line; three lines of 13 pixels give 39.
int Mola::CaptionTextHeight() const {
  return QFontMetrics(captionFont_).height() *
         static_cast<int>(std::max<qsizetype>(1, lines_.size()));
}

int Mola::CaptionTextWidth() const {
  const QFontMetrics metrics(captionFont_);
  if (lines_.isEmpty()) return metrics.horizontalAdvance(caption_);
  int widest = 0;
  for (const QString& line : lines_) widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

// Keeps the width and derives the height. With border 2 and width 96, a caption 14 pixels high
// gets an 88 × 14 box at (4, 4), and the tile becomes 14 + 8 = 22 high. Through resizeEvent this
// also replaces a height given from outside.
void Mola::LayoutCaption() {
  layoutBusy_ = true;
  const int unit = savedBorderWidth_;
  const int captionHeight = CaptionTextHeight();
  captionRect_ = QRect(2 * unit, 2 * unit, std::max(0, width() - 4 * unit), captionHeight);
  resize(width(), std::max(0, captionHeight + 4 * unit));
  layoutBusy_ = false;
  update();
}

// The counterpart of LayoutCaption: the width follows the text and the height is kept. A text 60
// pixels wide with border 2 makes the tile 60 + 8 = 68 wide.
void Mola::SetAutoSize() {
  layoutBusy_ = true;
  const int unit = savedBorderWidth_;
  captionRect_ = QRect(2 * unit, 2 * unit, CaptionTextWidth(), CaptionTextHeight());
  resize(std::max(0, captionRect_.width() + 4 * unit), height());
  layoutBusy_ = false;
  update();
}

void Mola::HoverPollTick() {
  if (highlightLocked_) return;
  const QPoint offset = QCursor::pos() - mapToGlobal(QPoint(0, 0));
  const bool inside =
      offset.x() >= 0 && offset.x() <= width() - 1 && offset.y() >= 0 && offset.y() <= height() - 1;
  if (inside) return;
  hoverPoll_.stop();
  frameVisible_ = false;
  update();
}

void Mola::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), ToQColor(backColor_));
  if (!picture_.isNull()) painter.drawPixmap(0, 0, picture_);
  if (!caption_.isEmpty()) {
    painter.setFont(captionFont_);
    painter.setPen(ToQColor(foreColor_));
    const int flags =
        static_cast<int>(HorizontalAlignment(alignment_) | Qt::AlignTop) | Qt::TextSingleLine;
    if (lines_.isEmpty()) {
      painter.drawText(captionRect_, flags, caption_);
    } else {
      const int lineHeight = QFontMetrics(captionFont_).height();
      QRect line(captionRect_.x(), captionRect_.y(), captionRect_.width(), lineHeight);
      for (const QString& text : lines_) {
        painter.drawText(line, flags, text);
        line.translate(0, lineHeight);
      }
    }
  }
  if (FrameVisible() && frameWidth_ > 0) {
    // The outline lies inside the tile's bounds, `frameWidth_` pixels thick.
    const QColor colour = ToQColor(frameColor_);
    const int w = width();
    const int h = height();
    // Capped at the shorter side, so that a thick frame fills the tile and does not reach past it.
    // At 96 × 22 with t = 2, the bottom bar starts at row 20 and the right one at column 94.
    const int t = std::min<int>(frameWidth_, std::min(w, h));
    painter.fillRect(QRect(0, 0, w, t), colour);
    painter.fillRect(QRect(0, h - t, w, t), colour);
    painter.fillRect(QRect(0, 0, t, h), colour);
    painter.fillRect(QRect(w - t, 0, t, h), colour);
  }
}

void Mola::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void Mola::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void Mola::resizeEvent(QResizeEvent* /*event*/) {
  if (!layoutBusy_) LayoutCaption();
}

void Mola::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (!active_) return;
  // Frame, colour and lock are reset before MouseDown goes out, so a handler that calls Highlight
  // keeps its effect.
  frameVisible_ = false;
  frameColor_ = savedBorderColor_;
  highlightLocked_ = false;
  hoverPoll_.stop();
  update();
  // Click needs both press and release in the caption box: with border 2, a press in the outer 4
  // pixels leads to MouseDown and MouseUp only.
  pressOnCaption_ =
      event->button() == Qt::LeftButton && captionRect_.contains(event->position().toPoint());
  emit MouseDown(ButtonMask(event->button()), ShiftMask(event->modifiers()),
                 RoundedCoordinate(event->position().x()),
                 RoundedCoordinate(event->position().y()));
}

void Mola::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (!active_) return;
  // An idle timer means that hovering is new or was cut short by a press, so the frame is switched
  // on once and not at each move.
  if (!hoverPoll_.isActive()) {
    hoverPoll_.start(kHoverPollMs);
    frameVisible_ = true;
    update();
  }
  emit MouseMove(ButtonMask(event->buttons()), ShiftMask(event->modifiers()),
                 RoundedCoordinate(event->position().x()),
                 RoundedCoordinate(event->position().y()));
}

void Mola::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (!active_) return;
  // Decided before MouseUp goes out, so that its handler cannot change the outcome by moving or
  // resizing the tile; Click comes after MouseUp.
  const bool click = event->button() == Qt::LeftButton && pressOnCaption_ &&
                     captionRect_.contains(event->position().toPoint());
  if (event->button() == Qt::LeftButton) pressOnCaption_ = false;
  emit MouseUp(ButtonMask(event->button()), ShiftMask(event->modifiers()),
               RoundedCoordinate(event->position().x()), RoundedCoordinate(event->position().y()));
  if (click) emit Click();
}

void Mola::mouseDoubleClickEvent(QMouseEvent* event) {
  // The platform delivers the second press of a quick pair only as this notice, also to a tile
  // that came under the pointer after the first press: it is a press like any other.
  mousePressEvent(event);
}

}  // namespace zunta
