// The play on the table against a face that records what it is told, with no window around it.

#include "gui/play/table_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/play/play_cue.h"
#include "core/play/play_outcome.h"
#include "core/players/play_log.h"
#include "gui/controls/mola.h"
#include "gui/play/game_table.h"
#include "main_window_fixture.h"

namespace zunta {
namespace {

using testing::kGameId;
using testing::kWait;
using testing::TestGame;

const char* PhaseName(PlayPhase phase) {
  switch (phase) {
    case PlayPhase::kFree:
      return "free";
    case PlayPhase::kStarting:
      return "starting";
    case PlayPhase::kCounting:
      return "counting";
    case PlayPhase::kEnding:
      return "ending";
  }
  return "?";
}

char LampLetter(LampLook look) {
  switch (look) {
    case LampLook::kOff:
      return '-';
    case LampLook::kOn:
      return 'o';
    case LampLook::kUsed:
      return 'u';
    case LampLook::kFailed:
      return 'x';
  }
  return '?';
}

// Writes down, in order, what the play shows and sounds; its clock reads what the test sets.
class RecordingFace final : public PlayFace {
 public:
  void Message(const QString& text, ColorValue, int32_t) override { Log("message " + text); }
  void MessageShow(const QString& text, ColorValue) override { Log("verdict " + text); }
  void MessageHide() override {}
  void ShowTask(const QString& text) override { task = text; }
  void ShowTaskFont(const QFont&) override {}
  void ShowSubtitle(const QString& text, const QString&) override { subtitle = text; }
  void ShowCurrentUser() override {}
  void ShowRecords(const QString& game, const QString& personal) override {
    records = game + " | " + personal;
  }
  void PlayCue(int cue) override { cues.push_back(cue); }
  void PlayTimeCue(const char* name) override { Log(QString("time cue ") + name); }
  void ShowPhase(PlayPhase phase) override { Log(QString("phase ") + PhaseName(phase)); }
  void ShowLamps(const std::array<LampLook, 3>& shown) override {
    lamps.clear();
    for (LampLook look : shown) lamps += LampLetter(look);
  }
  void ShowTimeRanges(const TimeRangeEnds&) override { ++rangesShown; }
  void StartClock() override { Log("clock started"); }
  void StopClock() override { Log("clock stopped"); }
  int64_t ClockHundredths() const override { return hundredths; }
  void Announce(const QString& text) override { said.push_back(text.toStdString()); }

  // The log's entries from `from` on.
  std::vector<std::string> Since(size_t from) const {
    return {log.begin() + static_cast<std::ptrdiff_t>(std::min(from, log.size())), log.end()};
  }

  std::vector<std::string> log;
  // What a screen reader was told, apart from the log.
  std::vector<std::string> said;
  std::vector<int> cues;
  QString task;
  QString subtitle;
  QString records;
  std::string lamps;
  int rangesShown = 0;
  int64_t hundredths = 0;

 private:
  void Log(const QString& line) { log.push_back(line.toStdString()); }
};

class TablePlayTest : public testing::PlayFolderTest {
 protected:
  void Open(const std::vector<TestGame>& games, int32_t allSwitches = 0) {
    Prepare(games, allSwitches);
    table = std::make_unique<GameTable>(nullptr);
    play = std::make_unique<TablePlay>(state, *table, face, std::function<void()>{});
    play->Open();
    play->TableLoad(1, false);
    table->show();
    ZUNTA_WAIT_EQ(play->State(), PlayState::Idle, kWait);
  }

  void StartPlay() {
    play->GameStart();
    ZUNTA_WAIT_EQ(play->State(), PlayState::FirstTry, kWait);
  }

  // The part tile showing `text` that may still be chosen, 0 when none.
  int32_t TileShowing(const std::string& text) const {
    for (int32_t i = 1; i <= table->PartCount(); ++i) {
      const Mola* tile = table->PartTile(i);
      if (tile->isVisible() && tile->Active() && tile->Caption().toStdString() == text) return i;
    }
    return 0;
  }

  // Presses the parts of the definition on the table in their order.
  void PressRight() {
    const std::vector<std::string> parts = table->Parts();
    for (const std::string& part : parts) play->PartMouseDown(TileShowing(part), 1);
  }

