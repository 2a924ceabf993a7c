// The image button: its press, move and release state machine, Space, focus and hover, faces.
#include "gui/controls/l_button.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <string>
#include <vector>

#include "../gui_test_helpers.h"
#include "event_wait.h"
#include "gui/controls/control_pictures.h"
#include "reader_events.h"

namespace zunta {
namespace {

using testing::DescriptionOf;
using testing::NameOf;
using testing::PixelAt;
using testing::Pixels;
using testing::Rgb;
using testing::RoleOf;
using testing::SendMouse;

QPixmap Solid(QSize size, QColor colour) {
  QPixmap pixmap(size);
  pixmap.fill(colour);
  return pixmap;
}

class LButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadProgramFonts();
    window_.resize(400, 300);
    window_.move(0, 0);
    // Takes the focus when the window is shown, so that no button lights up by having it.
    focusSink_ = new QLineEdit(&window_);
    focusSink_->setGeometry(300, 10, 80, 20);
    button_ = new LButton(&window_);
    button_->move(100, 100);
    button_->SetFaces(
        {Solid({60, 24}, Qt::white), Solid({60, 24}, Qt::green), Solid({60, 24}, Qt::blue)});
    button_->SetCaption("OK");
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    focusSink_->setFocus();
    QTest::qWait(20);
    ASSERT_EQ(button_->Look(), LButton::kInactive);
    QObject::connect(button_, &LButton::Click, [this] { events_.push_back("Click"); });
    QObject::connect(button_, &LButton::MouseDown, [this] { events_.push_back("MouseDown"); });
    QCursor::setPos(390, 290);  // away from the button
  }

  QWidget window_;
  QLineEdit* focusSink_ = nullptr;
  LButton* button_ = nullptr;
  std::vector<std::string> events_;
};

