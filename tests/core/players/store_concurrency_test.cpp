#if defined(_WIN32)

#include <gtest/gtest.h>

namespace zunta {
namespace {

TEST(StoreConcurrency, EightInstancesLoseNothing) {
  GTEST_SKIP() << "forks the instances, and Windows has no fork; the mixed class test runs Windows "
                  "instances of the tool on one file";
}

}  // namespace
}  // namespace zunta

#else

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/players/player_registry.h"
#include "core/players/result_store.h"
#include "core/text/text_order.h"
#include "temp_dir.h"

namespace zunta {
namespace {

constexpr int kProcesses = 8;
constexpr int kRounds = 20;
constexpr std::string_view kSharedNick = "Общий";
constexpr std::string_view kSharedGame = "{00000000-0000-4000-8000-0000000000FF}";

std::string NickOf(int process, int round) {
  return "Игрок" + std::to_string(process) + "-" + std::to_string(round);
}

std::string GameOf(int process) {
  return "{00000000-0000-4000-8000-00000000000" + std::to_string(process) + "}";
}

// What one instance does: start together with the others on a missing file, then add its own
// pseudonyms and wins, and wins of one pair that every instance shares. Its exit code says
// which step failed.
int RunInstance(const std::string& folder, int process, int startPipe) {
  char c = 0;
  [[maybe_unused]] const ssize_t waited = read(startPipe, &c, 1);  // returns when the pipe closes
  // A user interface would spend a little time on its messages; this also keeps the eight
  // waiting instances from taking every core.
  const auto processMessages = [] { std::this_thread::sleep_for(std::chrono::microseconds(20)); };
  LRNUsers users;
  users.SetPath(folder + "vusers.ctr");
  users.SetMessageProcessing(processMessages);
  LRNSesss results;
  results.SetPath(folder + "vgames.ctr");
  results.SetMessageProcessing(processMessages);
  if (!users.Init().Ok() || !results.Init().Ok()) return 10;
  for (int round = 0; round < kRounds; ++round) {
    const auto added = users.UserAdd(NickOf(process, round));
    if (!added.Ok() || !added.Value()) return 11;
    bool isBest = false;
    const auto own = results.GameAdd(NickOf(process, round), GameOf(process),
                                     Currency::FromWhole(100 + round), 3, isBest);
    if (!own.Ok() || !own.Value()) return 12;
    const auto shared = results.GameAdd(
        kSharedNick, kSharedGame, Currency::FromWhole(5000 - process * kRounds - round), 4, isBest);
    if (!shared.Ok() || !shared.Value()) return 13;
  }
  return 0;
}

// Eight instances change both files at the same moment, creating them too: every change is there
// at the end, in order, and both files read cleanly.
TEST(StoreConcurrency, EightInstancesLoseNothing) {
  testing::TempDir dir;
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  std::vector<pid_t> children;
  for (int process = 0; process < kProcesses; ++process) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(start[1]);
      _exit(RunInstance(dir.Folder(), process, start[0]));
    }
    children.push_back(pid);
  }
  close(start[0]);
  close(start[1]);  // all start at once
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status)) << pid;
    EXPECT_EQ(WEXITSTATUS(status), 0) << pid;
  }

  LRNUsers users;
  users.SetPath(dir.Folder() + "vusers.ctr");
  const auto list = users.UsersGet();
  ASSERT_TRUE(list.Ok());
  const std::vector<std::string>& names = list.Value();
  ASSERT_EQ(names.size(), 1u + kProcesses * kRounds);
  EXPECT_EQ(names[0], "Зунта");
  // All sort after the built-in pseudonym, so the list after entry 0 is in ascending order.
  EXPECT_TRUE(std::is_sorted(names.begin() + 1, names.end(), SortsBefore));
  const std::set<std::string> present(names.begin(), names.end());
  for (int process = 0; process < kProcesses; ++process) {
    for (int round = 0; round < kRounds; ++round) {
      EXPECT_TRUE(present.count(NickOf(process, round))) << NickOf(process, round);
    }
  }

  LRNSesss results;
  results.SetPath(dir.Folder() + "vgames.ctr");
  const auto records = results.RecordsGet();
  ASSERT_TRUE(records.Ok());
  EXPECT_EQ(records.Value().size(), 1u + kProcesses * kRounds);
  Currency best, average;
  int32_t grade = 0, wins = 0;
  ASSERT_TRUE(results.GetStat(kSharedNick, kSharedGame, best, average, grade, wins).Ok());
  EXPECT_EQ(wins, kProcesses * kRounds);
  EXPECT_EQ(best, Currency::FromWhole(5000 - kProcesses * kRounds + 1));
  for (int process = 0; process < kProcesses; ++process) {
    for (int round = 0; round < kRounds; ++round) {
      ASSERT_TRUE(
          results.GetStat(NickOf(process, round), GameOf(process), best, average, grade, wins)
              .Ok());
      EXPECT_EQ(wins, 1) << NickOf(process, round);
      EXPECT_EQ(best, Currency::FromWhole(100 + round)) << NickOf(process, round);
    }
  }
  // Nothing but the two files is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
}

