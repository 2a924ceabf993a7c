// The players dialog: its list on the players file, add and remove with the results, OK and
// Cancel with their keys, and the controls out of reach while a store call runs.
#include "gui/players/users_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "../controls/reader_events.h"
#include "dialog_state.h"
#include "gui/controls/l_button.h"
#include "gui/ui/program_fonts.h"

namespace zunta {
namespace {

using Names = std::vector<std::string>;

constexpr std::string_view kAlgebra = "{00000000-0000-4000-8000-00000000000A}";
constexpr std::string_view kBiology = "{00000000-0000-4000-8000-00000000000B}";

void Click(QWidget* button) {
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
}

Names Items(const QListWidget& list) {
  Names items;
  for (int i = 0; i < list.count(); ++i) items.push_back(list.item(i)->text().toStdString());
  return items;
}

class UsersDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadProgramFonts();
    files.AddUsers({"Кира", "Мила"});
    files.state.CurrentUser = "Мила";
  }

  // The dialog as the main window opens it, on the screen and active.
  void Open() {
    dialog = std::make_unique<UsersDialog>(files.state);
    dialog->SetMessageShower([this](const QString& text) { messages.push_back(text); });
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  }

  // Gives the text box `text` as if typed over its whole content.
  void Type(const char* text) {
    dialog->UserText()->setFocus();
    dialog->UserText()->setText(QString::fromUtf8(text));
  }

  Names StoredUsers() { return files.state.Users.UsersGet().Value(); }

  testing::DialogState files;
  std::unique_ptr<UsersDialog> dialog;
  std::vector<QString> messages;
};

// Every control stands where the form was designed, at 15 twips a pixel.
TEST_F(UsersDialogTest, ControlsAtTheirDesignedPlaces) {
  Open();
  EXPECT_EQ(dialog->size(), QSize(336, 291));
  EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Псевдонимы"));
  EXPECT_EQ(dialog->TitleLabel()->text(), QString::fromUtf8("Псевдонимы"));
  const struct {
    QWidget* control;
    QRect geometry;
    const char* tip;
  } cases[] = {
      {dialog->UserText(), {19, 59, 181, 19}, "Текущий псевдоним"},
      {dialog->UserList(), {19, 81, 181, 186}, "Список всех псевдонимов"},
      {dialog->AddButton(), {216, 81, 101, 31}, "Добавить псевдоним"},
      {dialog->RemoveButton(), {216, 117, 101, 31}, "Удалить псевдоним"},
      {dialog->CancelButton(), {216, 196, 101, 31}, "Отмена"},
      {dialog->OkButton(), {216, 237, 101, 31}, "Выбрать псевдоним и закрыть"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tip);
    EXPECT_EQ(c.control->geometry(), c.geometry);
    EXPECT_EQ(c.control->toolTip(), QString::fromUtf8(c.tip));
  }
  EXPECT_EQ(dialog->UserText()->maxLength(), 16);
  EXPECT_EQ(dialog->AddButton()->Caption(), QString::fromUtf8("Добавить"));
  EXPECT_EQ(dialog->OkButton()->Caption(), QString("OK"));
}

// The dialog opens on the players file's list with the current pseudonym selected in the file's
// A screen reader meets the list by its name and the box by its caption, without the colon it
// would spell out.
TEST_F(UsersDialogTest, ReadersMeetTheListAndTheBoxByName) {
  Open();
  EXPECT_EQ(testing::NameOf(dialog->UserList()), "Список псевдонимов");
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(dialog->UserText());
  ASSERT_NE(box, nullptr);
  const auto labels = box->relations(QAccessible::Label);
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels[0].first->text(QAccessible::Name), "Псевдоним");
}

