// The game list dialog: its lines, FindGame, and the index it reports after OK, Enter, a double
// click, Cancel and Escape, over several showings of the one dialog.
#include "gui/game/games_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>

#include "../controls/reader_events.h"
#include "../dialog_layout_check.h"
#include "core/app/application_state.h"
#include "gui/controls/l_button.h"
#include "gui/ui/program_fonts.h"

namespace zunta {
namespace {

// A double click as the platform delivers it: a click, then the second press as a double click.
void DoubleClick(QWidget* widget, QPoint at) {
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

class GamesDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadProgramFonts();
    state_.GameFolders = {{},
                          {"/p/Data/001-geometry", "GEO-1", "Геометрия 7"},
                          {"/p/Data/002-physics", "PHY-1", "Физика"},
                          {"/p/Data/005-history", "HIS-1", "История: Древний мир"}};
    dialog_.GetGames();
  }

  void Show() {
    dialog_.show();
    dialog_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog_));
  }

  // Runs the dialog modally, as the main window does, with `input` sent once it is up; input
  // that leaves it open ends the round with -1 instead of waiting for ever.
  int Exec(const std::function<void()>& input) {
    QTimer::singleShot(0, &dialog_, [this, input] {
      input();
      if (dialog_.isVisible()) dialog_.done(-1);
    });
    return dialog_.exec();
  }

  QWidget* Focused() { return dialog_.focusWidget(); }

  ApplicationState state_;
  GamesDialog dialog_{state_, nullptr};
};

// One line per game, in the library's order, carrying its index; FindGame selects a line by name
// in any letter case, shows it in the text box with its tooltip, and selects nothing for an
// unknown name.
TEST_F(GamesDialogTest, LinesAndFindGame) {
  QListWidget* list = dialog_.lstGame();
  ASSERT_EQ(list->count(), 3);
  const char* const names[] = {"Геометрия 7", "Физика", "История: Древний мир"};
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(list->item(row)->text(), QString::fromUtf8(names[row]));
    EXPECT_EQ(list->item(row)->data(Qt::UserRole).toInt(), row + 1);
  }
  EXPECT_EQ(dialog_.GameIndex(), 0);

  dialog_.FindGame("ИСТОРИЯ: древний МИР");
  ASSERT_EQ(list->selectedItems().size(), 1);
  EXPECT_EQ(list->currentRow(), 2);
  EXPECT_EQ(dialog_.tGame()->text(), QString::fromUtf8("История: Древний мир"));
  EXPECT_EQ(dialog_.tGame()->toolTip(), QString::fromUtf8("Текущая игра — История: Древний мир"));
  EXPECT_EQ(dialog_.GameIndex(), 3);

  dialog_.FindGame("Химия");
  EXPECT_TRUE(list->selectedItems().isEmpty());
  EXPECT_EQ(dialog_.tGame()->toolTip(), QString());
  EXPECT_EQ(dialog_.tGame()->text(), QString::fromUtf8("История: Древний мир"));

  // A new library replaces every line.
  state_.GameFolders.pop_back();
  dialog_.GetGames();
  EXPECT_EQ(list->count(), 2);
}

// The main window's round: FindGame with the current game, show modally, read GameIndex. Enter
// at once reports the current game; another line and Escape report 0; the dialog is only hidden
// in between, and a double click chooses the line clicked.
TEST_F(GamesDialogTest, ModalRoundsReportTheChoice) {
  QListWidget* list = dialog_.lstGame();
  dialog_.FindGame("Физика");
  EXPECT_EQ(Exec([this] { QTest::keyClick(dialog_.lstGame(), Qt::Key_Return); }),
            QDialog::Accepted);
  EXPECT_FALSE(dialog_.isVisible());
  EXPECT_EQ(dialog_.GameIndex(), 2);

  dialog_.FindGame("Физика");
  EXPECT_EQ(Exec([&] {
              list->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
              QTest::keyClick(list, Qt::Key_Escape);
            }),
            QDialog::Rejected);
  EXPECT_EQ(dialog_.GameIndex(), 0);

  dialog_.FindGame("Физика");
  EXPECT_EQ(Exec([&] {
              const QRect line = list->visualItemRect(list->item(2));
              DoubleClick(list->viewport(), line.center());
            }),
            QDialog::Accepted);
  EXPECT_EQ(dialog_.GameIndex(), 3);
  EXPECT_EQ(dialog_.tGame()->text(), QString::fromUtf8("История: Древний мир"));
}

