// The settings dialog: the sixteen boxes with the voice lock, what OK and Enter copy into the
// application state, Cancel and Escape changing nothing, and the change the main window follows.
#include "gui/app/settings_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>

#include "../controls/reader_events.h"
#include "../dialog_layout_check.h"
#include "core/app/application_state.h"
#include "core/files/folder_path.h"
#include "gui/controls/l_button.h"
#include "gui/ui/program_fonts.h"

namespace zunta {
namespace {

class SettingsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadProgramFonts();
    LoadSettingsTable(state_.SoundCaptions, state_.SoundKeys);
    // An installed program: the stores live in the user's folder, not the program's.
    state_.AppFolder = "/usr/lib/zunta/";
    state_.Locations.AppFolder = state_.AppFolder;
    state_.Locations.WritableFolder = "/home/pupil/.local/share/zunta/";
  }

  static void Show(SettingsDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  }

  // A key pressed while `on` has the focus.
  static void Press(QWidget* on, Qt::Key key) {
    on->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), on);
    QTest::keyClick(on, key);
  }

  // Types `text` into the folder box as a user would, over what it held.
  static void TypeFolder(SettingsDialog& dialog, const QString& text) {
    QLineEdit* box = dialog.Text1();
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    for (const QChar c : text) {
      QTest::sendKeyEvent(QTest::KeyAction::Click, box, Qt::Key_unknown, QString(c),
                          Qt::NoModifier);
    }
  }

  ApplicationState state_;
};

// Each box shows its switch and caption; with the lock the voice boxes are disabled, switches 14
// and 15 never; the task-voicing box is disabled either way.
TEST_F(SettingsDialogTest, BoxesFollowTheSwitchesAndTheLock) {
  state_.SoundSwitches = {1, 0, 2, 1, 5, -1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1};
  const Qt::CheckState shown[] = {Qt::Checked,   Qt::Unchecked, Qt::PartiallyChecked, Qt::Checked,
                                  Qt::Unchecked, Qt::Unchecked, Qt::Checked,          Qt::Unchecked,
                                  Qt::Checked,   Qt::Unchecked, Qt::Checked,          Qt::Unchecked,
                                  Qt::Checked,   Qt::Unchecked, Qt::Checked,          Qt::Checked};
  for (bool locked : {false, true}) {
    SCOPED_TRACE(locked ? "voice locked" : "voice free");
    SettingsDialog dialog(state_, nullptr, locked);
    for (int i = 0; i < kSwitchCount; ++i) {
      QCheckBox* box = dialog.Check1(i);
      EXPECT_EQ(box->text().toStdString(), state_.SoundCaptions[static_cast<size_t>(i)]) << i;
      EXPECT_EQ(box->checkState(), shown[i]) << i;
      const bool enabled = i != kSwitchSoundTask && (!locked || i >= kSwitchShowUsers);
      EXPECT_EQ(box->isEnabled(), enabled) << i;
      EXPECT_EQ(box->parentWidget() == dialog.Frame1(), i < kSwitchShowUsers) << i;
    }
  }
}

// OK copies every box, disabled ones included, and the folder text by its rule; the dialog
// reports what changed.
TEST_F(SettingsDialogTest, OkCopiesBoxesAndFolder) {
  state_.SoundSwitches = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0};
  state_.NetFolder = "";
  SettingsDialog dialog(state_, nullptr, false);
  Show(dialog);
  dialog.Check1(0)->click();
  dialog.Check1(13)->click();
  dialog.Check1(kSwitchShowUsers)->click();
  TypeFolder(dialog, QString::fromUtf8("  /mnt/Школа/Zunta  "));
  QTest::mouseClick(dialog.btnOK(), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const SoundSwitchValues expected = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0};
  EXPECT_EQ(state_.SoundSwitches, expected);
  EXPECT_EQ(state_.NetFolder, NetFolderFromText("/mnt/Школа/Zunta", kUpperCaseNetFolder));
#if !defined(_WIN32)
  EXPECT_EQ(state_.NetFolder, "/mnt/Школа/Zunta/") << "the path's letter case is kept";
