// The about box: its lines from the build and the current game, the keys (Escape closes, Enter
// does nothing), the mail link of the contact line and the drag from every other line.
#include "gui/ui/about_dialog.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QLabel>
#include <QTest>
#include <QUrl>
#include <vector>

#include "../dialog_layout_check.h"
#include "../gui_test_helpers.h"
#include "core/app/application_state.h"
#include "gui/controls/l_button.h"
#include "gui/ui/program_fonts.h"
#include "zunta_version.h"

namespace zunta {
namespace {

// Takes the mail links the box asks the desktop to open.
class MailCatcher : public QObject {
  Q_OBJECT

 public:
  MailCatcher() { QDesktopServices::setUrlHandler("mailto", this, "Open"); }
  ~MailCatcher() override { QDesktopServices::unsetUrlHandler("mailto"); }
  std::vector<QUrl> opened;

 public slots:
  void Open(const QUrl& url) { opened.push_back(url); }
};

class AboutDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadProgramFonts();
    state_.Game.SetAuthor("И. Петрова");
    state_.Game.SetSoundAuthors("Д. Смирнов");
  }

  static void Show(AboutDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  }

  // Presses `button` on `on`, moves the pointer by (7, 9) and releases; how far the box moved.
  static QPoint PressAndMove(AboutDialog& dialog, QWidget& on, Qt::MouseButton button) {
    const QPoint before = dialog.pos();
    const QPointF at(on.width() / 2.0, on.height() / 2.0);
    const QPointF global = on.mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(&on, &press);
    QMouseEvent move(QEvent::MouseMove, at, global + QPointF(7, 9), Qt::NoButton, button,
                     Qt::NoModifier);
    QApplication::sendEvent(&on, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global + QPointF(7, 9), button,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&on, &release);
    return dialog.pos() - before;
  }

  ApplicationState state_;
};

// The lines show the build's maker and version and the current game's credits; the voice lines
// and, for a game without them, the consultants stay hidden; headings are blue.
TEST_F(AboutDialogTest, LinesFromTheBuildAndTheGame) {
  for (const char* consulting : {"", "А. Козлов"}) {
    SCOPED_TRACE(consulting);
    state_.Game.SetConsulting(consulting);
    AboutDialog dialog(state_, nullptr);
    EXPECT_EQ(dialog.ssAbout(1)->text(),
              QString::fromUtf8("Производитель: ") + QString::fromUtf8(ZUNTA_COMPANY_NAME));
    EXPECT_EQ(dialog.ssAbout(2)->text(),
              QString("Версия %1.%2").arg(ZUNTA_VERSION_MAJOR).arg(ZUNTA_VERSION_MINOR));
    EXPECT_EQ(dialog.ssAbout(10)->text(), QString::fromUtf8("И. Петрова"));
    EXPECT_EQ(dialog.ssAbout(8)->text(), QString::fromUtf8("Д. Смирнов"));
    EXPECT_EQ(dialog.ssAbout(12)->text(), QString::fromUtf8(consulting));
    const bool consulted = *consulting != '\0';
    for (int i = 0; i < kAboutLineCount; ++i) {
      const bool hidden = i == 7 || i == 8 || (!consulted && (i == 11 || i == 12));
      EXPECT_EQ(dialog.ssAbout(i)->isHidden(), hidden) << i;
      const bool heading = i == 3 || i == 5 || i == 7 || i == 9 || i == 11;
      EXPECT_EQ(dialog.ssAbout(i)->palette().color(QPalette::WindowText),
                heading ? QColor(0, 0, 255) : QColor(0, 0, 0))
          << i;
    }
    // The shown lines stand in order, each 456 pixels wide and centred, clear of each other and
    // of the OK button.
    int bottom = 0;
    for (int i = 0; i < kAboutLineCount; ++i) {
      const QLabel* line = dialog.ssAbout(i);
      if (line->isHidden()) continue;
      EXPECT_GE(line->y(), bottom) << i;
      bottom = line->geometry().bottom() + 1;
      EXPECT_EQ(line->geometry().left(), 3) << i;
      EXPECT_EQ(line->width(), 456) << i;
      EXPECT_TRUE(line->alignment() & Qt::AlignHCenter) << i;
    }
    testing::ExpectTidyChildren(dialog, testing::DialogInnerArea(dialog), dialog.TitleLabel());
  }
}

// Enter does nothing, whichever control has the focus; Escape closes; so do OK and the hidden
// close button.
TEST_F(AboutDialogTest, Keys) {
  {
    AboutDialog dialog(state_, nullptr);
    Show(dialog);
    dialog.btnOK()->setFocus();
    QTest::keyClick(dialog.btnOK(), Qt::Key_Return);
    QTest::keyClick(&dialog, Qt::Key_Enter);
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(dialog.btnOK(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
  {
    AboutDialog dialog(state_, nullptr);
    Show(dialog);
    QTest::mouseClick(dialog.btnOK(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  {
    AboutDialog dialog(state_, nullptr);
    EXPECT_TRUE(dialog.btnClose()->isHidden());
    EXPECT_EQ(dialog.btnClose()->toolTip(), QString::fromUtf8("Закрыть"));
    Show(dialog);
    emit dialog.btnClose()->Click();
    EXPECT_FALSE(dialog.isVisible());
  }
}

// A press with any button on the contact line opens the mail link and does not drag; a left
// press on any other line drags the box, one with another button does not.
TEST_F(AboutDialogTest, ContactLineMailsOtherLinesDrag) {
  MailCatcher mail;
  AboutDialog dialog(state_, nullptr);
  Show(dialog);
  QLabel* contact = dialog.ssAbout(kAboutContactLine);
  EXPECT_TRUE(contact->font().underline());
  EXPECT_EQ(contact->toolTip(), QString::fromUtf8("Отправить E-mail..."));
  EXPECT_EQ(contact->cursor().shape(), Qt::BitmapCursor);
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    EXPECT_EQ(PressAndMove(dialog, *contact, button), QPoint(0, 0)) << button;
  }
  ASSERT_EQ(mail.opened.size(), 2u);
  EXPECT_EQ(mail.opened[0], QUrl(QString::fromStdString(ContactLink())));
  EXPECT_EQ(mail.opened[0].scheme(), "mailto");

  for (int i : {0, 2, 5, 10, 13}) {
    EXPECT_EQ(PressAndMove(dialog, *dialog.ssAbout(i), Qt::LeftButton), QPoint(7, 9)) << i;
    EXPECT_EQ(PressAndMove(dialog, *dialog.ssAbout(i), Qt::RightButton), QPoint(0, 0)) << i;
  }
  EXPECT_EQ(mail.opened.size(), 2u);
  EXPECT_TRUE(dialog.isVisible());
}

// The form: title, size, the OK button centred.
TEST_F(AboutDialogTest, Form) {
  AboutDialog dialog(state_, nullptr);
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("О программе 2008 Quarn ZUNTA ..."));
  EXPECT_EQ(dialog.TitleLabel()->text(), dialog.windowTitle());
  EXPECT_EQ(dialog.size(), QSize(462, 379));
  EXPECT_EQ(dialog.btnOK()->Caption(), "OK");
  EXPECT_EQ(dialog.btnOK()->toolTip(), QString::fromUtf8("Закрыть"));
  EXPECT_EQ(dialog.btnOK()->x(), (462 - dialog.btnOK()->width()) / 2);
  EXPECT_EQ(dialog.ssAbout(0)->text(),
            QString::fromUtf8("Обучающая игровая программа «2008 Quarn ZUNTA»"));
}

}  // namespace
}  // namespace zunta

#include "about_dialog_test.moc"