// One input step of a sequence.
struct Input {
  enum Kind { Press, Release, Move, DoubleClick, KeyDown, KeyUp } kind;
  QPoint at{};
  Qt::MouseButton button = Qt::LeftButton;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Each input sequence raises exactly these events and leaves the button with these faces.
TEST_F(LButtonTest, InputSequences) {
  const QPoint inside(30, 12);
  const QPoint lastPixel(59, 23);
  const QPoint outside(60, 12);
  const QPoint onCaption = button_->CaptionGeometry().center();
  constexpr int kI = LButton::kInactive;
  constexpr int kA = LButton::kActive;
  constexpr int kP = LButton::kPressed;
  struct Case {
    std::string name;
    std::vector<Input> inputs;
    std::vector<std::string> events;
    std::vector<int> looks;  // the face after each input
  };
  using In = Input;
  const std::vector<Case> cases = {
      {"click", {{In::Press, inside}, {In::Release, inside}}, {"MouseDown", "Click"}, {kP, kA}},
      {"press, off, back, release",
       {{In::Press, inside}, {In::Move, outside}, {In::Move, lastPixel}, {In::Release, lastPixel}},
       {"MouseDown", "Click"},
       {kP, kI, kP, kA}},
      {"press, off, release outside",
       {{In::Press, inside}, {In::Move, outside}, {In::Release, outside}},
       {"MouseDown"},
       {kP, kI, kI}},
      {"right button",
       {{In::Press, inside, Qt::RightButton}, {In::Release, inside, Qt::RightButton}},
       {},
       {kI, kA}},
      {"click on the caption",
       {{In::Press, onCaption}, {In::Release, onCaption}},
       {"MouseDown", "Click"},
       {kP, kA}},
      {"double click",
       {{In::Press, inside},
        {In::Release, inside},
        {In::DoubleClick, inside},
        {In::Release, inside}},
       {"MouseDown", "Click", "MouseDown", "Click"},
       {kP, kA, kP, kA}},
      {"space", {{In::KeyDown}, {In::KeyUp}}, {"MouseDown", "Click"}, {kP, kA}},
      {"shift and space",
       {{In::KeyDown, {}, Qt::NoButton, Qt::ShiftModifier},
        {In::KeyUp, {}, Qt::NoButton, Qt::ShiftModifier}},
       {},
       {kI, kI}},
      {"ctrl and space",
       {{In::KeyDown, {}, Qt::NoButton, Qt::ControlModifier},
        {In::KeyUp, {}, Qt::NoButton, Qt::ControlModifier}},
       {},
       {kI, kI}},
      {"space released after a press elsewhere", {{In::KeyUp}}, {"Click"}, {kA}},
      {"hover", {{In::Move, inside}}, {}, {kA}},
  };
  for (const Case& test : cases) {
    // Start each case from a laid-out, idle button whose hover poll has settled.
    QTest::qWait(40);
    button_->SetCaption("OK");
    ASSERT_EQ(button_->Look(), kI);
    ASSERT_FALSE(button_->HeldDown());
    events_.clear();
    std::vector<int> looks;
    Qt::MouseButtons held;
    for (const Input& input : test.inputs) {
      switch (input.kind) {
        case In::Press:
          held |= input.button;
          SendMouse(*button_, QEvent::MouseButtonPress, input.at, input.button, held);
          break;
        case In::Release:
          held &= ~Qt::MouseButtons(input.button);
          SendMouse(*button_, QEvent::MouseButtonRelease, input.at, input.button, held);
          break;
        case In::Move:
          SendMouse(*button_, QEvent::MouseMove, input.at, Qt::NoButton, held);
          break;
        case In::DoubleClick:
          held |= input.button;
          QTest::mouseDClick(button_, input.button, input.modifiers, input.at);
          break;
        case In::KeyDown:
          QTest::keyPress(button_, Qt::Key_Space, input.modifiers);
          break;
        case In::KeyUp:
          QTest::keyRelease(button_, Qt::Key_Space, input.modifiers);
          break;
      }
      looks.push_back(button_->Look());
    }
    EXPECT_EQ(events_, test.events) << test.name;
    EXPECT_EQ(looks, test.looks) << test.name;
    EXPECT_FALSE(button_->HeldDown()) << test.name;
  }
}

// The platform's own double click (press, release, press with a double-click notice, release)
// also raises MouseDown, Click, MouseDown, Click.
TEST_F(LButtonTest, PlatformDoubleClick) {
  const QPoint inside(30, 12);
  SendMouse(*button_, QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
  SendMouse(*button_, QEvent::MouseButtonRelease, inside, Qt::LeftButton);
  SendMouse(*button_, QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
  SendMouse(*button_, QEvent::MouseButtonDblClick, inside, Qt::LeftButton, Qt::LeftButton);
  SendMouse(*button_, QEvent::MouseButtonRelease, inside, Qt::LeftButton);
  EXPECT_EQ(events_, (std::vector<std::string>{"MouseDown", "Click", "MouseDown", "Click"}));
}

// The three faces show as the button's pixels, with the caption drawn over them.
TEST_F(LButtonTest, FacesAreShownAsPixels) {
  EXPECT_EQ(Rgb(PixelAt(Pixels(*button_), 1, 1)), "255,255,255");
  SendMouse(*button_, QEvent::MouseMove, QPointF(30, 12));
  EXPECT_EQ(Rgb(PixelAt(Pixels(*button_), 1, 1)), "0,255,0");
  SendMouse(*button_, QEvent::MouseButtonPress, QPointF(30, 12), Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(Rgb(PixelAt(Pixels(*button_), 1, 1)), "0,0,255");
  SendMouse(*button_, QEvent::MouseButtonRelease, QPointF(30, 12), Qt::LeftButton);

  // The caption's ink lies inside its centred box.
  const QImage image = Pixels(*button_);
  const QRect caption = button_->CaptionGeometry();
  int dark = 0;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if (PixelAt(image, x, y).lightness() < 100) {
        ++dark;
        EXPECT_TRUE(caption.adjusted(-1, -1, 1, 1).contains(x, y)) << x << "," << y;
      }
    }
  }
  EXPECT_GT(dark, 0);
}

// The button takes its inactive face's size whatever it is resized to, and centres its caption:
// left and top are the halved differences, truncated.
TEST_F(LButtonTest, LayoutFollowsTheInactiveFace) {
  button_->resize(200, 80);
  EXPECT_EQ(button_->size(), QSize(60, 24));
  const QFontMetrics metrics(button_->font());
  for (const char* caption : {"OK", "Отмена", "Статистика", "W"}) {
    const QString text = QString::fromUtf8(caption);
    button_->SetCaption(text);
    const int w = metrics.horizontalAdvance(text);
    const int h = metrics.height();
    EXPECT_EQ(button_->CaptionGeometry(), QRect((60 - w) / 2, (24 - h) / 2, w, h)) << caption;
  }
  // An empty caption is not drawn: the face shows through everywhere.
  button_->SetCaption("");
  const QImage image = Pixels(*button_);
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      ASSERT_EQ(Rgb(PixelAt(image, x, y)), "255,255,255") << x << "," << y;
    }
  }
  // Without an inactive face the active one takes its place.
  LButton activeOnly(&window_);
  activeOnly.SetImageActive(Solid({30, 20}, Qt::green));
  EXPECT_EQ(activeOnly.size(), QSize(30, 20));
  EXPECT_EQ(activeOnly.Look(), LButton::kActive);
}

