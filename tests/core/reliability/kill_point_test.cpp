#if defined(_WIN32)

#include <gtest/gtest.h>

namespace zunta {
namespace {

TEST(KillPoints, AKillAtAnyCallLeavesAWholeState) {
  GTEST_SKIP() << "forks a child for every call and kills it there with SIGKILL; Windows has "
                  "neither fork nor signals";
}

}  // namespace
}  // namespace zunta

#else

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/players/pending_results.h"
#include "core/players/player_registry.h"
#include "core/players/result_store.h"
#include "core/players/win_storage.h"
#include "fault_file_system.h"
#include "journal_bytes.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using namespace zunta::testing;
namespace fs = std::filesystem;

constexpr std::string_view kGame = "{G}";

// One thing a store does to its files, from a given start, and what a reader may find after a
// kill at any moment of it.
struct Step {
  const char* name;
  bool players;
  std::string before;   // the file before, empty for none
  std::string journal;  // a journal beside it before, empty for none
  // The member, on a store made with `files`.
  std::function<void(std::unique_ptr<FileSystem> files, const std::string& path)> run;
  // The file's content as a reader gives it, before and after the member (any other is a fault).
  std::vector<std::string> states;
  // Run after a kill: the next store call, which mends what the kill left.
  std::function<void(const std::string& path)> finish;
  // What it leaves; none: the state that the reader found after the kill, unchanged.
  std::optional<std::string> finished;
};

std::string PlayersState(const std::string& path) {
  LRNUsers users;
  users.SetPath(path);
  const auto list = users.UsersGet();
  if (!list.Ok()) return "error " + std::to_string(list.Error().number);
  std::string out;
  for (const std::string& nick : list.Value()) out += nick + ",";
  return out;
}

std::string ResultsState(const std::string& path) {
  LRNSesss results;
  results.SetPath(path);
  const auto records = results.RecordsGet();
  if (!records.Ok()) return "error " + std::to_string(records.Error().number);
  std::string out;
  for (const ResultRecord& r : records.Value()) {
    out += r.Nick + "/" + std::to_string(r.Best.Raw()) + "/" + std::to_string(r.Wins) + ",";
  }
  return out;
}

