/*
 * Runs a push button whose look_ picks the face to paint, while heldDown_ decides whether a mouse
 * release counts as a click. Mouse events go through PointerDown, PointerMove and PointerUp; Space
 * sets the same state directly. No leave event is used: hoverPoll_ compares the global pointer
 * position with the button's bounds and puts the inactive face back once the pointer is outside.
 * The same timer, slowed to one second, ends the light of a new focus. Changes of caption, font,
 * size and the active or inactive face meet in LayoutButton, and layoutBusy_ keeps it from running
 * inside itself.
 */
#include "gui/controls/l_button.h"

#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>

#include "gui/controls/control_accessibility.h"
#include "gui/controls/control_pictures.h"
#include "gui/controls/mouse_pointer.h"

namespace zunta {
namespace {

constexpr int kHoverPollMs = 16;
// The wait for the first tick after the focus arrives; that tick sets the interval back to
// kHoverPollMs.
constexpr int kFocusPollMs = 1000;

QFont DesignFont() {
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSizeF(9.75);
  return font;
}

bool NoModifier(const QKeyEvent& event) {
  return (event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
}

// The look of a button that has no faces: a rounded, softly shaded plate in the colours of the
// program's own faces.
void PaintOwnFace(QPainter& painter, const QRect& bounds, int32_t look) {
  painter.setRenderHint(QPainter::Antialiasing);
  // Half a pixel in from each edge, so that the one-pixel outline runs along pixel centres and
  // stays within the bounds.
  const QRectF plate = QRectF(bounds).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath path;
  path.addRoundedRect(plate, 3.5, 3.5);
  QLinearGradient fill(plate.topLeft(), plate.bottomLeft());
  QColor border;
  switch (look) {
    case LButton::kPressed:
      fill.setColorAt(0, QColor(176, 196, 226));
      fill.setColorAt(1, QColor(216, 228, 246));
      border = QColor(44, 82, 150);
      break;
    case LButton::kActive:
      fill.setColorAt(0, QColor(255, 255, 255));
      fill.setColorAt(0.5, QColor(232, 241, 252));
      fill.setColorAt(1, QColor(196, 218, 246));
      border = QColor(56, 116, 206);
      break;
    default:
      fill.setColorAt(0, QColor(254, 254, 253));
      fill.setColorAt(0.5, QColor(238, 236, 231));
      fill.setColorAt(1, QColor(212, 208, 200));
      border = QColor(118, 124, 140);
      break;
  }
  painter.fillPath(path, fill);
  painter.setPen(QPen(border, 1));
  painter.drawPath(path);
  painter.setRenderHint(QPainter::Antialiasing, false);
}

// The classic focus mark: a dotted rectangle a few pixels inside the face, black like the caption,
// clear of the face's rounded border.
void PaintFocusMark(QPainter& painter, const QRect& bounds) {
  // On a 45 × 21 button this is 38 × 14 at (3, 3); the pen adds a pixel to the right and bottom,
  // so three pixels stay clear on each side.
  const QRect mark = bounds.adjusted(3, 3, -4, -4);
  if (mark.width() < 1 || mark.height() < 1) return;
  QPen pen(QColor(0, 0, 0), 1, Qt::DotLine);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(mark);
}

}  // namespace

LButton::LButton(QWidget* parent) : QWidget(parent) {
  InstallControlAccessibility();
  // Without tracking, moves would arrive only while a mouse button is down, and PointerMove could
  // not light the button under a bare pointer.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setFont(DesignFont());
  hoverPoll_.setInterval(kHoverPollMs);
  connect(&hoverPoll_, &QTimer::timeout, this, &LButton::HoverPollTick);
  mouseIcon_ = HandCursor();
  SetMousePointer(kPointerCustom);
  resize(45, 21);
}

LButton::~LButton() = default;

void LButton::SetCaption(const QString& caption) {
  // Compared before the assignment, so that a reader is told of a new name only when the text
  // differs.
  const bool changed = caption != caption_;
  caption_ = caption;
  if (!layoutBusy_) LayoutButton();
  update();
  if (changed) NotifyAccessible(this, QAccessible::NameChanged);
}

void LButton::SetImageActive(const QPixmap& face) {
  activeFace_ = face;
  if (!layoutBusy_) LayoutButton();
  update();
}

void LButton::SetImageInactive(const QPixmap& face) {
  inactiveFace_ = face;
  if (!layoutBusy_) LayoutButton();
  update();
}

void LButton::SetImagePressed(const QPixmap& face) {
  pressedFace_ = face;
  update();
}

void LButton::SetFaces(const ButtonFaces& faces) {
  // Holds back the layouts of the setters below, so that the button does not take its size from a
  // half-changed set.
  layoutBusy_ = true;
  SetImageActive(faces.active);
  SetImageInactive(faces.inactive);
  SetImagePressed(faces.pressed);
  layoutBusy_ = false;
  LayoutButton();
}

void LButton::SetMouseIcon(const QCursor& icon) {
  mouseIcon_ = icon;
  ApplyMousePointer(*this, mousePointer_, mouseIcon_);
}

void LButton::SetMousePointer(int32_t pointer) {
  mousePointer_ = pointer;
  ApplyMousePointer(*this, mousePointer_, mouseIcon_);
}

void LButton::ShowInactive() {
  if (look_ == kInactive) return;
  look_ = kInactive;
  update();
}

void LButton::ShowActive() {
  if (look_ == kActive) return;
  look_ = kActive;
  // Raised above its siblings, so that an overlapping neighbour does not cover the active face.
  raise();
  update();
}

void LButton::ShowPressed() {
  if (look_ == kPressed) return;
  look_ = kPressed;
  update();
}

// The last pixel is the limit: at width 45, x = 44 is inside and 44.5 is not.
bool LButton::Inside(QPointF position) const {
  return position.x() >= 0 && position.x() <= width() - 1 && position.y() >= 0 &&
         position.y() <= height() - 1;
}

// A running timer is left alone, so a move during the one-second focus light neither restarts nor
// shortens it.
void LButton::StartHoverPoll() {
  if (!hoverPoll_.isActive()) hoverPoll_.start();
}

void LButton::PointerDown(Qt::MouseButton button) {
  if (button != Qt::LeftButton) return;
  ShowPressed();
  // Set before the signal, so that a handler already finds HeldDown() true.
  heldDown_ = true;
  emit MouseDown();
}

// During a press Qt keeps sending moves from outside the button, so the face follows the pointer
// out and back in without the press being lost.
void LButton::PointerMove(QPointF position) {
  if (heldDown_) {
    if (Inside(position)) {
      ShowPressed();
    } else {
      ShowInactive();
    }
    return;
  }
  ShowActive();
  StartHoverPoll();
}

// A release outside drops the press without a click. Inside, heldDown_ is cleared before Click
// goes out, so a handler meets a button that is no longer held.
void LButton::PointerUp(QPointF position) {
  if (!Inside(position)) {
    heldDown_ = false;
    ShowInactive();
    return;
  }
  ShowActive();
  StartHoverPoll();
  if (heldDown_) {
    heldDown_ = false;
    emit Click();
  }
}

// Stands in for the press that a double-click event replaces. Without it the release that follows
// would find heldDown_ false and raise no Click.
void LButton::PressFromDoubleClick() {
  ShowPressed();
  heldDown_ = true;
  emit MouseDown();
}

// The first tick after a new focus ends its light, which lets the focus mark appear. Each tick
// then checks the pointer; while it is inside, the timer goes on at the short interval.
void LButton::HoverPollTick() {
  if (focusLight_) {
    focusLight_ = false;
    update();
  }
  const QPoint offset = QCursor::pos() - mapToGlobal(QPoint(0, 0));
  if (offset.x() < 0 || offset.x() > width() - 1 || offset.y() < 0 || offset.y() > height() - 1) {
    hoverPoll_.stop();
    ShowInactive();
  }
  hoverPoll_.setInterval(kHoverPollMs);
}

// The size comes from the inactive face, else from the active one, else stays as it is, and the
// look is reset to match, even from pressed. The caption box is computed after the resize because
// it needs the final size: a 50 × 16 caption on an 89 × 31 face starts at (39 / 2, 15 / 2) = (19,
// 7).
void LButton::LayoutButton() {
  layoutBusy_ = true;
  if (!inactiveFace_.isNull()) {
    resize(inactiveFace_.deviceIndependentSize().toSize());
    look_ = kInactive;
  } else if (!activeFace_.isNull()) {
    resize(activeFace_.deviceIndependentSize().toSize());
    look_ = kActive;
  } else {
    look_ = kInactive;
  }
  if (!caption_.isEmpty()) {
    const QFontMetrics metrics(font());
    const int captionWidth = metrics.horizontalAdvance(caption_);
    const int captionHeight = metrics.height();
    captionRect_ = QRect((width() - captionWidth) / 2, (height() - captionHeight) / 2, captionWidth,
                         captionHeight);
  }
  layoutBusy_ = false;
  update();
}

// The result points into the button's own pixmaps. It is null when the wanted face, the inactive
// one and the active one are all missing, and paintEvent then draws the plate of PaintOwnFace.
const QPixmap* LButton::FaceFor(int32_t look) const {
  const QPixmap* face = &inactiveFace_;
  if (look == kActive) face = &activeFace_;
  if (look == kPressed) face = &pressedFace_;
  if (!face->isNull()) return face;
  // A set with a face missing shows what it has rather than a bare surface.
  if (!inactiveFace_.isNull()) return &inactiveFace_;
  if (!activeFace_.isNull()) return &activeFace_;
  return nullptr;
}

bool LButton::FocusMarkShown() const {
  return hasFocus() && keyboardFocus_ && !focusLight_;
}

void LButton::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  if (const QPixmap* face = FaceFor(look_)) {
    if (isEnabled()) {
      painter.drawPixmap(0, 0, *face);
    } else {
      // No disabled face is stored: the face is greyed as the desktop greys a disabled icon.
      QStyleOption option;
      option.initFrom(this);
      painter.drawPixmap(0, 0, style()->generatedIconPixmap(QIcon::Disabled, *face, &option));
    }
  } else {
    PaintOwnFace(painter, rect(), look_);
  }
  if (!caption_.isEmpty()) {
    painter.setFont(font());
    painter.setPen(isEnabled() ? QColor(0, 0, 0) : QColor(128, 128, 128));
    // captionRect_ is already centred and has the measured size of the text, so the text starts at
    // its top left corner.
    painter.drawText(captionRect_, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption_);
  }
  if (FocusMarkShown()) PaintFocusMark(painter, rect());
}

void LButton::resizeEvent(QResizeEvent* /*event*/) {
  if (!layoutBusy_) LayoutButton();
}

void LButton::mousePressEvent(QMouseEvent* event) {
  event->accept();
  PointerDown(event->button());
}

void LButton::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  PointerMove(event->position());
}