// A button without faces keeps its container's size and is drawn in a look of its own, with
// distinct inactive, active and pressed faces.
TEST_F(LButtonTest, ButtonWithoutFacesHasItsOwnLook) {
  LButton plain(&window_);
  plain.SetCaption("Старт");
  plain.resize(89, 31);
  plain.show();
  EXPECT_EQ(plain.size(), QSize(89, 31));
  const QImage inactive = Pixels(plain);
  SendMouse(plain, QEvent::MouseMove, QPointF(10, 10));
  const QImage active = Pixels(plain);
  SendMouse(plain, QEvent::MouseButtonPress, QPointF(10, 10), Qt::LeftButton, Qt::LeftButton);
  const QImage pressed = Pixels(plain);
  EXPECT_NE(inactive, active);
  EXPECT_NE(active, pressed);
  EXPECT_NE(inactive, pressed);
  // The plate is not the bare surface grey.
  EXPECT_NE(Rgb(PixelAt(inactive, 44, 3)), "128,128,128");
}

// Gaining the focus lights the button and gives the poll a first period of 1000 ms; the poll
// then finds the pointer outside and puts the face back with a period of 16 ms.
TEST_F(LButtonTest, FocusLightsTheButtonForASecond) {
  QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(button_, &focus);
  EXPECT_EQ(button_->Look(), LButton::kActive);
  EXPECT_TRUE(button_->HoverPollRunning());
  EXPECT_EQ(button_->HoverPollInterval(), 1000);
  QTest::qWait(500);
  EXPECT_EQ(button_->Look(), LButton::kActive);
  EXPECT_TRUE(QTest::qWaitFor([this] { return button_->Look() == LButton::kInactive; }, 3000));
  EXPECT_EQ(button_->HoverPollInterval(), 16);
  EXPECT_FALSE(button_->HoverPollRunning());
}

// Focus gained while held changes nothing.
TEST_F(LButtonTest, FocusWhileHeldKeepsThePressedFace) {
  SendMouse(*button_, QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton);
  QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
  QApplication::sendEvent(button_, &focus);
  EXPECT_EQ(button_->Look(), LButton::kPressed);
  EXPECT_FALSE(button_->HoverPollRunning());
}

// After the pointer leaves a hovered button its face returns to inactive; the last pixel column
// and row still count as inside.
TEST_F(LButtonTest, HoverPollWatchesThePointer) {
  QCursor::setPos(button_->mapToGlobal(QPoint(59, 23)));
  SendMouse(*button_, QEvent::MouseMove, QPointF(59, 23));
  ASSERT_EQ(button_->Look(), LButton::kActive);
  QTest::qWait(80);
  EXPECT_EQ(button_->Look(), LButton::kActive);
  QCursor::setPos(button_->mapToGlobal(QPoint(59, 24)));
  EXPECT_TRUE(QTest::qWaitFor([this] { return button_->Look() == LButton::kInactive; }, 2000));
}