// spelling, or the built-in one when the file no longer holds it; OK at once makes that current.
TEST_F(UsersDialogTest, OpensOnTheCurrentPseudonym) {
  const struct {
    const char* current;
    int row;
    const char* chosen;
  } cases[] = {{"мила", 2, "Мила"}, {"КИРА", 1, "Кира"}, {"Лада", 0, "Зунта"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    files.state.CurrentUser = c.current;
    Open();
    EXPECT_EQ(Items(*dialog->UserList()), (Names{"Зунта", "Кира", "Мила"}));
    EXPECT_EQ(dialog->UserList()->currentRow(), c.row);
    EXPECT_EQ(dialog->UserText()->text().toStdString(), c.chosen);
    Click(dialog->OkButton());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(files.state.CurrentUser, c.chosen);
  }
}

// Enter acts as OK and Escape as Cancel whichever control has the focus: a pseudonym typed and
// confirmed with Enter is not added, and the text box never sees the key.
TEST_F(UsersDialogTest, EnterIsOkAndEscapeIsCancelWhateverHasTheFocus) {
  enum Focus { kText, kList, kOk };
  const struct {
    Focus focus;
    Qt::Key key;
    QDialog::DialogCode result;
    const char* current;
  } cases[] = {
      {kText, Qt::Key_Return, QDialog::Accepted, "Кира"},
      {kText, Qt::Key_Enter, QDialog::Accepted, "Кира"},
      {kList, Qt::Key_Return, QDialog::Accepted, "Кира"},
      {kText, Qt::Key_Escape, QDialog::Rejected, "Мила"},
      {kList, Qt::Key_Escape, QDialog::Rejected, "Мила"},
      {kOk, Qt::Key_Escape, QDialog::Rejected, "Мила"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.focus) + " " + std::to_string(c.key));
    files.state.CurrentUser = "Мила";
    Open();
    dialog->UserList()->setCurrentRow(1);  // "Кира", as the arrow keys choose it
    ASSERT_EQ(dialog->NewUser(), "Кира");
    QWidget* focus = c.focus == kText   ? static_cast<QWidget*>(dialog->UserText())
                     : c.focus == kList ? static_cast<QWidget*>(dialog->UserList())
                                        : static_cast<QWidget*>(dialog->OkButton());
    focus->setFocus();
    if (c.focus == kText) QTest::keyClicks(dialog->UserText(), "Lada");
    QSignalSpy returnPressed(dialog->UserText(), &QLineEdit::returnPressed);
    QTest::keyClick(focus, c.key);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), c.result);
    EXPECT_EQ(files.state.CurrentUser, c.current);
    EXPECT_EQ(returnPressed.count(), 0);
    EXPECT_EQ(StoredUsers(), (Names{"Зунта", "Кира", "Мила"}));
  }
}

// Adding a name that exists in another letter case adds nothing and selects the stored entry, but
// OK makes the name current as typed; a new name goes into its sorted place and is chosen.
TEST_F(UsersDialogTest, AddSelectsTheStoredEntryAndOkTakesTheTypedName) {
  const struct {
    const char* typed;
    Names items;
    int row;
    const char* shown;
    const char* current;
  } cases[] = {
      {"кира", {"Зунта", "Кира", "Мила"}, 1, "Кира", "кира"},
      {"  Лада ", {"Зунта", "Кира", "Лада", "Мила"}, 2, "Лада", "Лада"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Open();
    Type(c.typed);
    Click(dialog->AddButton());
    EXPECT_EQ(Items(*dialog->UserList()), c.items);
    EXPECT_EQ(StoredUsers(), c.items);
    EXPECT_EQ(dialog->UserList()->currentRow(), c.row);
    EXPECT_EQ(dialog->UserText()->text().toStdString(), c.shown);
    Click(dialog->OkButton());
    EXPECT_EQ(files.state.CurrentUser, c.current);
  }
  EXPECT_TRUE(messages.empty());
}

// Removing takes the pseudonym out of the list and the file with its results in every game and
// selects the built-in one; Cancel afterwards leaves the removed pseudonym current.
TEST_F(UsersDialogTest, RemoveDeletesTheResultsAndCancelKeepsTheRemovedPseudonym) {
  files.Win("Кира", kAlgebra, 500, 5);
  files.Win("Кира", kBiology, 700, 4);
  files.Win("Мила", kAlgebra, 600, 5);
  files.state.CurrentUser = "Кира";
  Open();
  ASSERT_EQ(dialog->UserText()->text(), QString::fromUtf8("Кира"));
  Click(dialog->RemoveButton());
  EXPECT_EQ(Items(*dialog->UserList()), (Names{"Зунта", "Мила"}));
  EXPECT_EQ(StoredUsers(), (Names{"Зунта", "Мила"}));
  EXPECT_EQ(dialog->UserList()->currentRow(), 0);
  EXPECT_EQ(dialog->UserText()->text(), QString::fromUtf8("Зунта"));
  EXPECT_EQ(dialog->NewUser(), "Зунта");
  EXPECT_EQ(files.WinsOf("Кира", kAlgebra), 0);
  EXPECT_EQ(files.WinsOf("Кира", kBiology), 0);
  EXPECT_EQ(files.WinsOf("Мила", kAlgebra), 1);

  Click(dialog->CancelButton());
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_EQ(files.state.CurrentUser, "Кира");
}

// The built-in pseudonym cannot be removed in any letter case: nothing at all happens.
TEST_F(UsersDialogTest, RemovingTheBuiltInPseudonymDoesNothing) {
  files.Win("Зунта", kAlgebra, 500, 5);
  Open();
  const std::string before = testing::ReadFileBytes(files.dir / "vusers.ctr");
  dialog->UserList()->setCurrentRow(1);
  Type("зУНТА");
  Click(dialog->RemoveButton());
  EXPECT_EQ(Items(*dialog->UserList()), (Names{"Зунта", "Кира", "Мила"}));
  EXPECT_EQ(dialog->UserText()->text(), QString::fromUtf8("зУНТА"));
  EXPECT_EQ(dialog->NewUser(), "Кира");
  EXPECT_EQ(testing::ReadFileBytes(files.dir / "vusers.ctr"), before);
  EXPECT_EQ(files.WinsOf("Зунта", kAlgebra), 1);
}

// A typed pseudonym that the players file cannot hold is refused with a message naming the
// character; nothing is stored and the text box is given back with its text selected.
TEST_F(UsersDialogTest, UnstorablePseudonymIsRefusedByName) {
  Open();
  Type("José");
  Click(dialog->AddButton());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], QString::fromUtf8("Символ «é» (U+00E9) нельзя сохранить в файле игроков"));
  EXPECT_EQ(StoredUsers(), (Names{"Зунта", "Кира", "Мила"}));
  EXPECT_EQ(dialog->NewUser(), "Мила");
  EXPECT_EQ(QApplication::focusWidget(), dialog->UserText());
  EXPECT_EQ(dialog->UserText()->selectedText(), QString::fromUtf8("José"));
}

