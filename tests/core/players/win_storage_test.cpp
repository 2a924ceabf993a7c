#include "core/players/win_storage.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/players/pending_results.h"
#include "core/players/result_store.h"
#include "core/store/store_error_reason.h"
#include "fault_file_system.h"
#include "store_bytes.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using testing::CallKind;
using testing::FaultPlan;
using testing::FaultyFileSystem;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

constexpr std::string_view kGame = "{G}";

Currency Hundredths(int64_t whole) {
  return Currency::FromWhole(whole);
}

// A results file shared by the class, whose opens can be made to fail as a read-only, locked or
// unreachable share fails, and this machine's pending file.
class WinStorageTest : public ::testing::Test {
 protected:
  WinStorageTest() : shared(std::make_unique<FaultyFileSystem>(sharedFaults)) {
    shared.SetPath(sharedFile.string());
    // A held lock is waited for on a clock that moves only by the pauses, and the waits counted.
    LockWait wait;
    wait.now = [this] { return now; };
    wait.pause = [this](std::chrono::microseconds pause) { now += pause; };
    wait.waiting = [this](bool waiting) { waits += waiting ? 1 : 0; };
    shared.SetLockWait(wait);
    EXPECT_TRUE(shared.Init().Ok());
    pending.SetPath(pendingFile.string());
  }

  // Every open of the results file fails with `error` from now on, or none with 0.
  void SharedFails(int error) {
    if (error == 0) {
      sharedFaults->Disarm();
    } else {
      sharedFaults->Arm(CallKind::kOpen, 1, error, true);
    }
  }

  PairFigures Pair(std::string_view nick) {
    LRNSesss reader;
    reader.SetPath(sharedFile.string());
    const auto pair = reader.PairGet(nick, kGame);
    EXPECT_TRUE(pair.Ok());
    return pair.Ok() ? pair.Value() : PairFigures{};
  }

  std::vector<PendingWin> Waiting() {
    const auto wins = pending.Wins();
    EXPECT_TRUE(wins.Ok());
    return wins.Ok() ? wins.Value() : std::vector<PendingWin>{};
  }

  testing::TempDir dir;
  std::filesystem::path sharedFile = dir / "vgames.ctr";
  std::filesystem::path pendingFile = dir / "vpending.ctr";
  std::shared_ptr<FaultPlan> sharedFaults = std::make_shared<FaultPlan>();
  LockWait::Clock::time_point now{};
  int waits = 0;
  LRNSesss shared;
  PendingResults pending;
};

// A win the results file takes goes there and nowhere else; the pending file is not even made.
TEST_F(WinStorageTest, AWinTheResultsFileTakesGoesThere) {
  const WinStorageOutcome outcome =
      StoreWonPlay(shared, pending, "Кира", kGame, Hundredths(500), 3);
  EXPECT_EQ(outcome.Place, WinPlace::kShared);
  EXPECT_EQ(outcome.Message, "");
  EXPECT_EQ(outcome.Stored.gameBest, Hundredths(500));
  EXPECT_EQ(outcome.Stored.gameHolder, "Кира");
  EXPECT_EQ(Pair("Кира").wins, 1);
  EXPECT_FALSE(std::filesystem::exists(pendingFile));
}

// A win the results file refuses (read-only, held by another machine for longer than the wait,
// unreachable) waits on this machine and is said to; the results file stays as it was. The next
// win, once the file takes wins again, brings the waiting ones in first, in the order they were
// played (the running average shows it), and empties the pending file.
TEST_F(WinStorageTest, AWinTheResultsFileRefusesWaitsAndGoesInAtTheNextWin) {
  const std::string before = ReadFileBytes(sharedFile);
  for (const int error : {EROFS, EAGAIN}) {
    SharedFails(error);
    const WinStorageOutcome outcome =
        StoreWonPlay(shared, pending, "Кира", kGame, Hundredths(error == EROFS ? 500 : 300), 3);
    EXPECT_EQ(outcome.Place, WinPlace::kPending) << error;
    EXPECT_EQ(outcome.Message,
              "Результат сохранён на этом компьютере и будет записан в общую папку позже");
  }
  EXPECT_EQ(ReadFileBytes(sharedFile), before);
  const std::vector<PendingWin> waiting = Waiting();
  ASSERT_EQ(waiting.size(), 2u);
  EXPECT_EQ(waiting[0].Nick, "Кира");
  EXPECT_EQ(waiting[0].Time, Hundredths(500));
  EXPECT_EQ(waiting[1].Time, Hundredths(300));
  EXPECT_NE(waiting[0].Id, waiting[1].Id);

  SharedFails(0);
  const WinStorageOutcome outcome =
      StoreWonPlay(shared, pending, "Кира", kGame, Hundredths(700), 4);
  EXPECT_EQ(outcome.Place, WinPlace::kShared);
  // 500, then 300 (best, average 400), then 700 (average 550): the order of the plays.
  EXPECT_EQ(Pair("Кира"), (PairFigures{true, Hundredths(300), 550, 3, 3}));
  EXPECT_TRUE(Waiting().empty());
}

