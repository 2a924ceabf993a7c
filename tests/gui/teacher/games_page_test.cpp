// The games page: the class's library listed, and a game file or a game's source checked against
// it, every message of the authoring check beside its line, the line found in the text.
#include "teacher/games_page.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>

#include "core/game/game_file_format.h"
#include "teacher_fixture.h"

namespace zunta::testing {
namespace {

using GamesPageTest = TeacherFixture;

// The rows of the message table as "LINE|TEXT".
QStringList Messages(const GamesPage& page) {
  QStringList rows;
  const QTableWidget& table = *page.MessageTable();
  for (int row = 0; row < table.rowCount(); ++row) {
    rows << table.item(row, 0)->text() + QLatin1Char('|') + table.item(row, 1)->text();
  }
  return rows;
}

// Both conditions must hold in the same row: a right number in one message and the right words in
// another do not count. An empty start fits any row, for a caller that does not care about the
// line.
bool AnyRow(const QStringList& rows, const QString& start, const QString& piece) {
  for (const QString& row : rows) {
    if (row.startsWith(start) && row.contains(piece)) return true;
  }
  return false;
}

TEST_F(GamesPageTest, ListsTheClassLibraryInTheOrderOfItsNumbers) {
  // Added in the reverse of their numbers, so a list in order of creation would put «Алгебра»
  // first and fail.
  AddGame("002-algebra", kAlgebraId, "Алгебра");
  AddGame("001-geometry", kGeometryId, "Геометрия");
  GamesPage& page = *OpenWindow().Games();
  EXPECT_EQ(page.Games(), (QStringList{QStringLiteral("Геометрия"), QStringLiteral("Алгебра")}));
  EXPECT_EQ(page.GameTable()->item(0, 0)->text(), QStringLiteral("001"));
  // Row 1 is the game numbered 002. Its identifier goes through a plain char pointer, so the
  // constant has to end in a zero byte.
  EXPECT_EQ(page.GameTable()->item(1, 2)->text(), QString::fromLatin1(kAlgebraId.data()));
}

TEST_F(GamesPageTest, ASourceWithProblemsShowsEachAtItsLineAndFindsTheLine) {
  AddGame("001-geometry", kGeometryId, "Геометрия");
  // Line 8 is a part of one function word, and the ID is that of the class's game.
  const std::string source = "ID = " + std::string(kGeometryId) +
                             "\nSubtitle = Новая игра\nTime = 6\n\n"
                             "Точка —\nэто фигура,\nу которой нет\nи\nни длины, ни ширины.\n";
  // Lines count from 1 and the blank one counts too: ID, Subtitle and Time are 1 to 3, the blank
  // is 4, the definition starts at 5, and its lone «и» is therefore 8.
  WriteFileBytes(temp / "new.txt", source);
  GamesPage& page = *OpenWindow().Games();
  // The file name has to be queued before the click, because mouseClick returns only after the
  // button's handler has run.
  dialogs.openFiles.push_back(QString::fromStdString((temp / "new.txt").string()));
  QTest::mouseClick(page.CheckButton(), Qt::LeftButton);
  ASSERT_TRUE(page.LastCheck().has_value());
  EXPECT_TRUE(page.LastCheck()->IsSource);
  const QStringList rows = Messages(page);
  EXPECT_TRUE(AnyRow(rows, QStringLiteral("8|"), QStringLiteral("\"и\"")))
      << rows.join('\n').toStdString();
  EXPECT_TRUE(AnyRow(rows, QStringLiteral("1|"), QStringLiteral("001-geometry")))
      << rows.join('\n').toStdString();
  // A lower bound, so that a further warning about this text does not break the test.
  EXPECT_GE(page.LastCheck()->Warnings, 2);

  // The text is shown with its line numbers; choosing a message selects its line.
  EXPECT_TRUE(page.SourceView()->toPlainText().contains(QStringLiteral("8  и\n")));
  // Messages walks the table from the top, so an index in its list is also the row in the table.
  const int row = static_cast<int>(rows.indexOf(*std::find_if(
      rows.begin(), rows.end(), [](const QString& r) { return r.startsWith("8|"); })));
  // Moving the current cell is enough to select the line; no mouse click is involved.
  page.MessageTable()->setCurrentCell(row, 1);
  // The selection covers the line with its shown number, and trimming drops any padding around it.
  EXPECT_EQ(page.SourceView()->textCursor().selectedText().trimmed(), QStringLiteral("8  и"));
}

TEST_F(GamesPageTest, SaysWhetherTheGameCanBePublished) {
  WriteFileBytes(temp / "good.txt", GameSourceText(kAlgebraId, "Алгебра"));
  WriteFileBytes(temp / "no-id.txt", "Subtitle = Без номера\n\nТочка —\nэто фигура\nбез частей.\n");
  // A game file's opening, then nothing the reader can take.
  WriteFileBytes(temp / "damaged.vlk", std::string(kGameFormatText) + "\x07\xff\xff garbage");
  struct Case {
    const char* file;
    bool usable;
    QString said;  // a piece of the verdict
  };
  // The last file is never written, so it stands for one that cannot be opened. The good file
  // comes first: its favourable verdict must not linger when the later ones fail.
  const Case cases[] = {
      {"good.txt", true, QStringLiteral("«Алгебра» можно опубликовать: 3 определения")},
      {"no-id.txt", false, QStringLiteral("нельзя опубликовать")},
      {"damaged.vlk", false, QStringLiteral("нельзя опубликовать")},
      {"missing.txt", false, QStringLiteral("нельзя опубликовать")},
  };
  // One page serves all the cases, so every check has to replace the verdict and messages of the
  // one before.
  GamesPage& page = *OpenWindow().Games();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    page.CheckFile(QString::fromStdString((temp / c.file).string()));
    ASSERT_TRUE(page.LastCheck().has_value());
    EXPECT_EQ(page.LastCheck()->Usable, c.usable);
    EXPECT_TRUE(page.Verdict()->text().contains(c.said)) << page.Verdict()->text().toStdString();
    // What keeps a game out is always said, never an empty list with a red verdict.
    if (!c.usable) {
      EXPECT_GT(page.MessageTable()->rowCount(), 0);
    }
  }
}

TEST_F(GamesPageTest, AGameFileIsCheckedAgainstTheClassAndShownInItsSourceForm) {
  AddGame("001-geometry", kGeometryId, "Геометрия");
  // The game file is made from source text: parsed into a game, then stored in the binary form.
  // Its identifier differs from that of the class's game, so only the subtitle can clash.
  GameSource source;
  ZUNTAGame game;
  ASSERT_TRUE(source.ParseSource(GameSourceText(kAlgebraId, "геометрия"), game));
  ASSERT_TRUE(game.Store((temp / "other.vlk").string()));
  GamesPage& page = *OpenWindow().Games();
  page.CheckFile(QString::fromStdString((temp / "other.vlk").string()));
  ASSERT_TRUE(page.LastCheck().has_value());
  EXPECT_FALSE(page.LastCheck()->IsSource);
  // The subtitle is that of the class's game in another letter case.
  EXPECT_TRUE(AnyRow(Messages(page), QString(), QStringLiteral("001-geometry")))
      << Messages(page).join('\n').toStdString();
  // The file itself is binary, so this line can only come from the page writing the game out as
  // source.
  EXPECT_TRUE(page.SourceView()->toPlainText().contains(QStringLiteral("Subtitle = геометрия")));
}

TEST_F(GamesPageTest, TextsOfTheFileStayPlainText) {
  const std::string source = "ID = " + std::string(kAlgebraId) +
                             "\nSubtitle = <b>Жирная</b> игра\nTime = 6\n\n"
                             "Точка —\nэто фигура,\nу которой нет\nни длины, ни ширины.\n";
  WriteFileBytes(temp / "markup.txt", source);
  GamesPage& page = *OpenWindow().Games();
  page.CheckFile(QString::fromStdString((temp / "markup.txt").string()));
  // The format has to be checked as well as the text: text() gives back the tags even from a label
  // that renders them, and QLabel's default format guesses whether a text is markup.
  EXPECT_EQ(page.Verdict()->textFormat(), Qt::PlainText);
  EXPECT_TRUE(page.Verdict()->text().contains(QStringLiteral("«<b>Жирная</b> игра»")));
}

TEST_F(GamesPageTest, PublishesACheckedGameUnderTheNextFreeNumber) {
  AddGame("001-geometry", kGeometryId, "Геометрия");
  // The name carries 016 while the class has only 001, so taking over the file's number and
  // choosing the next free one give different folders.
  WriteFileBytes(temp / "016-algebra.txt", GameSourceText(kAlgebraId, "Алгебра"));
  WriteFileBytes(temp / "broken.txt", "Subtitle = Без номера\n");
  GamesPage& page = *OpenWindow().Games();
  page.CheckFile(QString::fromStdString((temp / "broken.txt").string()));
  // The button follows the latest check: off after the broken file, on again after a good one on
  // the same page.
  EXPECT_FALSE(page.PublishButton()->isEnabled());
  page.CheckFile(QString::fromStdString((temp / "016-algebra.txt").string()));
  ASSERT_TRUE(page.PublishButton()->isEnabled());
  QTest::mouseClick(page.PublishButton(), Qt::LeftButton);
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
  EXPECT_EQ(page.Games(), (QStringList{QStringLiteral("Геометрия"), QStringLiteral("Алгебра")}));
  // The class numbers the game itself: the source's own number is not taken over.
  EXPECT_TRUE(std::filesystem::exists(classDir() / "Data" / "002-algebra" / "index.vlk"));
  ZUNTAGame published;
  ASSERT_TRUE(published.Read((classDir() / "Data" / "002-algebra" / "index.vlk").string()));
  EXPECT_EQ(published.ID(), kAlgebraId);
}

TEST_F(GamesPageTest, ANewVersionReplacesTheGameInPlaceOnlyWhenTheTeacherSaysYes) {
  AddGame("001-geometry", kGeometryId, "Геометрия");
  const std::filesystem::path file = classDir() / "Data" / "001-geometry" / "index.vlk";
  const std::string before = ReadFileBytes(file);
  // The identifier is the class game's and the subtitle is new, so it is the identifier that makes
  // this a new version and not another game.
  WriteFileBytes(temp / "geometry-2.txt", GameSourceText(kGeometryId, "Геометрия, 7 класс"));
  GamesPage& page = *OpenWindow().Games();
  page.CheckFile(QString::fromStdString((temp / "geometry-2.txt").string()));
  // The answer is queued before the click, which asks the question and acts on it before
  // returning.
  dialogs.confirms.push_back(false);
  QTest::mouseClick(page.PublishButton(), Qt::LeftButton);
  ASSERT_EQ(dialogs.questions.size(), 1);
  // The closing quote matters: the question must name the game as the class has it now, and
  // «Геометрия, 7 класс» would not match.
  EXPECT_TRUE(dialogs.questions[0].contains(QStringLiteral("«Геометрия»")));
  EXPECT_EQ(ReadFileBytes(file), before);
  EXPECT_TRUE(dialogs.errors.isEmpty());

  dialogs.confirms.push_back(true);
  // No second CheckFile: a refusal leaves the checked game ready to be published.
  QTest::mouseClick(page.PublishButton(), Qt::LeftButton);
  EXPECT_NE(ReadFileBytes(file), before);
  // A single entry shows that the old game was replaced and not joined by a second one.
  EXPECT_EQ(page.Games(), QStringList{QStringLiteral("Геометрия, 7 класс")});
}

TEST_F(GamesPageTest, TheReplaceButtonTakesOnlyANewVersionOfTheChosenGame) {
  AddGame("001-geometry", kGeometryId, "Геометрия");
  AddGame("002-algebra", kAlgebraId, "Алгебра");
  const std::filesystem::path file = classDir() / "Data" / "001-geometry" / "index.vlk";
  const std::string before = ReadFileBytes(file);
  // This identifier belongs to neither game of the class, so the file cannot be a new version of
  // the chosen one.
  WriteFileBytes(temp / "other.txt", GameSourceText("0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E03", "Физика"));
  WriteFileBytes(temp / "geometry-2.txt", GameSourceText(kGeometryId, "Геометрия, 7 класс"));
  GamesPage& page = *OpenWindow().Games();
  page.GameTable()->selectRow(0);
  ASSERT_TRUE(page.ReplaceButton()->isEnabled());

  // No confirmation is queued here, because a file with another identifier is refused before any
  // question; the count of one question at the end covers both clicks.
  dialogs.openFiles.push_back(QString::fromStdString((temp / "other.txt").string()));
  QTest::mouseClick(page.ReplaceButton(), Qt::LeftButton);
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("другой идентификатор")));
  EXPECT_EQ(ReadFileBytes(file), before);
  EXPECT_EQ(page.Games().size(), 2);

  dialogs.errors.clear();
  // The row is chosen again, so the second attempt does not depend on the selection outlasting the
  // first.
  page.GameTable()->selectRow(0);
  dialogs.openFiles.push_back(QString::fromStdString((temp / "geometry-2.txt").string()));
  dialogs.confirms.push_back(true);
  QTest::mouseClick(page.ReplaceButton(), Qt::LeftButton);
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
  // Asked once, by the button, and the game keeps its number.
  EXPECT_EQ(dialogs.questions.size(), 1);
  EXPECT_NE(ReadFileBytes(file), before);
  EXPECT_EQ(page.Games(),
            (QStringList{QStringLiteral("Геометрия, 7 класс"), QStringLiteral("Алгебра")}));
}