void LButton::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  PointerUp(event->position());
}

void LButton::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  // Where the platform delivered the second press as a press of its own, it is already held.
  if (event->button() == Qt::LeftButton && !heldDown_) PressFromDoubleClick();
}

void LButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Space || !NoModifier(*event)) {
    // Qt offers an ignored key to the parent widget, so other keys, and Space with Shift, Ctrl or
    // Alt, are not lost here.
    event->ignore();
    return;
  }
  event->accept();
  // A held key repeats only its press here; the button is already down.
  if (event->isAutoRepeat()) return;
  heldDown_ = true;
  ShowPressed();
  emit MouseDown();
}

void LButton::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Space || !NoModifier(*event)) {
    event->ignore();
    return;
  }
  event->accept();
  // Where the platform sends a release with each repeat, letting it through would raise Click
  // again and again while Space is held.
  if (event->isAutoRepeat()) return;
  heldDown_ = false;
  ShowActive();
  emit Click();
}

void LButton::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
      keyboardFocus_ = true;
      break;
    case Qt::MouseFocusReason:
      keyboardFocus_ = false;
      break;
    default:
      // Given by the program or back with its window: as the user last moved the focus there.
      keyboardFocus_ = window()->testAttribute(Qt::WA_KeyboardFocusChange);
      break;
  }
  update();
  // A press in progress keeps its pressed face. Otherwise the active face shows for a second even
  // with the pointer elsewhere, until the tick finds it outside.
  if (heldDown_) return;
  focusLight_ = true;
  ShowActive();
  hoverPoll_.setInterval(kFocusPollMs);
  hoverPoll_.start();
}

void LButton::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  focusLight_ = false;
  update();
}

void LButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) update();
  // The caption is centred for its font: a new font (a zoomed window's) centres it again.
  if (event->type() == QEvent::FontChange && !layoutBusy_) LayoutButton();
  QWidget::changeEvent(event);
}

bool LButton::event(QEvent* event) {
  if (event->type() == QEvent::ToolTipChange) {
    // The tooltip names a button without a caption or a name of its own, and describes the
    // others.
    const bool names = caption_.isEmpty() && accessibleName().isEmpty();
    NotifyAccessible(this, names ? QAccessible::NameChanged : QAccessible::DescriptionChanged);
  }
  return QWidget::event(event);
}

}  // namespace zunta