#endif
  const SettingsChange change = dialog.Change();
  EXPECT_TRUE(change.SwitchesChanged);
  EXPECT_TRUE(change.NetFolderChanged);
  EXPECT_EQ(change.Move, StoreMove::Stay);
}

// «Лишние части» shows the number in the state; OK keeps the one chosen, Cancel and Escape
// leave it as it was.
TEST_F(SettingsDialogTest, ExtraPartsAreChosenWithOk) {
  for (const int before : {0, 1, 2}) {
    for (const bool ok : {true, false}) {
      SCOPED_TRACE(::testing::Message() << before << (ok ? " OK" : " Cancel"));
      state_.ExtraParts = before;
      SettingsDialog dialog(state_, nullptr, false);
      Show(dialog);
      QComboBox* box = dialog.ExtraPartsBox();
      EXPECT_EQ(box->currentIndex(), before);
      EXPECT_EQ(box->count(), 3);
      box->setCurrentIndex((before + 1) % 3);
      if (ok) {
        QTest::mouseClick(dialog.btnOK(), Qt::LeftButton);
      } else {
        Press(dialog.Text1(), Qt::Key_Escape);
      }
      EXPECT_FALSE(dialog.isVisible());
      EXPECT_EQ(state_.ExtraParts, ok ? (before + 1) % 3 : before);
    }
  }
  const SettingsDialog dialog(state_, nullptr, false);
  const auto labels = dialog.findChildren<QLabel*>();
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
    return label->text() == QString::fromUtf8("Лишние части:");
  }));
}

