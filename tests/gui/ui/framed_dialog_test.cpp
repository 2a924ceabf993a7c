// The dialogs' common frame: its twelve lines and title bar, centring, dragging and the
// Escape and Enter rules.
#include "gui/ui/framed_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <string>
#include <vector>

#include "../gui_test_helpers.h"
#include "gui/controls/l_button.h"
#include "gui/ui/dialog_frame.h"
#include "gui/ui/window_dragger.h"

namespace zunta {
namespace {

using testing::PixelAt;
using testing::Pixels;
using testing::Rgb;

// The players dialog: 5040 × 4365 twips, 336 × 291 pixels at 15 twips a pixel.
class PlayersLikeDialog : public FramedDialog {
 public:
  PlayersLikeDialog()
      : FramedDialog(nullptr, QString::fromUtf8("Псевдонимы"), {336, 291}, 13687004,
                     DialogKeys::Swallow) {
    edit = new QPlainTextEdit(this);
    edit->setGeometry(20, 60, 150, 60);
  }
  QPlainTextEdit* edit;
};

// The about box: Enter does nothing, Escape closes, the focused control sees both keys too.
class AboutLikeDialog : public FramedDialog {
 public:
  AboutLikeDialog()
      : FramedDialog(nullptr, QString::fromUtf8("О программе"), {462, 379}, 13687004,
                     DialogKeys::AlsoToControl) {
    edit = new QPlainTextEdit(this);
    edit->setGeometry(20, 60, 150, 60);
    ok = new LButton(this);
    ok->resize(101, 31);
    ok->move(10, 330);
    SetCentredButton(ok);
  }
  QPlainTextEdit* edit;
  LButton* ok;

 protected:
  void EnterKey() override {}
};

void ShowAndFocus(FramedDialog& dialog, QWidget* focus) {
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  focus->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), focus);
}

class FramedDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { LoadProgramFonts(); }
};

// At 336 × 291 the twelve lines lie pixel for pixel where they belong, later lines over earlier
// ones at the corners; the title bar is 329 × 25 from (3, 3).
TEST_F(FramedDialogTest, FrameLinesAndTitleBarPixels) {
  PlayersLikeDialog dialog;
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  ASSERT_EQ(dialog.size(), QSize(336, 291));
  const QImage image = Pixels(dialog);
  const std::string black = "0,0,0";
  const std::string light = "252,248,240";
  const std::string dark = "140,136,128";
  const std::string innerTop = "204,200,192";
  const std::string innerRight = "188,184,176";
  const std::string innerBottom = "172,168,160";
  const std::string back = "220,216,208";
  const std::string blue = "0,0,255";
  struct Probe {
    int x;
    int y;
    std::string colour;
    const char* what;
  };
  const std::vector<Probe> probes = {
      {0, 0, black, "outline corner"},
      {335, 0, black, "outline top-right"},
      {335, 150, black, "outline right at x 335"},
      {335, 290, black, "outline bottom-right"},
      {168, 290, black, "outline bottom at y 290"},
      {0, 290, black, "outline bottom-left"},
      {0, 150, black, "outline left"},
      {1, 1, light, "middle ring top-left"},
      {168, 1, light, "middle ring top"},
      {334, 1, dark, "middle ring right over its top"},
      {334, 289, dark, "middle ring bottom-right"},
      {168, 289, dark, "middle ring bottom"},
      {1, 289, dark, "middle ring bottom-left"},
      {1, 288, light, "middle ring left ends above the bottom"},
      {1, 150, light, "middle ring left"},
      {2, 2, innerTop, "inner ring top-left"},
      {168, 2, innerTop, "inner ring top"},
      {333, 2, innerRight, "inner ring right over its top"},
      {333, 150, innerRight, "inner ring right"},
      {333, 288, innerBottom, "inner ring bottom over its right"},
      {168, 288, innerBottom, "inner ring bottom"},
      {2, 288, innerBottom, "inner ring bottom-left"},
      {2, 287, innerTop, "inner ring left"},
      {3, 3, blue, "title bar top-left"},
      {331, 3, blue, "title bar top-right, 329 wide"},
      {331, 27, blue, "title bar bottom-right, 25 high"},
      {332, 3, back, "right of the title bar"},
      {3, 28, back, "below the title bar"},
      {3, 287, back, "background inside the frame"},
      {332, 287, back, "background inside the frame, right"},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(Rgb(PixelAt(image, p.x, p.y)), p.colour) << p.what << " at " << p.x << "," << p.y;
  }
  EXPECT_EQ(TitleBarRect(336), QRect(3, 3, 329, 25));
}

// The title is the window caption and the white text of the title label across the bar.
TEST_F(FramedDialogTest, TitleLabel) {
  PlayersLikeDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Псевдонимы"));
  QLabel* title = dialog.TitleLabel();
  EXPECT_EQ(title->text(), QString::fromUtf8("Псевдонимы"));
  EXPECT_EQ(title->geometry().left(), 3);
  EXPECT_EQ(title->geometry().top(), 6);
  EXPECT_EQ(title->width(), 329);
  EXPECT_TRUE(title->alignment() & Qt::AlignHCenter);
  EXPECT_TRUE(title->font().bold());
  EXPECT_DOUBLE_EQ(title->font().pointSizeF(), 9.75);
  EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(dialog.isModal());
}

