// The pupils page: the class's pupils with their figures from the stores, a pupil added (and the
// names the players file cannot hold refused), a pupil removed with every result and nobody
// else's.
#include "teacher/pupils_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/players/play_log.h"
#include "teacher_fixture.h"

namespace zunta::testing {
namespace {

using PupilsPageTest = TeacherFixture;

// QTableWidget::item returns null for a cell that was never filled, so ask only for rows and
// columns the page has set. Column 0 holds the pseudonym, 1 the games won, 2 the wins and 3 the
// average grade.
QString Cell(const QTableWidget& table, int row, int column) {
  return table.item(row, column)->text();
}

// The pupils are added out of order and one name exists in the results alone, so the test covers
// the sorting and the merging of the two files as well as the figures.
TEST_F(PupilsPageTest, ShowsEachPupilWithGamesWonWinsAndAverageGrade) {
  AddPupils({"Борис", "Аня", "Гоша"});
  AddWin("Аня", kGeometryId, 6000, 5);
  AddWin("Аня", kAlgebraId, 7000, 4);
  AddWin("аня", kAlgebraId, 6500, 4);       // the same pupil in another letter case
  AddWin("Призрак", kGeometryId, 9000, 3);  // in the results only
  PupilsPage& page = *OpenWindow().Pupils();
  const QTableWidget& table = *page.Table();
  // The list is alphabetical, not in the order of adding. It also fixes the rows used below: 0 is
  // Аня, 1 Борис, 2 Гоша, 3 Призрак.
  EXPECT_EQ(page.Pupils(), (QStringList{QStringLiteral("Аня"), QStringLiteral("Борис"),
                                        QStringLiteral("Гоша"), QStringLiteral("Призрак")}));
  // Аня: two games won, three wins, grades 5 and 4.
  EXPECT_EQ(Cell(table, 0, 1), QStringLiteral("2"));
  EXPECT_EQ(Cell(table, 0, 2), QStringLiteral("3"));
  // The two algebra wins count as one game, so the average is (5 + 4) / 2 = 4,5. An average over
  // all three wins would be 13 / 3, about 4,3. The decimal mark is a comma.
  EXPECT_EQ(Cell(table, 0, 3), QStringLiteral("4,5"));
  // Гоша has not won yet: no average grade to show.
  EXPECT_EQ(Cell(table, 2, 1), QStringLiteral("0"));
  EXPECT_EQ(Cell(table, 2, 3), QStringLiteral("—"));
  // A pseudonym of the results file that the players file lacks is marked so.
  EXPECT_FALSE(table.item(3, 0)->toolTip().isEmpty());
  EXPECT_TRUE(table.item(0, 0)->toolTip().isEmpty());
}

TEST_F(PupilsPageTest, AddsAPupilAndRefusesNamesTheFileCannotHoldOrHasAlready) {
  AddPupils({"Аня"});
  PupilsPage& page = *OpenWindow().Pupils();
  // The spaces around the name must be cut off before it is stored: the list read back below holds
  // plain "Вика".
  dialogs.texts.push_back(QStringLiteral("  Вика  "));
  QTest::mouseClick(page.AddButton(), Qt::LeftButton);
  // The dialog is given the same length limit as the players file, so the two cannot drift apart
  // unnoticed.
  EXPECT_EQ(dialogs.textMaxLength, static_cast<int>(LRNUsers::kCurrentLength));
  EXPECT_EQ(StoredPupils(), (std::vector<std::string>{"Зунта", "Аня", "Вика"}));
  EXPECT_TRUE(page.Pupils().contains(QStringLiteral("Вика")));
  EXPECT_TRUE(dialogs.errors.isEmpty());

  struct Refused {
    QString typed;
    QString said;  // a piece of the message
  };
  // The first two differ from stored names in letter case only, and "зунта" clashes with an entry
  // that the page does not list. The next two hold a character that is refused, and the message
  // must name its code point. The last has 22 letters. The scripted dialog records the length
  // limit but does not enforce it, so this name reaches the page and tests the page's own check.
  const Refused cases[] = {
      {QStringLiteral("АНЯ"), QStringLiteral("уже есть")},
      {QStringLiteral("зунта"), QStringLiteral("уже есть")},
      {QStringLiteral("Émile"), QStringLiteral("U+00C9")},
      {QStringLiteral("Ни\tна"), QStringLiteral("U+0009")},
      {QStringLiteral("Оченьдлинноеимяученика"), QStringLiteral("16")},
  };
  for (const Refused& refused : cases) {
    SCOPED_TRACE(refused.typed.toStdString());
    // Errors pile up in the list, so it is emptied for each case; otherwise the count of one would
    // hold for the first case only.
    dialogs.errors.clear();
    dialogs.texts.push_back(refused.typed);
    QTest::mouseClick(page.AddButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(refused.said)) << dialogs.errors[0].toStdString();
    // Checked after every refusal, so a name that was reported and yet stored is caught in its own
    // case.
    EXPECT_EQ(StoredPupils(), (std::vector<std::string>{"Зунта", "Аня", "Вика"}));
  }

  // Cancelled or blank: nothing happens, nothing is said.
  dialogs.errors.clear();
  // A null string makes AskText return no value, which is a cancel. The blank string below is not
  // null, so it comes back as a real answer and is dropped only once its spaces are cut.
  dialogs.texts.push_back(QString());
  QTest::mouseClick(page.AddButton(), Qt::LeftButton);
  dialogs.texts.push_back(QStringLiteral("   "));
  QTest::mouseClick(page.AddButton(), Qt::LeftButton);
  EXPECT_TRUE(dialogs.errors.isEmpty());
  EXPECT_EQ(StoredPupils().size(), 3u);
}

// Opening a window on an empty class folder must not create the players file; only the first added
// pupil does. The file then holds "Зунта" as well, though nobody typed it.
TEST_F(PupilsPageTest, TheFirstPupilOfANewClassMakesThePlayersFile) {
  PupilsPage& page = *OpenWindow().Pupils();
  EXPECT_FALSE(std::filesystem::exists(Class().PlayersFile()));
  EXPECT_TRUE(page.Pupils().isEmpty());
  dialogs.texts.push_back(QStringLiteral("Аня"));
  QTest::mouseClick(page.AddButton(), Qt::LeftButton);
  EXPECT_EQ(StoredPupils(), (std::vector<std::string>{"Зунта", "Аня"}));
}

TEST_F(PupilsPageTest, RemovesAPupilWithEveryResultAndKeepsTheOthers) {
  AddPupils({"Аня", "Борис"});
  AddWin("Аня", kGeometryId, 6000, 5);
  AddWin("Аня", kAlgebraId, 7000, 4);
  AddWin("Борис", kGeometryId, 5000, 6);
  PlayLog log;
  // The log's path is derived from the results file, so the plays written here are the ones the
  // page has to find and remove.
  log.SetPath(PlayLog::PathBeside(Class().ResultsFile()));
  // Two of the three plays belong to the same pupil, one of them in lower case. Removal by exact
  // spelling would leave "аня" behind.
  for (const char* nick : {"Аня", "Борис", "аня"}) {
    ASSERT_TRUE(log.Append({"2025-01-05T10:15:30+03:00", "M", nick, std::string(kGeometryId), 6000,
                            5, PlayEnding::Won})
                    .Ok());
  }
  PupilsPage& page = *OpenWindow().Pupils();

  // Nothing is removed until the teacher says yes, and without a selection there is no question.
  QTest::mouseClick(page.RemoveButton(), Qt::LeftButton);
  EXPECT_TRUE(dialogs.questions.isEmpty());
  ASSERT_TRUE(page.SelectPupil(QStringLiteral("Аня")));
  // A refused question must leave the selection and all three results as they were.
  dialogs.confirms.push_back(false);
  QTest::mouseClick(page.RemoveButton(), Qt::LeftButton);
  ASSERT_EQ(dialogs.questions.size(), 1);
  EXPECT_TRUE(dialogs.questions[0].contains(QStringLiteral("«Аня»")));
  EXPECT_EQ(StoredRecords().size(), 3u);

  // The pupil is not selected again: the second click relies on the selection having survived the
  // refusal. Of three results and three plays, one of each must remain.
  dialogs.confirms.push_back(true);
  QTest::mouseClick(page.RemoveButton(), Qt::LeftButton);
  EXPECT_EQ(StoredPupils(), (std::vector<std::string>{"Зунта", "Борис"}));
  const std::vector<ResultRecord> left = StoredRecords();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].Nick, "Борис");
  EXPECT_EQ(page.Pupils(), QStringList{QStringLiteral("Борис")});
  EXPECT_TRUE(dialogs.errors.isEmpty());
  // Her plays leave the log too, in whatever letter case they were written.
  std::vector<std::string> players;
  ASSERT_TRUE(log.Read([&](const PlayRecord& play) { players.push_back(play.Nick); }).Ok());
  EXPECT_EQ(players, std::vector<std::string>{"Борис"});
}

