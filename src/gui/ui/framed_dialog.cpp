/*
 * Gives dialogs a drawn frame and title bar in place of the system's, with dragging and shared
 * handling of Escape and Enter. While shown, the dialog filters the application's events: keys go
 * through HandleDialogKey to the virtual EscapeKey and EnterKey, and left presses on registered
 * drag sources go to TitleDrag. Presses on the bare dialog reach mousePressEvent and start the
 * same drag. Derived classes add their controls after this constructor, then register drag sources
 * and a centred button.
 */
#include "gui/ui/framed_dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "gui/ui/dialog_frame.h"
#include "gui/ui/plain_text.h"
#include "gui/ui/program_fonts.h"
#include "gui/ui/window_dragger.h"

namespace zunta {
namespace {

constexpr int kTitleLeft = 3;
constexpr int kTitleTop = 6;

bool IsEscape(const QKeyEvent& event) {
  return event.key() == Qt::Key_Escape;
}

bool IsEnter(const QKeyEvent& event) {
  return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

}  // namespace

FramedDialog::FramedDialog(QWidget* parent, const QString& title, QSize size, ColorValue backColor,
                           DialogKeys keys)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), backColor_(backColor), keys_(keys) {
  setModal(true);
  setFont(ProgramFont(QStringLiteral("Tahoma"), 8.25));
  setWindowTitle(title);

  // The title label must exist before FrameDraw runs, which sets its geometry without a test for
  // null.
  title_ = NewPlainLabel(title, this);
  title_->setFont(ProgramFont(QStringLiteral("Tahoma"), 9.75, true));
  title_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  title_->setMargin(0);
  QPalette palette = title_->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  title_->setPalette(palette);
  title_->move(kTitleLeft, kTitleTop);
  AddDragSource(title_);

  dragger_ = new WindowDragger(this);
  resize(size);
  // Called directly because Qt holds back the resize event of a hidden window until it is shown.
  FrameDraw();
  CentreOnScreen();
}

// A dialog destroyed while shown has not removed its filter yet, and the base destructors no
// longer reach this class's hideEvent.
FramedDialog::~FramedDialog() {
  if (watchingKeys_) qApp->removeEventFilter(this);
}

void FramedDialog::FrameDraw() {
  const int w = width();
  const QRect bar = TitleBarRect(w);
  title_->setGeometry(kTitleLeft, title_->y(), bar.width(), title_->sizeHint().height());
  if (centredButton_ != nullptr) {
    // The button keeps its y. In a window 462 wide, a button 90 wide goes to (462 - 90) / 2 = 186.
    centredButton_->move((w - centredButton_->width()) / 2, centredButton_->y());
  }
  update();
}

void FramedDialog::TitleDrag(Qt::MouseButton button, QPointF globalPress) {
  dragger_->Start(button, globalPress);
}

void FramedDialog::AddDragSource(QWidget* source) {
  // The list holds QPointers, which turn null when a widget is destroyed, so a later comparison
  // never meets a dangling pointer.
  if (source != nullptr) dragSources_.emplace_back(source);
}

bool FramedDialog::IsDragSource(const QObject* object) const {
  return std::any_of(dragSources_.begin(), dragSources_.end(),
                     [object](const QPointer<QWidget>& source) { return source == object; });
}

void FramedDialog::SetCentredButton(QWidget* button) {
  centredButton_ = button;
  FrameDraw();
}

void FramedDialog::CentreOnScreen() {
  const QScreen* shownOn = screen();
  if (shownOn == nullptr) shownOn = QGuiApplication::primaryScreen();
  if (shownOn == nullptr) return;
  const QRect area = shownOn->geometry();
  // The screen's own origin counts too: on a screen 1920 wide that begins at x = 1920, a dialog
  // 336 wide lands at 1920 + 792 = 2712.
  move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void FramedDialog::EscapeKey() {
  reject();
}

void FramedDialog::EnterKey() {
  accept();
}

void FramedDialog::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // The background covers the whole window, so it must be painted before the frame and the title
  // bar. The title label is a child and appears above all three.
  painter.fillRect(rect(), ToQColor(backColor_));
  const auto lines = FrameDrawLines(width(), height());
  PaintFrameLines(painter, lines);
  painter.fillRect(TitleBarRect(width()), TitleBarColour());
}

void FramedDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FrameDraw();
}

void FramedDialog::mousePressEvent(QMouseEvent* event) {
  // A press that a child passed on (it did not want it) drags only when that child is a source.
  QWidget* child = childAt(event->position().toPoint());
  if (child == nullptr || IsDragSource(child)) {
    TitleDrag(event->button(), event->globalPosition());
  }
  event->accept();
}

void FramedDialog::keyPressEvent(QKeyEvent* event) {
  // Escape and Enter were handled on their way in; the dialog's own defaults must not act again.
  if (IsEscape(*event) || IsEnter(*event)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void FramedDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!watchingKeys_) {
    qApp->installEventFilter(this);
    watchingKeys_ = true;
  }
}

void FramedDialog::hideEvent(QHideEvent* event) {
  if (watchingKeys_) {
    qApp->removeEventFilter(this);
    watchingKeys_ = false;
  }
  QDialog::hideEvent(event);
}

// Returns true when the key must not travel further. Keys for other windows, such as a message box
// opened over this one, are left alone, as are combinations with Ctrl or Alt. With Swallow the
// focused control never sees Escape or Enter; with AlsoToControl the dialog acts first and the
// control still gets the key.
bool FramedDialog::HandleDialogKey(QObject* watched, QKeyEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != this) return false;
  if (!IsEscape(*event) && !IsEnter(*event)) return false;
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  if (keys_ == DialogKeys::AlsoToControl) {
    // The key travels up from the focused control; act once, where it starts.
    QWidget* first = focusWidget() != nullptr ? focusWidget() : this;
    if (widget != first) return false;
  }
  if (IsEscape(*event)) {
    EscapeKey();
  } else {
    EnterKey();
  }
  return keys_ == DialogKeys::Swallow;
}

bool FramedDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    if (HandleDialogKey(watched, static_cast<QKeyEvent*>(event))) return true;
  } else if (event->type() == QEvent::MouseButtonPress && IsDragSource(watched)) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Other buttons pass on to the widget as usual.
    if (mouse->button() == Qt::LeftButton) {
      TitleDrag(mouse->button(), mouse->globalPosition());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace zunta