std::vector<Step> Steps() {
  const auto users = [](auto member) {
    return [member](std::unique_ptr<FileSystem> files, const std::string& path) {
      // Retrying opens: a killed child's files may stay locked for a moment after its end while
      // another program holds a reference to them.
      LRNUsers store(std::move(files));
      store.SetPath(path);
      member(store);
    };
  };
  const auto stats = [](auto member) {
    return [member](std::unique_ptr<FileSystem> files, const std::string& path) {
      LRNSesss store(std::move(files));
      store.SetPath(path);
      member(store);
    };
  };
  const auto win = [](const char* nick, int64_t time) {
    return [=](LRNSesss& s) {
      bool isBest = false;
      static_cast<void>(s.GameAdd(nick, "{G}", Currency::FromWhole(time), 3, isBest));
    };
  };
  const std::string players = Header() + TextArray({kZunta, kKira});
  const std::string results =
      Header() + ValueArray({EmptyValue(), NewRecord(kKira, kGame, 500, 3)});
  const std::string restored = Header() + TextArray({kZunta, kMila});
  // Longer than a block, so that a kill can cut a write inside the file. Latin pseudonyms sort
  // before the built-in one, so a new one goes to the end.
  std::string manyNames = ArrayHeader(0x2008, 61) + U16(5) + std::string(kZunta);
  std::string namesAfter;
  std::string manyRecords = ArrayHeader(0x200C, 21) + EmptyValue();
  std::string recordsAfter;
  for (int k = 10; k < 70; ++k) {
    const std::string nick = "Nick" + std::to_string(k);
    manyNames += U16(static_cast<uint16_t>(nick.size())) + nick;
    namesAfter += nick + ",";
    if (k > 10 && k < 30) recordsAfter += nick + "/5000000/1,";
    if (k < 30) manyRecords += NewRecord(nick, kGame, 500, 3);
  }
  const auto initUsers = users([](LRNUsers& s) { static_cast<void>(s.Init()); });
  const auto initStats = stats([](LRNSesss& s) { static_cast<void>(s.Init()); });
  // A change that changes nothing, but finishes or sets aside a journal first.
  const auto nothingUsers = [users](const std::string& path) {
    users([](LRNUsers& s) { static_cast<void>(s.UserRemove("Никто")); })(NewPlatformFileSystem(),
                                                                         path);
  };
  const auto nothingStats = [stats](const std::string& path) {
    stats([](LRNSesss& s) { static_cast<void>(s.GameRemove("Никто")); })(NewPlatformFileSystem(),
                                                                         path);
  };
  const auto again = [](auto member) {
    return [member](const std::string& path) { member(NewPlatformFileSystem(), path); };
  };
  return {
      {"players file made",
       true,
       "",
       "",
       initUsers,
       {"missing", "Зунта,"},
       again(initUsers),
       "Зунта,"},
      {"results file made", false, "", "", initStats, {"missing", ""}, again(initStats), ""},
      {"pseudonym added",
       true,
       players,
       "",
       users([](LRNUsers& s) { static_cast<void>(s.UserAdd("Мила")); }),
       {"Зунта,Кира,", "Зунта,Кира,Мила,"},
       nothingUsers,
       std::nullopt},
      {"first win",
       false,
       results,
       "",
       stats(win("Мила", 400)),
       {"Кира/5000000/1,", "Кира/5000000/1,Мила/4000000/1,"},
       nothingStats,
       std::nullopt},
      {"record grown",
       false,
       results,
       "",
       stats(win("Кира", 400)),
       {"Кира/5000000/1,", "Кира/4000000/2,"},
       nothingStats,
       std::nullopt},
      {"pseudonym added to a long list",
       true,
       Header() + manyNames,
       "",
       users([](LRNUsers& s) { static_cast<void>(s.UserAdd("Nick00")); }),
       {"Зунта," + namesAfter, "Зунта," + namesAfter + "Nick00,"},
       nothingUsers,
       std::nullopt},
      {"record grown in a long list",
       false,
       Header() + manyRecords,
       "",
       stats(win("Nick10", 400)),
       {"Nick10/5000000/1," + recordsAfter, "Nick10/4000000/2," + recordsAfter},
       nothingStats,
       std::nullopt},
      {"stale journal set aside",
       true,
       restored,
       JournalBytes(players, {{64, TextArray({kZunta, kKira, kMila})}}),
       users([](LRNUsers& s) { static_cast<void>(s.UserAdd("Лада")); }),
       {"Зунта,Мила,"},
       nothingUsers,
       std::nullopt},
  };
}

// The child kills itself with SIGKILL at the n-th open, read, write, flush, link, removal or
// close, for every n up to the calls of each kind the member makes: just before the call, and for
// a write halfway through it (cut at a block within the file, as a kill cuts it). Whatever it
// leaves reads as the state before or after, never half of it (a missing file counts as before for
// a file being made), no temporary file is ever taken for the store file, and the next store call
// mends the files to what the reader saw (a file being made: makes it), leaving no journal at the
// journal's name.
TEST(KillPoints, AKillAtAnyCallLeavesAWholeState) {
  int kills = 0;
  for (const Step& step : Steps()) {
    TempDir dir;
    const fs::path file = dir / (step.players ? "vusers.ctr" : "vgames.ctr");
    const fs::path journal = file.string() + "-journal";
    const auto state = [&] {
      if (!fs::exists(file)) return std::string("missing");
      return step.players ? PlayersState(file.string()) : ResultsState(file.string());
    };
    const auto lay = [&] {
      for (const auto& entry : fs::directory_iterator(dir.Path())) fs::remove(entry.path());
      if (!step.before.empty()) WriteFileBytes(file, step.before);
      if (!step.journal.empty()) WriteFileBytes(journal, step.journal);
    };

    // The calls the member makes, run without a kill.
    lay();
    const auto plan = std::make_shared<FaultPlan>();
    step.run(std::make_unique<FaultyFileSystem>(plan), file.string());
    for (const CallKind kind : {CallKind::kOpen, CallKind::kRead, CallKind::kWrite,
                                CallKind::kFlush, CallKind::kName, CallKind::kClose}) {
      for (int n = 1; n <= plan->CountOf(kind); ++n) {
        SCOPED_TRACE(std::string(step.name) + ", killed at call " + std::to_string(n) +
                     " of kind " + std::to_string(static_cast<int>(kind)));
        lay();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
          const auto killer = std::make_shared<FaultPlan>();
          killer->Arm(kind, n, FaultPlan::kKill, false);
          step.run(std::make_unique<FaultyFileSystem>(killer), file.string());
          _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ++kills;

        const std::string now = state();
        EXPECT_TRUE(std::find(step.states.begin(), step.states.end(), now) != step.states.end())
            << now;
        step.finish(file.string());
        EXPECT_EQ(state(), step.finished.value_or(now));
        EXPECT_FALSE(fs::exists(journal));
      }
    }
  }
  EXPECT_GT(kills, 0);
}