// While a store call waits for the file (the stores process window messages meanwhile), the text
// box is locked, the list and all four buttons are disabled, and Enter and Escape do nothing; all
// of it comes back afterwards.
TEST_F(UsersDialogTest, ControlsAreOutOfReachWhileAStoreCallRuns) {
  Open();
  std::vector<std::string> seen;
  bool keysSent = false;
  const auto watch = [&] {
    std::string state;
    state += dialog->UserText()->isReadOnly() ? "locked" : "open";
    for (QWidget* control :
         {static_cast<QWidget*>(dialog->UserList()), static_cast<QWidget*>(dialog->AddButton()),
          static_cast<QWidget*>(dialog->RemoveButton()),
          static_cast<QWidget*>(dialog->CancelButton()),
          static_cast<QWidget*>(dialog->OkButton())}) {
      state += control->isEnabled() ? " on" : " off";
    }
    seen.push_back(state);
    if (!keysSent) {
      keysSent = true;
      QTest::keyClick(dialog->UserText(), Qt::Key_Return);
      QTest::keyClick(dialog->UserText(), Qt::Key_Escape);
      Click(dialog->OkButton());
    }
  };
  files.state.Users.SetMessageProcessing(watch);
  files.state.Results.SetMessageProcessing(watch);
  const std::string outOfReach = "locked off off off off off";

  Type("Лада");
  Click(dialog->AddButton());
  Type("Кира");
  Click(dialog->RemoveButton());
  ASSERT_FALSE(seen.empty());
  for (const std::string& state : seen) EXPECT_EQ(state, outOfReach);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(files.state.CurrentUser, "Мила");
  EXPECT_EQ(StoredUsers(), (Names{"Зунта", "Лада", "Мила"}));

  seen.clear();
  watch();
  EXPECT_EQ(seen.back(), "open on on on on on");
}

// With a players file that cannot be read the list stays empty and OK does nothing; Cancel still
// closes.
TEST_F(UsersDialogTest, OkOnAnEmptyListDoesNothing) {
  testing::WriteFileBytes(files.dir / "vusers.ctr", "not a players file");
  Open();
  EXPECT_EQ(dialog->UserList()->count(), 0);
  EXPECT_EQ(dialog->NewUser(), "");
  Click(dialog->OkButton());
  QTest::keyClick(dialog->UserList(), Qt::Key_Return);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(files.state.CurrentUser, "Мила");
  QTest::keyClick(dialog->UserList(), Qt::Key_Escape);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(files.state.CurrentUser, "Мила");
}

// A click on an item puts it into the text box; a double click on one chooses it and closes.
TEST_F(UsersDialogTest, ClickShowsAnItemAndDoubleClickChoosesIt) {
  Open();
  QListWidget* list = dialog->UserList();
  const QPoint kira = list->visualItemRect(list->item(1)).center();
  Type("что-то");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, kira);
  EXPECT_EQ(dialog->UserText()->text(), QString::fromUtf8("Кира"));
  Type("что-то");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, kira);
  EXPECT_EQ(dialog->UserText()->text(), QString::fromUtf8("Кира"));  // the same item again
  EXPECT_TRUE(dialog->isVisible());

  const QPoint zunta = list->visualItemRect(list->item(0)).center();
  // As the platform delivers a double click: a click, then the second press as a double click.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, zunta);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, zunta);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(files.state.CurrentUser, "Зунта");
}

// When the text box gets the focus, by the mouse too, its whole text is selected.
TEST_F(UsersDialogTest, TextBoxSelectsItsTextOnFocus) {
  Open();
  dialog->UserList()->setFocus();
  ASSERT_EQ(dialog->UserText()->selectedText(), QString());
  QTest::mouseClick(dialog->UserText(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), dialog->UserText());
  EXPECT_EQ(dialog->UserText()->selectedText(), QString::fromUtf8("Мила"));
}

}  // namespace
}  // namespace zunta