// Arrow keys move the choice; Enter from any control chooses, Escape from any control cancels,
// and neither reaches the control.
TEST_F(GamesDialogTest, KeysFromEveryControl) {
  for (QWidget* from : std::initializer_list<QWidget*>{dialog_.lstGame(), dialog_.tGame(),
                                                       dialog_.btnOK(), dialog_.btnCancel()}) {
    SCOPED_TRACE(from->metaObject()->className());
    dialog_.FindGame("Геометрия 7");
    Show();
    dialog_.lstGame()->setFocus();
    QTest::keyClick(dialog_.lstGame(), Qt::Key_Down);
    EXPECT_EQ(dialog_.lstGame()->currentRow(), 1);
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Return);
    EXPECT_FALSE(dialog_.isVisible());
    EXPECT_EQ(dialog_.result(), QDialog::Accepted);
    EXPECT_EQ(dialog_.GameIndex(), 2);

    Show();
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Escape);
    EXPECT_FALSE(dialog_.isVisible());
    EXPECT_EQ(dialog_.result(), QDialog::Rejected);
    EXPECT_EQ(dialog_.GameIndex(), 0);
  }
}

// Without a chosen game OK, Enter and a double click on the empty area keep the dialog open;
// Cancel restores the cancel value (here one set by SetGameIndex), and FindGame of an already
// selected line chooses it again.
TEST_F(GamesDialogTest, NoChoiceKeepsTheDialogOpen) {
  QListWidget* list = dialog_.lstGame();
  Show();
  EXPECT_TRUE(list->selectedItems().isEmpty());
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_TRUE(dialog_.isVisible());
  QTest::mouseClick(dialog_.btnOK(), Qt::LeftButton);
  EXPECT_TRUE(dialog_.isVisible());
  DoubleClick(list->viewport(), QPoint(5, list->viewport()->height() - 5));
  EXPECT_TRUE(dialog_.isVisible());
  EXPECT_EQ(dialog_.GameIndex(), 0);

  dialog_.SetGameIndex(2);
  list->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
  EXPECT_EQ(dialog_.GameIndex(), 1);
  QTest::mouseClick(dialog_.btnCancel(), Qt::LeftButton);
  EXPECT_FALSE(dialog_.isVisible());
  EXPECT_EQ(dialog_.GameIndex(), 2);

  // The line is still selected; finding it again, as the main window does before each showing,
  // chooses it afresh.
  dialog_.FindGame("Геометрия 7");
  Show();
  QTest::mouseClick(dialog_.btnOK(), Qt::LeftButton);
  EXPECT_FALSE(dialog_.isVisible());
  EXPECT_EQ(dialog_.result(), QDialog::Accepted);
  EXPECT_EQ(dialog_.GameIndex(), 1);
}

// The text box takes the focus with its whole text selected, also when clicked into.
TEST_F(GamesDialogTest, TextBoxSelectsAllOnFocus) {
  dialog_.FindGame("Физика");
  Show();
  QLineEdit* text = dialog_.tGame();
  EXPECT_EQ(Focused(), dialog_.lstGame());
  QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, QPoint(3, text->height() / 2));
  ASSERT_EQ(Focused(), text);
  QCoreApplication::processEvents();
  EXPECT_EQ(text->selectedText(), QString::fromUtf8("Физика"));
}

// Types `text` into `widget` one character at a time, as a keyboard would (Cyrillic included).
void Type(QWidget* widget, const QString& text) {
  for (const QChar character : text) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
  }
}

// Typing finds a game: over the list it goes into the name box, which keeps what was typed and
// selects the first game that begins with it, else the first that holds it, case ignored and Ё as
// Е; a text that finds nothing leaves the choice as it was; Enter takes the game found; the
// arrows move through the list from the box.
TEST_F(GamesDialogTest, TypingANameFindsTheGame) {
  state_.GameFolders.push_back({"/p/Data/006-astro", "AST-1", "Астрофизика"});
  state_.GameFolders.push_back({"/p/Data/007-hedgehogs", "HOG-1", "Ёжики и ели"});
  dialog_.GetGames();
  dialog_.FindGame("Геометрия 7");
  Show();
  QLineEdit* text = dialog_.tGame();
  QListWidget* list = dialog_.lstGame();
  ASSERT_EQ(Focused(), list);
  Type(list, QString::fromUtf8("е"));
  EXPECT_EQ(Focused(), text);
  Type(Focused(), QString::fromUtf8("Ж"));
  EXPECT_EQ(text->text(), QString::fromUtf8("еЖ"));
  EXPECT_EQ(list->currentRow(), 4);
  EXPECT_EQ(dialog_.GameIndex(), 5);

  text->clear();
  Type(text, QString::fromUtf8("изик"));  // inside "Физика" and "Астрофизика": the first
  EXPECT_EQ(list->currentRow(), 1);
  Type(text, QString::fromUtf8("щщ"));  // "изикщщ" finds nothing
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_EQ(text->text(), QString::fromUtf8("изикщщ"));
  text->clear();
  Type(text, QString::fromUtf8("ДРЕВ"));
  EXPECT_EQ(list->currentRow(), 2);
  QTest::keyClick(text, Qt::Key_Down);
  EXPECT_EQ(list->currentRow(), 3);
  EXPECT_EQ(text->text(), QString::fromUtf8("Астрофизика"));
  EXPECT_EQ(Focused(), text);
  QTest::keyClick(text, Qt::Key_Return);
  EXPECT_FALSE(dialog_.isVisible());
  EXPECT_EQ(dialog_.GameIndex(), 4);
}