// The remove button takes the chosen game out of the class folder once the teacher says yes, and
// leaves it where it is when she says no.
TEST_F(GamesPageTest, TheRemoveButtonTakesTheChosenGameOutOnlyWhenTheTeacherSaysYes) {
  AddGame("001-geometry", kGeometryId, "Геометрия");
  AddGame("002-algebra", kAlgebraId, "Алгебра");
  GamesPage& page = *OpenWindow().Games();
  // Nothing is chosen in a newly opened window, so there is nothing to remove yet.
  EXPECT_FALSE(page.RemoveButton()->isEnabled());
  // Rows count from 0 in the order of the numbers, so row 1 is 002-algebra.
  page.GameTable()->selectRow(1);
  ASSERT_TRUE(page.RemoveButton()->isEnabled());

  dialogs.confirms.push_back(false);
  QTest::mouseClick(page.RemoveButton(), Qt::LeftButton);
  ASSERT_EQ(dialogs.questions.size(), 1);
  EXPECT_TRUE(dialogs.questions[0].contains(QStringLiteral("«Алгебра»")));
  EXPECT_TRUE(std::filesystem::exists(classDir() / "Data" / "002-algebra" / "index.vlk"));

  page.GameTable()->selectRow(1);
  dialogs.confirms.push_back(true);
  QTest::mouseClick(page.RemoveButton(), Qt::LeftButton);
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
  // The game's whole folder must be gone, not just the index.vlk inside it.
  EXPECT_FALSE(std::filesystem::exists(classDir() / "Data" / "002-algebra"));
  EXPECT_EQ(page.Games(), QStringList{QStringLiteral("Геометрия")});
}

}  // namespace
}  // namespace zunta::testing
