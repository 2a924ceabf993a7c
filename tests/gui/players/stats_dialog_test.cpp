// The statistics dialog: its sorted lists, the five figures for the selected pair refreshed on
// every selection, and its keys.
#include "gui/players/stats_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "../controls/event_wait.h"
#include "../controls/reader_events.h"
#include "dialog_state.h"
#include "gui/controls/elided_combo_box.h"
#include "gui/controls/l_button.h"
#include "gui/ui/announcer.h"
#include "gui/ui/program_fonts.h"

namespace zunta {
namespace {

using Texts = std::vector<std::string>;

constexpr const char* kAlgebra = "{00000000-0000-4000-8000-00000000000A}";
constexpr const char* kBiology = "{00000000-0000-4000-8000-00000000000B}";
constexpr const char* kChemistry = "{00000000-0000-4000-8000-00000000000C}";

Texts Items(const QComboBox& list) {
  Texts items;
  for (int i = 0; i < list.count(); ++i) items.push_back(list.itemText(i).toStdString());
  return items;
}

class StatsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadProgramFonts();
    files.AddUsers({"Мила", "Кира", "alex"});
    // The library in its folders' order; the list shows it sorted by subtitle.
    files.state.GameFolders.push_back({"/data/001", kBiology, "Биология"});
    files.state.GameFolders.push_back({"/data/002", kAlgebra, "Алгебра"});
    files.state.GameFolders.push_back({"/data/003", kChemistry, "Химия"});
    files.state.CurrentGameIndex = 1;
    files.state.CurrentUser = "кира";
    files.Win("Кира", kBiology, 6543, 3);
    files.Win("Кира", kBiology, 6000, 4);
    files.Win("МИЛА", kBiology, 5999, 5);
    files.Win("Мила", kAlgebra, 543, 6);
  }

  void Open() {
    dialog = std::make_unique<StatsDialog>(files.state);
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  }

  Texts Figures() {
    Texts figures;
    for (int i = 1; i <= 5; ++i) figures.push_back(dialog->Value(i)->text().toStdString());
    return figures;
  }

  testing::DialogState files;
  std::unique_ptr<StatsDialog> dialog;
};

// The dialog opens on the current pseudonym and the game on the table, both lists sorted, and
// shows that pair's figures and the game's record at once.
TEST_F(StatsDialogTest, OpensOnTheCurrentPseudonymAndGame) {
  Open();
  EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Статистика"));
  EXPECT_EQ(dialog->size(), QSize(468, 292));
  EXPECT_EQ(dialog->OkButton()->geometry(), QRect((468 - 101) / 2, 242, 101, 31));
  EXPECT_EQ(dialog->UserList()->geometry(), QRect(172, 48, 193, 21));
  EXPECT_EQ(dialog->GameList()->geometry(), QRect(172, 74, 276, 21));
  EXPECT_EQ(dialog->Value(1)->pos(), QPoint(177, 102));
  EXPECT_EQ(dialog->Value(5)->pos(), QPoint(177, 202));

  EXPECT_EQ(Items(*dialog->UserList()), (Texts{"alex", "Зунта", "Кира", "Мила"}));
  EXPECT_EQ(Items(*dialog->GameList()), (Texts{"Алгебра", "Биология", "Химия"}));
  EXPECT_EQ(dialog->UserList()->currentText(), QString::fromUtf8("Кира"));
  EXPECT_EQ(dialog->GameList()->currentText(), QString::fromUtf8("Биология"));
  EXPECT_EQ(dialog->GameList()->toolTip(), QString::fromUtf8("Биология"));
  // Average (6543 + 6000) / 2 = 6271.5, stored as 6272.
  EXPECT_EQ(Figures(), (Texts{"2", "1:02,72", "1:00,00", "4", "59,99 (МИЛА)"}));
}

// A subtitle too long for the game box ends in an ellipsis there, not cut through a letter, and
// is whole in the tooltip and in the open list; a short one is shown as it is.
TEST_F(StatsDialogTest, ALongSubtitleIsShownWhole) {
  const std::string longer = "Химия, 9–11 классы: строение вещества, химические реакции и растворы";
  files.state.GameFolders.push_back(
      {"/data/004", "{00000000-0000-4000-8000-00000000000D}", longer});
  files.state.CurrentGameIndex = 4;
  Open();
  auto* box = dynamic_cast<ElidedComboBox*>(dialog->GameList());
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->currentText().toStdString(), longer);
  const QString shown = box->ShownText();
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  EXPECT_TRUE(QString::fromStdString(longer).startsWith(shown.chopped(1)));
  EXPECT_LT(box->fontMetrics().horizontalAdvance(shown), box->width() - 16);
  EXPECT_EQ(box->toolTip().toStdString(), longer);
  box->showPopup();
  EXPECT_GE(box->view()->width(), box->fontMetrics().horizontalAdvance(box->currentText()));
  box->hidePopup();
  box->setCurrentIndex(0);
  EXPECT_EQ(box->ShownText(), box->currentText());
}