// The list's rows are a little higher than their text; every row in view is whole, at the top
// of the list and at its end; a name wider than the list is cut short in its row, with no scroll
// bar across the list.
TEST_F(GamesDialogTest, RowsAreWholeWithoutAScrollBarAcross) {
  for (int i = 0; i < 40; ++i) {
    state_.GameFolders.push_back(
        {"/p/Data/1" + std::to_string(i), "ID" + std::to_string(i),
         "Игра номер " + std::to_string(i) +
             (i == 7 ? ": очень длинное название, которое никак не помещается в строку списка игр"
                     : "")});
  }
  dialog_.GetGames();
  Show();
  QListWidget* list = dialog_.lstGame();
  const QFontMetrics metrics(list->font());
  const QRect view = list->viewport()->rect();
  const auto expectWholeRows = [&](const char* where) {
    SCOPED_TRACE(where);
    int shown = 0;
    for (int row = 0; row < list->count(); ++row) {
      const QRect r = list->visualItemRect(list->item(row));
      if (!r.intersects(view)) continue;
      ++shown;
      EXPECT_TRUE(view.contains(r)) << "row " << row << " is cut";
      EXPECT_GE(r.height(), metrics.height() + 2) << "row " << row;
    }
    EXPECT_GE(shown, 10);
  };
  expectWholeRows("at the top");
  list->scrollToBottom();
  QCoreApplication::processEvents();
  expectWholeRows("at the end");
  EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
  list->scrollToTop();
  const QRect longRow = list->visualItemRect(list->item(10));
  EXPECT_LE(longRow.right(), view.right());
}

// The form of the dialog: title, size, colours and tooltips, controls within the frame and
// A screen reader meets the list by its name and the box by its caption, without the colon it
// would spell out.
TEST_F(GamesDialogTest, ReadersMeetTheListAndTheBoxByName) {
  EXPECT_EQ(testing::NameOf(dialog_.lstGame()), "Список игр");
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(dialog_.tGame());
  ASSERT_NE(box, nullptr);
  const auto labels = box->relations(QAccessible::Label);
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels[0].first->text(QAccessible::Name), "Название игры");
}

// apart.
TEST_F(GamesDialogTest, Form) {
  EXPECT_EQ(dialog_.windowTitle(), QString::fromUtf8("Список игр"));
  EXPECT_EQ(dialog_.TitleLabel()->text(), QString::fromUtf8("Список игр"));
  EXPECT_EQ(dialog_.size(), QSize(500, 351));
  EXPECT_EQ(dialog_.lstGame()->palette().color(QPalette::Base), QColor(244, 240, 232));
  EXPECT_EQ(dialog_.tGame()->palette().color(QPalette::Base), QColor(244, 240, 232));
  EXPECT_EQ(dialog_.lstGame()->toolTip(), QString::fromUtf8("Список игр текущего раздела"));
  EXPECT_EQ(dialog_.btnOK()->Caption(), "OK");
  EXPECT_EQ(dialog_.btnOK()->toolTip(), QString::fromUtf8("Выбрать игру и закрыть"));
  EXPECT_EQ(dialog_.btnCancel()->Caption(), QString::fromUtf8("Отмена"));
  EXPECT_EQ(dialog_.btnCancel()->toolTip(), QString::fromUtf8("Отмена"));
  const auto labels = dialog_.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
    return label->text() == QString::fromUtf8("Название игры:");
  }));
  testing::ExpectTidyChildren(dialog_, testing::DialogInnerArea(dialog_), dialog_.TitleLabel());
}

}  // namespace
}  // namespace zunta