// A disabled button takes no mouse or keyboard input.
TEST_F(LButtonTest, DisabledButtonIgnoresInput) {
  button_->setEnabled(false);
  QTest::mouseClick(button_, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  QTest::keyClick(button_, Qt::Key_Space);
  EXPECT_TRUE(events_.empty());
}

// A disabled button shows its face greyed, not as it looks when it can be pressed: the colours of
// the program's arrow faces are gone, and they come back once it is enabled again.
TEST_F(LButtonTest, DisabledButtonLooksDisabled) {
  LButton next(&window_);
  next.SetFaces(LoadButtonFaces(ButtonFaceSet::Next));
  next.move(10, 150);
  next.show();
  const auto colouredPixels = [&next] {
    const QImage image = Pixels(next);
    int coloured = 0;
    for (int x = 0; x < image.width(); ++x) {
      for (int y = 0; y < image.height(); ++y) {
        if (PixelAt(image, x, y).hsvSaturation() > 80) ++coloured;
      }
    }
    return coloured;
  };
  const QImage enabled = Pixels(next);
  ASSERT_GT(colouredPixels(), 20) << "the arrow face is expected to be coloured";
  next.setEnabled(false);
  EXPECT_EQ(colouredPixels(), 0);
  EXPECT_NE(Pixels(next), enabled);
  next.setEnabled(true);
  EXPECT_EQ(Pixels(next), enabled);
}

// Other keys pass on to the window (its function keys), Space does not.
TEST_F(LButtonTest, OtherKeysReachTheWindow) {
  QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
  QApplication::sendEvent(button_, &f5);
  EXPECT_FALSE(f5.isAccepted());
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  QApplication::sendEvent(button_, &space);
  EXPECT_TRUE(space.isAccepted());
}

// The program's face sets fit the buttons and the pointer is the hand.
TEST_F(LButtonTest, ProgramFacesAndPointer) {
  LButton start(&window_);
  start.SetFaces(LoadButtonFaces(ButtonFaceSet::Normal));
  start.SetCaption(QString::fromUtf8("Старт"));
  EXPECT_EQ(start.size(), QSize(89, 31));
  EXPECT_EQ(start.MousePointer(), 99);
  EXPECT_EQ(start.cursor().hotSpot(), QPoint(13, 9));
}

// A focus from the keyboard (or given by the program in a window the keyboard was moving through)
// shows, once the one-second light is over, a dotted mark inside the face for as long as the
// focus stays; a focus from the mouse, or given in a window the mouse was last used in, none.
TEST_F(LButtonTest, KeyboardFocusShowsADottedMarkAfterTheLight) {
  struct Case {
    const char* what;
    Qt::FocusReason reason;
    bool keyboardWindow;
    bool mark;
  };
  const std::vector<Case> cases = {
      {"Tab", Qt::TabFocusReason, false, true},
      {"Shift+Tab", Qt::BacktabFocusReason, false, true},
      {"a click", Qt::MouseFocusReason, true, false},
      {"the program, keyboard in use", Qt::OtherFocusReason, true, true},
      {"the program, mouse in use", Qt::OtherFocusReason, false, false},
  };
  window_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  // Black pixels down the mark's left edge, three pixels inside the face.
  const auto markDots = [this] {
    const QImage image = Pixels(*button_);
    int dots = 0;
    for (int y = 3; y <= button_->height() - 4; ++y) dots += PixelAt(image, 3, y) == Qt::black;
    return dots;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    focusSink_->setFocus();
    ZUNTA_WAIT_UNTIL(!button_->HoverPollRunning(), 3000);
    window_.setAttribute(Qt::WA_KeyboardFocusChange, c.keyboardWindow);
    button_->setFocus(c.reason);
    ASSERT_TRUE(button_->hasFocus());
    EXPECT_EQ(button_->Look(), LButton::kActive);
    EXPECT_FALSE(button_->FocusMarkShown());  // the light comes first
    ZUNTA_WAIT_EQ(button_->Look(), LButton::kInactive, 3000);
    EXPECT_EQ(button_->FocusMarkShown(), c.mark);
    const int dots = markDots();
    if (c.mark) {
      // Dotted: some pixels of the edge are the mark's, the others the face's.
      EXPECT_GT(dots, 2);
      EXPECT_LT(dots, button_->height() - 6);
    } else {
      EXPECT_EQ(dots, 0);
    }
    focusSink_->setFocus();
    EXPECT_FALSE(button_->FocusMarkShown());
    EXPECT_EQ(markDots(), 0);
  }
}

// A reader meets a push button named by its caption and described by its tooltip, or named by the
// tooltip when there is no caption; pressing it through the reader clicks it, unless it is
// disabled.
TEST_F(LButtonTest, ReadersMeetAPushButton) {
  button_->setToolTip("Подтвердить выбор");
  EXPECT_EQ(RoleOf(button_), QAccessible::Button);
  EXPECT_EQ(NameOf(button_), "OK");
  EXPECT_EQ(DescriptionOf(button_), "Подтвердить выбор");
  button_->SetCaption(QString());
  button_->setToolTip("Следующая игра");
  EXPECT_EQ(NameOf(button_), "Следующая игра");
  EXPECT_EQ(DescriptionOf(button_), "");

  QAccessibleActionInterface* actions =
      QAccessible::queryAccessibleInterface(button_)->actionInterface();
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  actions->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(events_, (std::vector<std::string>{"Click"}));
  button_->setEnabled(false);
  EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  actions->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(events_.size(), 1u);
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(button_)->state().disabled);
}

}  // namespace
}  // namespace zunta