// The wins that waited on this machine go into the shared results file however a kill cuts the
// flush: at every open, read, write, flush, name call and close of either file, for every n, the
// child is killed; the next flush then leaves every win in the results file exactly once and
// none waiting, and no journal beside either file.
TEST(KillPoints, AFlushOfPendingWinsKilledAnywhereLosesNothingAndStoresNothingTwice) {
  TempDir dir;
  const fs::path shared = dir / "vgames.ctr";
  const fs::path pending = dir / "vpending.ctr";
  const std::string sharedBefore =
      Header() + ValueArray({EmptyValue(), NewRecord(kKira, kGame, 500, 3)});
  std::string pendingBefore;
  {
    WriteFileBytes(shared, sharedBefore);
    PendingResults maker;
    maker.SetPath(pending.string());
    ASSERT_TRUE(maker.Add("Кира", kGame, Currency::FromWhole(300), 4).Ok());
    ASSERT_TRUE(maker.Add("Мила", kGame, Currency::FromWhole(400), 2).Ok());
    pendingBefore = ReadFileBytes(pending);
  }
  const auto lay = [&] {
    for (const auto& entry : fs::directory_iterator(dir.Path())) fs::remove(entry.path());
    WriteFileBytes(shared, sharedBefore);
    WriteFileBytes(pending, pendingBefore);
  };
  const auto flush = [&](std::shared_ptr<FaultPlan> plan) {
    LRNSesss results(std::make_unique<FaultyFileSystem>(plan));
    results.SetPath(shared.string());
    PendingResults waiting(std::make_unique<FaultyFileSystem>(plan));
    waiting.SetPath(pending.string());
    return FlushPendingWins(results, waiting);
  };

  lay();
  const auto plan = std::make_shared<FaultPlan>();
  ASSERT_EQ(flush(plan).Written, 2);
  int kills = 0;
  for (const CallKind kind : {CallKind::kOpen, CallKind::kRead, CallKind::kWrite, CallKind::kFlush,
                              CallKind::kName, CallKind::kClose}) {
    for (int n = 1; n <= plan->CountOf(kind); ++n) {
      SCOPED_TRACE("killed at call " + std::to_string(n) + " of kind " +
                   std::to_string(static_cast<int>(kind)));
      lay();
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        const auto killer = std::make_shared<FaultPlan>();
        killer->Arm(kind, n, FaultPlan::kKill, false);
        flush(killer);
        _exit(0);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
      ++kills;

      const PendingFlush next = flush(std::make_shared<FaultPlan>());
      EXPECT_FALSE(next.Failure.has_value());
      EXPECT_EQ(next.Left, 0);
      EXPECT_EQ(ResultsState(shared.string()), "Кира/3000000/2,Мила/4000000/1,");
      PendingResults reader;
      reader.SetPath(pending.string());
      const auto left = reader.Wins();
      ASSERT_TRUE(left.Ok());
      EXPECT_TRUE(left.Value().empty());
      EXPECT_FALSE(fs::exists(shared.string() + "-journal"));
      EXPECT_FALSE(fs::exists(pending.string() + "-journal"));
    }
  }
  EXPECT_GT(kills, 0);
}

}  // namespace
}  // namespace zunta

#endif