// The dialog is centred on the screen, each offset halved with the fraction cut off, and a
// centred button stands in the middle of the inner width.
TEST_F(FramedDialogTest, CentringOfDialogAndButton) {
  AboutLikeDialog dialog;
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(dialog.pos(), QPoint(screen.x() + (screen.width() - 462) / 2,
                                 screen.y() + (screen.height() - 379) / 2));
  EXPECT_EQ(dialog.ok->x(), (462 - 101) / 2);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.resize(500, 379);
  EXPECT_EQ(dialog.ok->x(), (500 - 101) / 2);
}

// Only the left button drags; the window follows the pointer until the button is released.
TEST_F(FramedDialogTest, TitleDragMovesWithTheLeftButtonOnly) {
  PlayersLikeDialog dialog;
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const QPoint start = dialog.pos();
  QLabel* title = dialog.TitleLabel();
  const QPoint grip(40, 5);
  for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    testing::SendMouse(*title, QEvent::MouseButtonPress, grip, button, button);
    testing::SendMouse(*title, QEvent::MouseMove, grip + QPoint(30, 20), Qt::NoButton, button);
    testing::SendMouse(*title, QEvent::MouseButtonRelease, grip + QPoint(30, 20), button);
    EXPECT_EQ(dialog.pos(), start) << button;
  }

  const QPointF global = title->mapToGlobal(QPointF(grip));
  auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, title->mapFromGlobal(at), at, button, held, Qt::NoModifier);
    QApplication::sendEvent(title, &event);
  };
  send(QEvent::MouseButtonPress, global, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, global + QPointF(10, 5), Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseMove, global + QPointF(30, 20), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(dialog.pos(), start + QPoint(30, 20));
  send(QEvent::MouseButtonRelease, global + QPointF(30, 20), Qt::LeftButton, Qt::NoButton);
  send(QEvent::MouseMove, global + QPointF(80, 80), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(dialog.pos(), start + QPoint(30, 20));
}

// A press on the bare form drags too; a press on a control that is no drag source does not.
TEST_F(FramedDialogTest, FormDragsButOtherControlsDoNot) {
  PlayersLikeDialog dialog;
  QLabel* plain = new QLabel("label", &dialog);
  plain->setGeometry(200, 200, 60, 20);
  QLabel* source = new QLabel("source", &dialog);
  source->setGeometry(200, 240, 60, 20);
  dialog.AddDragSource(source);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  auto drag = [&](QWidget& on, QPoint at) {
    const QPoint before = dialog.pos();
    const QPointF global = on.mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&on, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(at), global + QPointF(7, 9), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&on, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global + QPointF(7, 9),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&on, &release);
    return dialog.pos() - before;
  };
  EXPECT_EQ(drag(dialog, QPoint(250, 150)), QPoint(7, 9));
  EXPECT_EQ(drag(*source, QPoint(5, 5)), QPoint(7, 9));
  EXPECT_EQ(drag(*plain, QPoint(5, 5)), QPoint(0, 0));
}

// Players dialog: Enter in the text box acts as OK and the box gets no new line; Escape cancels.
TEST_F(FramedDialogTest, EnterAndEscapeAreTheDialogsWhenSwallowed) {
  {
    PlayersLikeDialog dialog;
    ShowAndFocus(dialog, dialog.edit);
    QTest::keyClick(dialog.edit, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.edit->toPlainText().isEmpty());
  }
  {
    PlayersLikeDialog dialog;
    ShowAndFocus(dialog, dialog.edit);
    QTest::keyClick(dialog.edit, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
  }
  {
    // Other keys reach the control as usual.
    PlayersLikeDialog dialog;
    ShowAndFocus(dialog, dialog.edit);
    QTest::keyClicks(dialog.edit, "nick");
    EXPECT_EQ(dialog.edit->toPlainText(), "nick");
    EXPECT_TRUE(dialog.isVisible());
  }
}

// About box: Enter does nothing for the dialog (the control still gets it), Escape closes.
TEST_F(FramedDialogTest, KeysAlsoReachTheFocusedControl) {
  AboutLikeDialog dialog;
  ShowAndFocus(dialog, dialog.edit);
  QTest::keyClick(dialog.edit, Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.edit->toPlainText(), "\n");
  int rejected = 0;
  QObject::connect(&dialog, &QDialog::rejected, [&] { ++rejected; });
  QTest::keyClick(dialog.edit, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(rejected, 1);
}

// The dragger refuses other buttons and, where the window system cannot move the window,
// follows the pointer itself.
TEST_F(FramedDialogTest, WindowDraggerFallsBackToAManualMove) {
  QWidget window(nullptr, Qt::FramelessWindowHint);
  window.resize(200, 100);
  window.move(50, 60);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  WindowDragger dragger(&window);
  EXPECT_FALSE(dragger.Start(Qt::RightButton, QPointF(60, 70)));
  EXPECT_FALSE(dragger.Dragging());
  ASSERT_TRUE(dragger.Start(Qt::LeftButton, QPointF(60, 70)));
  if (!dragger.Dragging()) GTEST_SKIP() << "the window system moves windows here";
  QMouseEvent move(QEvent::MouseMove, QPointF(15, 15), QPointF(100, 90), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &move);
  EXPECT_EQ(window.pos(), QPoint(90, 80));
  // A move without the button held (the release went elsewhere) ends the drag.
  QMouseEvent lost(QEvent::MouseMove, QPointF(15, 15), QPointF(300, 300), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &lost);
  EXPECT_FALSE(dragger.Dragging());
  EXPECT_EQ(window.pos(), QPoint(90, 80));
}

}  // namespace
}  // namespace zunta