// When the waiting wins cannot be written, the new one does not wait for the results file a
// second time: it goes behind them.
TEST_F(WinStorageTest, ANewWinGoesBehindTheOnesThatStillWait) {
  SharedFails(EAGAIN);
  ASSERT_EQ(StoreWonPlay(shared, pending, "Кира", kGame, Hundredths(500), 3).Place,
            WinPlace::kPending);
  waits = 0;
  ASSERT_EQ(StoreWonPlay(shared, pending, "Мила", kGame, Hundredths(400), 3).Place,
            WinPlace::kPending);
  EXPECT_EQ(waits, 1);  // the flush's, and none for the new win
  const std::vector<PendingWin> waiting = Waiting();
  ASSERT_EQ(waiting.size(), 2u);
  EXPECT_EQ(waiting[1].Nick, "Мила");
}

// When this machine cannot keep the win either, the window says that it is lost and why: the
// results file's reason, in the user's words.
TEST_F(WinStorageTest, AWinNeitherFileTakesIsSaidToBeLost) {
  SharedFails(EROFS);
  pending.SetPath((dir / "missing" / "vpending.ctr").string());
  const WinStorageOutcome outcome =
      StoreWonPlay(shared, pending, "Кира", kGame, Hundredths(500), 3);
  EXPECT_EQ(outcome.Place, WinPlace::kNowhere);
  EXPECT_EQ(outcome.Message,
            "Результат не сохранён: Невозможно открыть файл данных: папка открыта только для "
            "чтения");
}

// A flush that finds a win marked as being written tells from the pair whether that write went
// in: the figures after it mean it did (it is only taken out), the figures before mean it did
// not (it is written now). Either way it is in the results file once.
TEST_F(WinStorageTest, AWinMarkedAsBeingWrittenIsStoredOnce) {
  for (const bool wentIn : {true, false}) {
    SCOPED_TRACE(wentIn ? "the write went in" : "the write did not go in");
    WriteFileBytes(sharedFile,
                   testing::Header() +
                       testing::ValueArray({testing::EmptyValue(),
                                            testing::NewRecord(testing::kKira, kGame, 500, 3)}));
    std::filesystem::remove(pendingFile);
    ASSERT_TRUE(pending.Add("Кира", kGame, Hundredths(300), 4).Ok());
    const PairFigures before{true, Hundredths(500), 500, 3, 1};
    const PairFigures after{true, Hundredths(300), 400, 4, 2};
    ASSERT_TRUE(pending.MarkWriting(Waiting()[0].Id, before, after).Value());
    if (wentIn) {
      bool isBest = false;
      ASSERT_TRUE(shared.GameAdd("Кира", kGame, Hundredths(300), 4, isBest).Ok());
    }
    const PendingFlush flush = FlushPendingWins(shared, pending);
    EXPECT_FALSE(flush.Failure.has_value());
    EXPECT_EQ(flush.Written, 1);
    EXPECT_EQ(flush.Left, 0);
    EXPECT_EQ(Pair("Кира"), after);
    EXPECT_TRUE(Waiting().empty());
  }
}

// The pending file is its own: it reads as none while missing, keeps its wins in order, takes
// one out by its identifier, and one that is not a pending file (a results file put there, or
// damage) is refused with error 2 and never written.
TEST_F(WinStorageTest, ThePendingFileKeepsItsWinsAndRefusesAForeignFile) {
  EXPECT_TRUE(Waiting().empty());
  ASSERT_TRUE(pending.Add("Кира", kGame, Hundredths(500), 3).Ok());
  ASSERT_TRUE(pending.Add("Мила", "{H}", Hundredths(600), 2).Ok());
  std::vector<PendingWin> waiting = Waiting();
  ASSERT_EQ(waiting.size(), 2u);
  EXPECT_EQ(waiting[1].Game, "{H}");
  EXPECT_EQ(waiting[1].Result, 2);
  EXPECT_FALSE(waiting[1].Writing);
  EXPECT_TRUE(pending.Remove(waiting[0].Id).Value());
  EXPECT_FALSE(pending.Remove(waiting[0].Id).Value());
  EXPECT_FALSE(pending.MarkWriting(waiting[0].Id, {}, {}).Value());
  waiting = Waiting();
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_EQ(waiting[0].Nick, "Мила");
  EXPECT_TRUE(ReadFileBytes(pendingFile).starts_with("2008 Quarn ZUNTA Pending"));

  for (const std::string& foreign :
       {ReadFileBytes(sharedFile), ReadFileBytes(pendingFile).substr(0, 70)}) {
    WriteFileBytes(pendingFile, foreign);
    const auto added = pending.Add("Кира", kGame, Hundredths(500), 3);
    ASSERT_FALSE(added.Ok());
    EXPECT_EQ(added.Error().number, 2);
    EXPECT_EQ(pending.Wins().Error().number, 2);
    EXPECT_EQ(ReadFileBytes(pendingFile), foreign);
  }
}

}  // namespace
}  // namespace zunta