// Instances that win the same game at the same moment, each faster than the game's record: each
// is told the record that stood when its own win went in, so that no two are told of a new record
// that only one of them set. Whatever order the locks give them, the ones told of a new record,
// from the slowest to the fastest, each found the time of the one before (the first: the old
// record), and no other was faster than the record it found.
TEST(StoreConcurrency, OnlyOneOfTwoWinsAtOnceIsTheNewRecord) {
  constexpr int kWinners = 6;
  constexpr int64_t kOldRecord = 1000;
  testing::TempDir dir;
  {
    LRNSesss results;
    results.SetPath(dir.Folder() + "vgames.ctr");
    ASSERT_TRUE(results.Init().Ok());
    bool isBest = false;
    ASSERT_TRUE(
        results.GameAdd("Старый", kSharedGame, Currency::FromWhole(kOldRecord), 5, isBest).Ok());
  }
  int start[2];
  int answers[2];
  ASSERT_EQ(pipe(start), 0);
  ASSERT_EQ(pipe(answers), 0);
  std::vector<pid_t> children;
  for (int process = 0; process < kWinners; ++process) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(start[1]);
      close(answers[0]);
      char c = 0;
      [[maybe_unused]] const ssize_t waited = read(start[0], &c, 1);
      LRNSesss results;
      results.SetPath(dir.Folder() + "vgames.ctr");
      const int64_t time = 900 - process * 10;
      const auto stored =
          results.GameAddWithRecords(NickOf(process, 0), kSharedGame, Currency::FromWhole(time), 5);
      if (!stored.Ok()) _exit(1);
      const int64_t found[2] = {time, stored.Value().previousGameBest.RoundToWhole()};
      _exit(write(answers[1], found, sizeof found) == sizeof found ? 0 : 2);
    }
    children.push_back(pid);
  }
  close(start[0]);
  close(answers[1]);
  close(start[1]);                                 // all start at once
  std::vector<std::pair<int64_t, int64_t> > told;  // (own time, record found) of those told
  std::vector<int64_t> untoldFound;                // the records the others found
  int64_t found[2];
  int reported = 0;
  while (read(answers[0], found, sizeof found) == sizeof found) {
    ++reported;
    if (found[0] < found[1]) {
      told.emplace_back(found[0], found[1]);
    } else {
      untoldFound.push_back(found[1]);
    }
  }
  close(answers[0]);
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << pid;
  }
  EXPECT_EQ(reported, kWinners);
  std::sort(told.begin(), told.end(), [](auto a, auto b) { return a.first > b.first; });
  int64_t standing = kOldRecord;
  for (const auto& [time, record] : told) {
    EXPECT_EQ(record, standing) << time;
    standing = time;
  }
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back().first, 900 - (kWinners - 1) * 10);  // the fastest is always told
  // One who was not told found a record that one of those told had set.
  for (const int64_t record : untoldFound) {
    EXPECT_TRUE(std::any_of(told.begin(), told.end(), [&](auto t) { return t.first == record; }))
        << record;
  }
}

}  // namespace
}  // namespace zunta

#endif