TEST_F(PupilsPageTest, RenamesAPupilWithTheResultsAndRefusesANameThatIsTaken) {
  AddPupils({"Аня", "Борис"});
  AddWin("Аня", kGeometryId, 6000, 5);
  AddWin("Борис", kGeometryId, 5000, 6);
  PupilsPage& page = *OpenWindow().Pupils();
  ASSERT_TRUE(page.SelectPupil(QStringLiteral("Аня")));
  dialogs.texts.push_back(QStringLiteral("Анна"));
  QTest::mouseClick(page.RenameButton(), Qt::LeftButton);
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
  // The order is left open here, so the test does not depend on where a renamed pupil ends up in
  // the players file.
  EXPECT_THAT(StoredPupils(), ::testing::UnorderedElementsAre("Зунта", "Анна", "Борис"));
  std::vector<std::string> owners;
  for (const ResultRecord& record : StoredRecords()) owners.push_back(record.Nick);
  // The results do have a fixed order in this check: the renamed pupil's win stays in first place
  // with its new owner.
  EXPECT_EQ(owners, (std::vector<std::string>{"Анна", "Борис"}));
  EXPECT_EQ(page.Pupils(), (QStringList{QStringLiteral("Анна"), QStringLiteral("Борис")}));

  // Another pupil's name, in any letter case, is refused, and nothing changes.
  ASSERT_TRUE(page.SelectPupil(QStringLiteral("Борис")));
  // This matches the name given by the rename above, except for letter case, so the check must run
  // against the current file.
  dialogs.texts.push_back(QStringLiteral("АННА"));
  QTest::mouseClick(page.RenameButton(), Qt::LeftButton);
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_THAT(StoredPupils(), ::testing::UnorderedElementsAre("Зунта", "Анна", "Борис"));
  EXPECT_EQ(StoredRecords().size(), 2u);

  // Cancelled: no question of the stores at all.
  dialogs.errors.clear();
  dialogs.texts.push_back(QString());
  QTest::mouseClick(page.RenameButton(), Qt::LeftButton);
  EXPECT_TRUE(dialogs.errors.isEmpty());
  EXPECT_THAT(StoredPupils(), ::testing::UnorderedElementsAre("Зунта", "Анна", "Борис"));
}