// With the lock, the voice switches that start-up cleared come back cleared from OK; only 14, 15
// and the folder can change. A greyed box keeps its 2 through OK until clicked.
TEST_F(SettingsDialogTest, LockedBoxesStayAsTheyWere) {
  state_.SoundSwitches = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0};
  SettingsDialog dialog(state_, nullptr, true);
  Show(dialog);
  for (int i = 0; i < kSwitchShowUsers; ++i) {
    QTest::mouseClick(dialog.Check1(i), Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
  }
  Press(dialog.Check1(kSwitchShowUsers), Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(state_.SoundSwitches,
            (SoundSwitchValues{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0}));
  EXPECT_FALSE(dialog.Change().SwitchesChanged);

  SettingsDialog again(state_, nullptr, true);
  Show(again);
  again.Check1(kSwitchShowUsers)->click();
  EXPECT_EQ(again.Check1(kSwitchShowUsers)->checkState(), Qt::Checked);
  again.Check1(kSwitchShowUsers)->click();
  EXPECT_EQ(again.Check1(kSwitchShowUsers)->checkState(), Qt::Unchecked) << "two states now";
  Press(again.Text1(), Qt::Key_Return);
  EXPECT_EQ(state_.SoundSwitches[kSwitchShowUsers], 0);
}

// Escape from any control, and the Cancel button, leave every switch and the folder as they were.
TEST_F(SettingsDialogTest, CancelAndEscapeChangeNothing) {
  state_.SoundSwitches = {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1};
  state_.NetFolder = "/mnt/zunta/";
  const SoundSwitchValues switches = state_.SoundSwitches;
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    SettingsDialog dialog(state_, nullptr, false);
    Show(dialog);
    for (int i : {0, 1, 14, 15}) dialog.Check1(i)->click();
    TypeFolder(dialog, "/elsewhere");
    if (way == 0) Press(dialog.Text1(), Qt::Key_Escape);
    if (way == 1) Press(dialog.Check1(15), Qt::Key_Escape);
    if (way == 2) QTest::mouseClick(dialog.btnCancel(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(state_.SoundSwitches, switches);
    EXPECT_EQ(state_.NetFolder, "/mnt/zunta/");
    const SettingsChange change = dialog.Change();
    EXPECT_FALSE(change.SwitchesChanged);
    EXPECT_FALSE(change.NetFolderChanged);
    EXPECT_EQ(change.Move, StoreMove::Stay);
  }
}

// Turning the network switch on with a folder asks for the move there, to be checked first; when
// the check fails the main window turns the switch off again, and the next showing shows it off.
// Turned on with an empty folder text, nothing moves; turned off, the stores go back to their
// local folder.
TEST_F(SettingsDialogTest, NetworkSwitchTurned) {
  state_.SoundSwitches[kSwitchUseNetPath] = 0;
  state_.NetFolder = "";
  {
    SettingsDialog dialog(state_, nullptr, true);
    Show(dialog);
    dialog.Check1(kSwitchUseNetPath)->click();
    TypeFolder(dialog, "/nonexistent/share/zunta");
    Press(dialog.Text1(), Qt::Key_Return);
    const SettingsChange change = dialog.Change();
    EXPECT_EQ(change.Move, StoreMove::ToNetFolder);
    EXPECT_TRUE(change.NeedsNetCheck());
    EXPECT_EQ(change.StoreFolder, WithTrailingSeparator("/nonexistent/share/zunta"));
    EXPECT_EQ(state_.NetFolder, change.StoreFolder);
    EXPECT_EQ(state_.SoundSwitches[kSwitchUseNetPath], 1);
  }
  state_.SoundSwitches[kSwitchUseNetPath] = 0;  // the failed check
  {
    SettingsDialog dialog(state_, nullptr, true);
    EXPECT_EQ(dialog.Check1(kSwitchUseNetPath)->checkState(), Qt::Unchecked);
    EXPECT_EQ(dialog.Text1()->text().toStdString(), state_.NetFolder);
    Show(dialog);
    dialog.Check1(kSwitchUseNetPath)->click();
    TypeFolder(dialog, "   ");
    QTest::mouseClick(dialog.btnOK(), Qt::LeftButton);
    EXPECT_EQ(dialog.Change().Move, StoreMove::Stay) << "an empty folder text moves nothing";
    EXPECT_EQ(state_.NetFolder, "");
  }
  {
    SettingsDialog dialog(state_, nullptr, true);
    Show(dialog);
    dialog.Check1(kSwitchUseNetPath)->click();
    QTest::mouseClick(dialog.btnOK(), Qt::LeftButton);
    const SettingsChange change = dialog.Change();
    EXPECT_EQ(change.Move, StoreMove::ToLocalFolder);
    EXPECT_EQ(change.StoreFolder, "/home/pupil/.local/share/zunta/");
  }
}

// «Обзор…» asks for the folder, starting where the text points when that is a folder, and puts
// the chosen one into the text with its closing separator; asking and choosing nothing leaves the
// text as it was; OK then stores it as a typed one.
TEST_F(SettingsDialogTest, BrowsePicksTheFolder) {
  const QString here = QDir::tempPath();
  struct Case {
    const char* what;
    QString before;
    QString answer;
    QString start;
    QString after;
  };
  const std::vector<Case> cases = {
      {"a folder chosen", "", "/mnt/class", QDir::homePath(), "/mnt/class/"},
      {"from a folder typed", here, "/mnt/class/", here, "/mnt/class/"},
      {"from a text that is no folder", "/no/such/place/", "/srv/share", QDir::homePath(),
       "/srv/share/"},
      {"nothing chosen", "/mnt/old/", "", QDir::homePath(), "/mnt/old/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    state_.NetFolder = c.before.toStdString();
    SettingsDialog dialog(state_, nullptr, false);
    QStringList asked;
    dialog.SetFolderChooser([&](QWidget* parent, const QString& start) {
      EXPECT_EQ(parent, &dialog);
      asked.push_back(start);
      return c.answer;
    });
    Show(dialog);
    QTest::mouseClick(dialog.btnBrowse(), Qt::LeftButton);
    EXPECT_EQ(asked, QStringList{c.start});
    EXPECT_EQ(dialog.Text1()->text(), c.after);
    Press(dialog.Text1(), Qt::Key_Return);
    EXPECT_EQ(state_.NetFolder, c.after.toStdString());
  }
}

// The form: title, size, texts and tooltips; the frame holds boxes 0 to 13 top down, 14 and 15
// follow below it and the folder text below 15; everything within the frame and apart.
TEST_F(SettingsDialogTest, Form) {
  SettingsDialog dialog(state_, nullptr);
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Настройки"));
  EXPECT_EQ(dialog.TitleLabel()->text(), QString::fromUtf8("Настройки"));
  EXPECT_EQ(dialog.size(), QSize(422, 409));
  EXPECT_EQ(dialog.Frame1()->title(), QString::fromUtf8("Озвучивать"));
  EXPECT_EQ(dialog.Text1()->toolTip(),
            QString::fromUtf8("Поле для ввода сетевого пути к данных программы"));
  EXPECT_EQ(dialog.btnOK()->Caption(), "OK");
  EXPECT_EQ(dialog.btnOK()->toolTip(), QString::fromUtf8("Закрыть"));
  EXPECT_EQ(dialog.btnCancel()->Caption(), QString::fromUtf8("Отмена"));
  EXPECT_EQ(dialog.btnCancel()->toolTip(), QString::fromUtf8("Закрыть"));
  for (int i = 1; i < kSwitchShowUsers; ++i) {
    EXPECT_GT(dialog.Check1(i)->y(), dialog.Check1(i - 1)->y()) << i;
  }
  EXPECT_GT(dialog.Check1(14)->y(), dialog.Frame1()->geometry().bottom());
  EXPECT_GT(dialog.Check1(15)->y(), dialog.Check1(14)->y());
  EXPECT_GT(dialog.Text1()->y(), dialog.Check1(15)->geometry().bottom());
  EXPECT_GT(dialog.btnOK()->y(), dialog.Text1()->geometry().bottom());
  EXPECT_EQ(dialog.btnBrowse()->Caption(), QString::fromUtf8("Обзор…"));
  EXPECT_EQ(dialog.btnBrowse()->y(), dialog.Text1()->y());
  EXPECT_GT(dialog.btnBrowse()->x(), dialog.Text1()->geometry().right());
  testing::ExpectTidyChildren(dialog, testing::DialogInnerArea(dialog), dialog.TitleLabel());
  testing::ExpectTidyChildren(*dialog.Frame1(), dialog.Frame1()->contentsRect());
}

// A screen reader meets the folder box named from the start, in words of its own (its tooltip is
// the design's), OK and Cancel described by what each does, and no colon to spell out.
TEST_F(SettingsDialogTest, ReadersHearWhatEachControlIs) {
  SettingsDialog dialog(state_, nullptr);
  EXPECT_EQ(testing::NameOf(dialog.Text1()), "Сетевой путь к данным программы");
  EXPECT_EQ(testing::DescriptionOf(dialog.Text1()),
            "Папка в сети, где хранятся псевдонимы и результаты");
  EXPECT_EQ(testing::DescriptionOf(dialog.btnOK()), "Сохранить настройки и закрыть");
  EXPECT_EQ(testing::DescriptionOf(dialog.btnCancel()), "Закрыть без изменений");
  for (int i = 0; i < kSwitchCount; ++i) {
    SCOPED_TRACE(i);
    const QString name = testing::NameOf(dialog.Check1(i));
    EXPECT_FALSE(name.isEmpty());
    EXPECT_FALSE(name.endsWith(':'));
  }
}

// A left press on the frame around the voice boxes drags the dialog like one on its title.
TEST_F(SettingsDialogTest, FrameDragsTheDialog) {
  SettingsDialog dialog(state_, nullptr);
  Show(dialog);
  QGroupBox* frame = dialog.Frame1();
  const QPoint start = dialog.pos();
  const QPointF at(frame->width() - 4.0, frame->height() - 3.0);
  const QPointF global = frame->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(frame, &press);
  QMouseEvent move(QEvent::MouseMove, at, global + QPointF(11, 6), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(frame, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global + QPointF(11, 6), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(frame, &release);
  EXPECT_EQ(dialog.pos(), start + QPoint(11, 6));
}

}  // namespace
}  // namespace zunta