  // Presses a tile that is not the due part.
  void PressWrong() {
    const std::string due = table->Parts()[static_cast<size_t>(play->NextPart()) - 1];
    for (int32_t i = 1; i <= table->PartCount(); ++i) {
      if (table->PartTile(i)->Caption().toStdString() != due && table->PartTile(i)->Active()) {
        play->PartMouseDown(i, 1);
        return;
      }
    }
    FAIL() << "no wrong tile to press";
  }

  RecordingFace face;
  std::unique_ptr<GameTable> table;
  std::unique_ptr<TablePlay> play;
};

// A won play, start to end: the question above the table and an empty task while it runs, the
// lamps lit with the first try, "Верно" between definitions, then the clock stopped, the win
// stored with the clock's time and the grade, the outcome said, and after the wait the game's own
// lines back for free arrangement.
TEST_F(TablePlayTest, AWonPlayIsShownStoredAndEndsInFreeArrangement) {
  Open({{"Игра", kGameId, {"a\r\nb", "c\r\nd\r\ne"}}});
  EXPECT_EQ(face.subtitle, "Игра");
  EXPECT_EQ(face.records.toStdString(), "Рекорд игры: нет | Личный рекорд: нет");
  const size_t start = face.log.size();
  play->GameStart();
  EXPECT_EQ(face.subtitle, "Соберите определение");
  EXPECT_EQ(face.task, "");
  EXPECT_EQ(face.lamps, "---");
  EXPECT_FALSE(table->isVisible());
  ZUNTA_WAIT_EQ(play->State(), PlayState::FirstTry, kWait);
  EXPECT_TRUE(table->isVisible());
  EXPECT_EQ(face.lamps, "ooo");
  face.hundredths = 250;
  PressRight();
  PressRight();
  EXPECT_EQ(play->State(), PlayState::Waiting);
  EXPECT_EQ(
      face.Since(start),
      (std::vector<std::string>{
          "phase starting", "phase counting", "clock started", "message Верно", "clock stopped",
          "message Игра закончена: Вы выиграли", "time cue INSERT", "phase ending"}));
  const Stat stat = StoredFor("Кира", kGameId);
  EXPECT_TRUE(stat.found);
  EXPECT_EQ(stat.best, 250);
  EXPECT_EQ(stat.grade, 6);
  ZUNTA_WAIT_EQ(play->State(), PlayState::Idle, kWait);
  EXPECT_EQ(face.log.back(), "phase free");
  EXPECT_EQ(face.subtitle, "Игра");
  EXPECT_EQ(face.task, "a b");
  EXPECT_EQ(face.records.toStdString(), "Рекорд игры: 2,50 (Кира) | Личный рекорд: 2,50");
}

// A win against another pupil's record: said as a new game record only when it beats the record
// that stood when the win went in, and the record lines show at once what storing it answered,
// and keep it after the wait, though another machine's win changed the file meanwhile.
TEST_F(TablePlayTest, TheRecordLinesAndTheRecordWordComeFromTheStoredWin) {
  Open({{"Игра", kGameId, {"a\r\nb"}}});
  bool isBest = false;
  ASSERT_TRUE(state.Results.GameAdd("Мила", kGameId, Currency::FromWhole(300), 4, isBest).Ok());
  const struct {
    int64_t time;
    const char* word;
    const char* records;
  } plays[] = {
      {350, "message Игра закончена: Вы выиграли",
       "Рекорд игры: 3,00 (Мила) | Личный рекорд: 3,50"},
      {250, "message Игра закончена: Новый рекорд игры",
       "Рекорд игры: 2,50 (Кира) | Личный рекорд: 2,50"},
  };
  for (const auto& p : plays) {
    SCOPED_TRACE(p.time);
    StartPlay();
    face.hundredths = p.time;
    const size_t start = face.log.size();
    PressRight();
    const std::vector<std::string> said = face.Since(start);
    EXPECT_NE(std::find(said.begin(), said.end(), p.word), said.end());
    EXPECT_EQ(face.records.toStdString(), p.records);
    ASSERT_TRUE(state.Results.GameAdd("Лада", kGameId, Currency::FromWhole(100), 5, isBest).Ok());
    ZUNTA_WAIT_EQ(play->State(), PlayState::Idle, kWait);
    EXPECT_EQ(face.records.toStdString(), p.records);
    ASSERT_TRUE(state.Results.GameRemove("Лада").Ok());
  }
}

// A win the results file cannot take waits in this machine's pending file, and the window says so
// instead of any record; one that cannot wait there either is said to be lost, with the reason.
// The next win, once the results file answers again, takes the waiting one in first.
TEST_F(TablePlayTest, AWinTheResultsFileCannotTakeIsKeptHereOrSaidToBeLost) {
  Open({{"Игра", kGameId, {"a\r\nb"}}});
  const std::filesystem::path shared = dir.Path() / "vgames.ctr";
  std::filesystem::remove(shared);
  std::filesystem::create_directory(shared);  // a folder where the file should be
  state.Pending.SetPath((dir.Path() / "vpending.ctr").string());
  const struct {
    bool pendingPossible;
    const char* word;
  } cases[] = {
      {true, "message Результат сохранён на этом компьютере и будет записан в общую папку позже"},
      {false,
       "message Результат не сохранён: Невозможно открыть файл данных: на месте файла "
       "лежит папка"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    if (!c.pendingPossible) state.Pending.SetPath((dir.Path() / "no" / "vpending.ctr").string());
    StartPlay();
    face.hundredths = 250;
    const size_t start = face.log.size();
    PressRight();
    const std::vector<std::string> said = face.Since(start);
    EXPECT_NE(std::find(said.begin(), said.end(), c.word), said.end());
    for (const std::string& line : said) {
      EXPECT_EQ(line.find("Игра закончена"), std::string::npos) << line;
    }
    ZUNTA_WAIT_EQ(play->State(), PlayState::Idle, kWait);
  }
  state.Pending.SetPath((dir.Path() / "vpending.ctr").string());
  std::filesystem::remove(shared);
  ASSERT_TRUE(state.Results.Init().Ok());
  StartPlay();
  face.hundredths = 400;
  PressRight();
  const Stat stat = StoredFor("Кира", kGameId);
  EXPECT_EQ(stat.wins, 2);
  EXPECT_EQ(stat.best, 250);
  const auto waiting = state.Pending.Wins();
  ASSERT_TRUE(waiting.Ok());
  EXPECT_TRUE(waiting.Value().empty());
}

// Three wrong presses: the same definition again with the first lamp used, then again with the
// whole definition in the task box and the second lamp used, then the play lost, its lit lamp
// used too; nothing stored.
TEST_F(TablePlayTest, WrongPressesSpendTheTriesAndLose) {
  Open({{"Игра", kGameId, {"alpha\r\nbeta\r\ngamma"}}});
  StartPlay();
  const size_t start = face.log.size();
  PressWrong();
  EXPECT_EQ(play->State(), PlayState::SecondTry);
  EXPECT_EQ(face.lamps, "uoo");
  EXPECT_EQ(face.task, "");
  PressWrong();
  EXPECT_EQ(play->State(), PlayState::LastTry);
  EXPECT_EQ(face.lamps, "uuo");
  EXPECT_EQ(face.task, "alpha beta gamma");
  PressWrong();
  EXPECT_EQ(face.lamps, "uuu");
  EXPECT_EQ(face.Since(start),
            (std::vector<std::string>{"message Неправильно: Вторая попытка",
                                      "message Неправильно: Последняя попытка", "clock stopped",
                                      "message Игра закончена: Вы проиграли", "phase ending"}));
  EXPECT_EQ(std::count(face.cues.begin(), face.cues.end(), kCueWrong), 2);
  EXPECT_FALSE(StoredFor("Кира", kGameId).found);
}

// The ranges of the time bar: a time cue each and a grade lower, and the last one ends the play
// at its time limit, the lit lamps failed and nothing stored.
TEST_F(TablePlayTest, TheRangesLowerTheGradeAndTheLastEndsThePlay) {
  Open({{"Игра", kGameId, {"a\r\nb\r\nc"}}});
  StartPlay();
  const size_t start = face.log.size();
  const struct {
    TimeRange range;
    int32_t grade;
  } ranges[] = {
      {TimeRange::S, 5}, {TimeRange::Five, 4}, {TimeRange::Four, 3}, {TimeRange::Three, 2}};
  for (const auto& r : ranges) {
    play->RangePassed(r.range);
    EXPECT_EQ(play->Grade(), r.grade);
    EXPECT_TRUE(IsPlaying(play->State()));
  }
  play->RangePassed(TimeRange::Two);
  EXPECT_EQ(play->State(), PlayState::Waiting);
  EXPECT_EQ(face.lamps, "xxx");
  EXPECT_EQ(face.Since(start), (std::vector<std::string>{
                                   "time cue RANGEA", "time cue RANGEB", "time cue RANGEC",
                                   "time cue RANGEE", "time cue TIMEOUT", "clock stopped",
                                   "message Игра закончена: Истек лимит времени", "phase ending"}));
  EXPECT_FALSE(StoredFor("Кира", kGameId).found);
}

// The game is read from its file when it is loaded and kept while it is on the table: after a
// play it is laid out again though its file has gone meanwhile.
TEST_F(TablePlayTest, AfterAPlayTheGameIsLaidOutAgainWithoutReadingItsFile) {
  Open({{"Игра", kGameId, {"a\r\nb\r\nc"}}});
  std::filesystem::remove_all(dir.Path() / "Data");
  StartPlay();
  play->GameStop(StopReason::StoppedByUser);
  EXPECT_EQ(face.lamps, "xxx");
  ZUNTA_WAIT_EQ(play->State(), PlayState::Idle, kWait);
  EXPECT_EQ(face.subtitle, "Игра");
  EXPECT_EQ(table->PartCount(), 3);
  EXPECT_NE(TileShowing("b"), 0);
  EXPECT_EQ(face.task, "a b c");
}

// A shuffle orders the tiles of the definition on the table over its own rows: after a
// definition of seven parts, one of three always fills rows 1 to 3, however often it is laid out
// or shuffled, in free arrangement and in a play.
TEST_F(TablePlayTest, AShuffleKeepsADefinitionInItsOwnRows) {
  Open({{"Игра", kGameId, {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7", "a\r\nb\r\nc", "x\r\ny\r\nz"}}});
  ASSERT_EQ(table->PartTileCount(), 7);
  const auto expectOwnRows = [this](const char* when) {
    SCOPED_TRACE(when);
    std::vector<int32_t> rows;
    for (int32_t i = 1; i <= table->PartCount(); ++i) {
      rows.push_back((table->PartTile(i)->y() - GameTable::kFirstRowTop) / table->RowPitch() + 1);
    }
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<int32_t>{1, 2, 3}));
  };
  for (int round = 0; round < 20; ++round) {
    play->NextDefinition();
    expectOwnRows("the next definition");
    play->Reset();
    expectOwnRows("shuffled");
    play->PreviousDefinition();
  }
  play->NextDefinition();
  play->NextDefinition();
  StartPlay();
  for (int wrong = 0; wrong < 2; ++wrong) {
    if (table->PartCount() == 3) expectOwnRows("laid out again in a play");
    PressWrong();
  }
}

// A play as a pupil who cannot see it hears it: the question and how many definitions come, each
// definition as it comes, each right choice with its place, a wrong one with the tries left, a
// range passed in words, the time and tries on demand, and the outcome with its time and grade.
TEST_F(TablePlayTest, APlayIsSaidFromTheQuestionToTheGrade) {
  Open({{"Игра", kGameId, {"a\r\nb", "c\r\nd\r\ne"}}});
  play->GameStart();
  std::vector<std::string> expected = {"Соберите определение, 2 определения"};
  EXPECT_EQ(face.said, expected);
  ZUNTA_WAIT_EQ(play->State(), PlayState::FirstTry, kWait);
  expected.push_back("Определение 1 из 2");
  play->RangePassed(TimeRange::S);
  expected.push_back("время на шестёрку вышло");
  PressWrong();
  expected.push_back("неправильно, осталось 2 попытки");
  face.hundredths = 6500;
  play->SayTimeAndTries();
  expected.push_back("прошло 1 минута 5 секунд, осталось 2 попытки");
  for (int definition = 1; definition <= 2; ++definition) {
    const std::vector<std::string> parts = table->Parts();
    const size_t n = parts.size();
    for (size_t i = 0; i < n; ++i) {
      if (definition == 2 && i + 1 == n) face.hundredths = 51298;  // 8:32,98
      play->PartMouseDown(TileShowing(parts[i]), 1);
      expected.push_back("верно, место " + std::to_string(i + 1) + " из " + std::to_string(n));
    }
    if (definition == 1) expected.push_back("Определение 2 из 2");
  }
  expected.push_back("Вы выиграли, 8 минут 32 секунды, оценка 5");
  EXPECT_EQ(face.said, expected);
  ZUNTA_WAIT_EQ(play->State(), PlayState::Idle, kWait);
  play->SayTimeAndTries();
  EXPECT_EQ(face.said.back(), "игра не идёт");
}

// Every other end of a play is said with what it brought: lost with its time after the tries
// said one by one, run out of time without "время вышло" besides, stopped, and won on the last
// try with its time and grade. One play after another on the same table.
TEST_F(TablePlayTest, EveryEndOfAPlayIsSaid) {
  Open({{"Игра", kGameId, {"a\r\nb"}}});
  struct Case {
    const char* what;
    std::function<void()> end;
    std::vector<std::string> said;
  };
  const std::vector<Case> cases = {
      {"lost",
       [this] {
         PressWrong();
         PressWrong();
         PressWrong();
       },
       {"неправильно, осталось 2 попытки", "неправильно, осталась 1 попытка",
        "Вы проиграли, 7 секунд"}},
      {"time limit",
       [this] { play->RangePassed(TimeRange::Two); },
       {"Истек лимит времени, 7 секунд"}},
      {"stopped", [this] { play->GameStop(StopReason::StoppedByUser); }, {"Игра остановлена"}},
      {"won on the last try",
       [this] {
         PressWrong();
         PressWrong();
         PressRight();
       },
       {"неправильно, осталось 2 попытки", "неправильно, осталась 1 попытка", "верно, место 1 из 2",
        "верно, место 2 из 2", "Игра закончена, 7 секунд, оценка 6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartPlay();
    face.said.clear();
    face.hundredths = 799;
    c.end();
    EXPECT_EQ(face.said, c.said);
    EXPECT_EQ(play->State(), PlayState::Waiting);
    ZUNTA_WAIT_EQ(play->State(), PlayState::Idle, kWait);
  }
}

// Browsing the definitions in free arrangement says which one is on the table.
TEST_F(TablePlayTest, BrowsingSaysTheDefinition) {
  Open({{"Игра", kGameId, {"a", "b", "c"}}});
  play->NextDefinition();
  play->NextDefinition();
  play->NextDefinition();
  play->PreviousDefinition();
  EXPECT_EQ(face.said, (std::vector<std::string>{"Определение 2 из 3", "Определение 3 из 3",
                                                 "Определение 3 из 3", "Определение 2 из 3"}));
}

// With extra parts asked for, each definition is laid out with that many tiles of the game's
// other definitions among its own, in rows of their own and with no place; none is a text of
// the definition. In free arrangement every place right is "Верно" with the extras loose, and an
// extra on a place is "Неправильно"; in a play a press on an extra is a wrong choice.
TEST_F(TablePlayTest, ExtraPartsAreTilesWithoutAPlace) {
  const std::vector<std::string> first = {"Квадрат —", "это прямоугольник,", "со сторонами"};
  state.ExtraParts = 2;
  Open({{"Игра",
         kGameId,
         {"Квадрат —\r\nэто прямоугольник,\r\nсо сторонами", "Ромб —\r\nэто параллелограмм,",
          "Круг —\r\nэто часть плоскости,"}}});
  ASSERT_EQ(table->Parts(), first);
  EXPECT_EQ(table->PartCount(), 3);
  EXPECT_EQ(table->ExtraCount(), 2);
  std::vector<int32_t> rows;
  for (int32_t i = 1; i <= table->TileCount(); ++i) {
    const Mola* tile = table->PartTile(i);
    EXPECT_TRUE(tile->isVisibleTo(table.get()));
    EXPECT_TRUE(tile->Active());
    rows.push_back((tile->y() - GameTable::kFirstRowTop) / table->RowPitch() + 1);
    if (i > 3) {
      EXPECT_EQ(std::count(first.begin(), first.end(), tile->Caption().toStdString()), 0);
    }
  }
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(table->PlaceTile(4), nullptr);
  EXPECT_LT(table->PartTile(5)->geometry().bottom(), table->height());

  // Free arrangement: the parts on their places, the extras left loose.
  const auto put = [this](int32_t tile, int32_t place) {
    table->PickUp(tile);
    for (int step = 0; step < 6 && table->MarkedPlace() != place; ++step) table->MoveMarker(true);
    table->Drop();
    play->PartMouseUp(tile);
  };
  const size_t start = face.log.size();
  put(1, 1);
  put(2, 2);
  put(4, 3);  // an extra on the last place
  put(3, 3);  // swaps it off
  EXPECT_EQ(face.Since(start), (std::vector<std::string>{"verdict Неправильно", "verdict Верно"}));
  EXPECT_FALSE(table->Arrangement().Snapped(4));

  // A play: an extra pressed costs a try, whichever definition is on the table.
  StartPlay();
  ASSERT_EQ(table->ExtraCount(), 2);
  play->PartMouseDown(table->PartCount() + 1, 1);
  EXPECT_EQ(play->State(), PlayState::SecondTry);
  EXPECT_EQ(face.lamps, "uoo");
  ASSERT_EQ(table->ExtraCount(), 2);
  PressRight();
  EXPECT_EQ(play->State(), PlayState::SecondTry);
}

// Without extra parts asked for (the settings' 0), the table has the definition's tiles alone.
TEST_F(TablePlayTest, NoExtraPartsByDefault) {
  Open({{"Игра", kGameId, {"a —\r\nb,", "c —\r\nd,"}}});
  EXPECT_EQ(table->ExtraCount(), 0);
  EXPECT_EQ(table->TileCount(), 2);
}

// A close request stops a running play rather than closing, and closes from free arrangement.
TEST_F(TablePlayTest, ACloseRequestStopsAPlayFirst) {
  Open({{"Игра", kGameId, {"a\r\nb"}}});
  StartPlay();
  EXPECT_FALSE(play->RequestClose());
  EXPECT_EQ(play->State(), PlayState::Waiting);
  EXPECT_FALSE(StoredFor("Кира", kGameId).found);
  ZUNTA_WAIT_EQ(play->State(), PlayState::Idle, kWait);
  EXPECT_TRUE(play->RequestClose());
  EXPECT_EQ(play->State(), PlayState::Closing);
}

// Every play that ran goes into the log of plays beside the results file, the way it ended, with
// the clock's time, the grade then, the pseudonym, the game and this machine.
TEST_F(TablePlayTest, FinishedPlaysGoIntoTheLog) {
  Open({{"Игра", kGameId, {"a\r\nb"}}});
  state.ApplicationId = "{MACHINE-1}";
  face.hundredths = 250;
  StartPlay();
  PressRight();
  ZUNTA_WAIT_EQ(play->State(), PlayState::Idle, kWait);
  face.hundredths = 410;
  StartPlay();
  PressWrong();
  PressWrong();
  PressRight();  // won with the last try: not stored, but logged
  ZUNTA_WAIT_EQ(play->State(), PlayState::Idle, kWait);
  StartPlay();
  PressWrong();
  PressWrong();
  PressWrong();
  ZUNTA_WAIT_EQ(play->State(), PlayState::Idle, kWait);
  StartPlay();
  play->RangePassed(TimeRange::S);
  play->RangePassed(TimeRange::Five);
  play->RangePassed(TimeRange::Four);
  play->RangePassed(TimeRange::Three);
  play->RangePassed(TimeRange::Two);
  ZUNTA_WAIT_EQ(play->State(), PlayState::Idle, kWait);
  StartPlay();
  play->GameStop(StopReason::StoppedByUser);
  ZUNTA_WAIT_EQ(play->State(), PlayState::Idle, kWait);

  PlayLog log;
  log.SetPath(PlayLog::PathBeside(state.Results.Path()));
  std::vector<std::string> plays;
  ASSERT_TRUE(log.Read([&](const PlayRecord& p) {
                   EXPECT_EQ(p.Machine, "{MACHINE-1}");
                   EXPECT_EQ(p.Nick, "Кира");
                   EXPECT_EQ(p.Game, kGameId);
                   plays.push_back(std::string(play_log_format::PlayEndingWord(p.Ending)) + " " +
                                   std::to_string(p.Hundredths) + " " + std::to_string(p.Grade));
                 })
                  .Ok());
  EXPECT_EQ(plays,
            (std::vector<std::string>{"победа 250 6", "победа с последней попытки 410 6",
                                      "проигрыш 410 6", "время вышло 410 0", "остановлена 410 6"}));
}

// A log that cannot be written keeps nothing from the play: the win is stored and said.
TEST_F(TablePlayTest, ALogThatCannotBeWrittenLeavesThePlayAlone) {
  Open({{"Игра", kGameId, {"a\r\nb"}}});
  std::filesystem::create_directory(dir.Path() / "vplays.csv");
  face.hundredths = 300;
  StartPlay();
  const size_t start = face.log.size();
  PressRight();
  EXPECT_EQ(face.Since(start),
            (std::vector<std::string>{"clock stopped", "message Игра закончена: Вы выиграли",
                                      "time cue INSERT", "phase ending"}));
  EXPECT_TRUE(StoredFor("Кира", kGameId).found);
  ZUNTA_WAIT_EQ(play->State(), PlayState::Idle, kWait);
}

}  // namespace
}  // namespace zunta