// Every selection, by the mouse or the keys, refreshes all five figures at once; the game list's
// tooltip names the selected subtitle; a game nobody has won shows "0,00 ()".
TEST_F(StatsDialogTest, EverySelectionRefreshesAllFigures) {
  Open();
  const struct {
    QComboBox* (StatsDialog::*list)() const;
    int index;
    Texts figures;
    const char* gameTip;
  } cases[] = {
      {&StatsDialog::UserList, 3, {"1", "59,99", "59,99", "5", "59,99 (МИЛА)"}, "Биология"},
      {&StatsDialog::GameList, 0, {"1", "5,43", "5,43", "6", "5,43 (Мила)"}, "Алгебра"},
      {&StatsDialog::GameList, 2, {"0", "0,00", "0,00", "0", "0,00 ()"}, "Химия"},
      {&StatsDialog::UserList, 0, {"0", "0,00", "0,00", "0", "0,00 ()"}, "Химия"},
      {&StatsDialog::GameList, 1, {"0", "0,00", "0,00", "0", "59,99 (МИЛА)"}, "Биология"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gameTip);
    (dialog.get()->*c.list)()->setCurrentIndex(c.index);
    EXPECT_EQ(Figures(), c.figures);
    EXPECT_EQ(dialog->GameList()->toolTip(), QString::fromUtf8(c.gameTip));
  }
  // The arrow key in the closed list selects the next pseudonym.
  dialog->UserList()->setFocus();
  QTest::keyClick(dialog->UserList(), Qt::Key_Down);
  EXPECT_EQ(dialog->UserList()->currentText(), QString::fromUtf8("Зунта"));
  QTest::keyClick(dialog->UserList(), Qt::Key_Down);
  EXPECT_EQ(Figures(), (Texts{"2", "1:02,72", "1:00,00", "4", "59,99 (МИЛА)"}));
}

// A screen reader meets every figure named with its caption and in words, each reachable by Tab
// between the lists and OK; the lists say what is chosen in them; a pseudonym or game chosen
// anew is said with all five figures, though not the first selections, which a reader reads out
// with the dialog.
TEST_F(StatsDialogTest, ReadersHearEachFigureWithItsCaption) {
  std::vector<QString> said;
  Open();
  QObject::connect(dialog->Voice(), &Announcer::Said, dialog.get(),
                   [&said](const QString& text) { said.push_back(text); });
  const std::vector<QString> names = {"Сыграно, данная игра, 2",
                                      "Средний результат игры, 1 минута 2,72 секунды",
                                      "Лучший результат игры, 1 минута", "Лучшая оценка игры, 4",
                                      "Абсолютный результат, 59,99 секунды, МИЛА"};
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(testing::NameOf(dialog->Value(i)), names[static_cast<size_t>(i) - 1]);
  }
  // The lists are named by what is chosen in them, which a label would hide from a reader.
  EXPECT_EQ(testing::NameOf(dialog->UserList()), "Кира");
  EXPECT_EQ(testing::NameOf(dialog->GameList()), "Биология");

  dialog->GameList()->setFocus();
  std::vector<QWidget*> visited;
  for (int i = 0; i < 6; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(QApplication::focusWidget());
  }
  EXPECT_EQ(visited,
            (std::vector<QWidget*>{dialog->Value(1), dialog->Value(2), dialog->Value(3),
                                   dialog->Value(4), dialog->Value(5), dialog->OkButton()}));
  // Nothing said while the dialog was made.
  QTest::qWait(0);
  EXPECT_TRUE(said.empty());

  dialog->GameList()->setCurrentIndex(0);
  ZUNTA_WAIT_EQ(said.size(), 1u, 15000);
  EXPECT_EQ(said[0],
            "Алгебра. Сыграно, данная игра, 0. Средний результат игры, 0 секунд. Лучший результат "
            "игры, 0 секунд. Лучшая оценка игры, 0. Абсолютный результат, 5,43 секунды, Мила");
}

// A current pseudonym the players file does not hold selects nothing, and the figures keep their
// first "0" until a pseudonym is picked.
TEST_F(StatsDialogTest, AnAbsentPseudonymFillsNoFiguresUntilOneIsPicked) {
  files.state.CurrentUser = "Лада";
  Open();
  EXPECT_EQ(dialog->UserList()->currentIndex(), -1);
  EXPECT_EQ(dialog->GameList()->currentText(), QString::fromUtf8("Биология"));
  EXPECT_EQ(Figures(), (Texts{"0", "0", "0", "0", "0"}));
  dialog->UserList()->setCurrentIndex(3);
  EXPECT_EQ(Figures(), (Texts{"1", "59,99", "59,99", "5", "59,99 (МИЛА)"}));
}

// A results file that cannot be read shows as a pair without a record and an unwon game.
TEST_F(StatsDialogTest, AnUnreadableResultsFileShowsZeros) {
  testing::WriteFileBytes(files.dir / "vgames.ctr", "not a results file");
  Open();
  EXPECT_EQ(Figures(), (Texts{"0", "0,00", "0,00", "0", "0,00 ()"}));
}

// OK, Escape and Enter close the dialog, whatever has the focus, and change nothing.
TEST_F(StatsDialogTest, OkEscapeAndEnterClose) {
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_unknown}) {
    SCOPED_TRACE(key);
    Open();
    dialog->UserList()->setCurrentIndex(0);
    dialog->GameList()->setFocus();
    if (key == Qt::Key_unknown) {
      QTest::mouseClick(dialog->OkButton(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    } else {
      QTest::keyClick(dialog->GameList(), key);
    }
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(files.state.CurrentUser, "кира");
    EXPECT_EQ(files.state.CurrentGameIndex, 1);
  }
}

}  // namespace
}  // namespace zunta