TEST_F(PupilsPageTest, ClosingTheTermArchivesTheClassAndLeavesItEmpty) {
  AddPupils({"Аня", "Борис"});
  AddWin("Аня", kGeometryId, 6000, 5);
  PupilsPage& page = *OpenWindow().Pupils();
  // Taken before any click, these bytes serve twice: to show that a refusal changes nothing, and
  // that the archived copy is exact.
  const std::string playersBefore = ReadFileBytes(Class().PlayersFile());
  dialogs.confirms.push_back(false);
  QTest::mouseClick(page.ArchiveButton(), Qt::LeftButton);
  ASSERT_EQ(dialogs.questions.size(), 1);
  EXPECT_EQ(ReadFileBytes(Class().PlayersFile()), playersBefore);

  dialogs.confirms.push_back(true);
  QTest::mouseClick(page.ArchiveButton(), Qt::LeftButton);
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
  // A closed term leaves a players file that can still be read and holds only "Зунта", not a
  // missing file.
  EXPECT_EQ(StoredPupils(), (std::vector<std::string>{"Зунта"}));
  EXPECT_TRUE(StoredRecords().empty());
  EXPECT_TRUE(page.Pupils().isEmpty());
  // The old players file is whole in a dated folder of the archive.
  std::vector<std::filesystem::path> terms;
  for (const auto& entry : std::filesystem::directory_iterator(classDir() / "Архив")) {
    terms.push_back(entry.path());
  }
  // Exactly one entry also shows that the refused attempt left no folder of its own. It is an
  // ASSERT because terms[0] is read next.
  ASSERT_EQ(terms.size(), 1u);
  EXPECT_EQ(ReadFileBytes(terms[0] / "vusers.ctr"), playersBefore);
}

TEST_F(PupilsPageTest, APseudonymThatLooksLikeMarkupIsShownAsTyped) {
  AddPupils({"<i>Лиса</i>"});
  PupilsPage& page = *OpenWindow().Pupils();
  ASSERT_EQ(page.Pupils(), QStringList{QStringLiteral("<i>Лиса</i>")});
  ASSERT_TRUE(page.SelectPupil(QStringLiteral("<i>Лиса</i>")));
  dialogs.confirms.push_back(false);
  QTest::mouseClick(page.RemoveButton(), Qt::LeftButton);
  ASSERT_EQ(dialogs.questions.size(), 1);
  // The tags must appear in the question as typed, neither escaped nor removed.
  EXPECT_TRUE(dialogs.questions[0].contains(QStringLiteral("«<i>Лиса</i>»")));
}

TEST_F(PupilsPageTest, ADamagedPlayersFileIsSaidAndNotOverwritten) {
  const std::string damaged = "this is not a players file at all";
  // The bytes are written past the store, which could not produce such a file.
  WriteFileBytes(Class().PlayersFile(), damaged);
  PupilsPage& page = *OpenWindow().Pupils();
  EXPECT_TRUE(page.Pupils().isEmpty());
  dialogs.texts.push_back(QStringLiteral("Аня"));
  QTest::mouseClick(page.AddButton(), Qt::LeftButton);
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("не удалось добавить")));
  // One comparison covers both steps: neither opening the window nor the refused adding may
  // replace the damaged file with a new one.
  EXPECT_EQ(ReadFileBytes(Class().PlayersFile()), damaged);
}

}  // namespace
}  // namespace zunta::testing
