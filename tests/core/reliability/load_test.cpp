#if defined(_WIN32)

#include <gtest/gtest.h>

namespace zunta {
namespace {

TEST(StoreLoad, SixteenInstancesEachChangeBothFilesAndLoseNothing) {
  GTEST_SKIP() << "forks the instances, and Windows has no fork; the mixed class test runs Windows "
                  "instances of the tool on one file";
}

}  // namespace
}  // namespace zunta

#else

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/files/platform_file_system.h"
#include "core/players/player_registry.h"
#include "core/players/result_store.h"
#include "forwarding_file_system.h"
#include "load_instance.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using Clock = std::chrono::steady_clock;
using testing::LoadInstance;

int Setting(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

// ZUNTA_LOAD_PROCESSES and ZUNTA_LOAD_CHANGES make a bigger run.
const int kProcesses = Setting("ZUNTA_LOAD_PROCESSES", 16);
const int kChanges = Setting("ZUNTA_LOAD_CHANGES", 300);

// Measures how long each open waits for a lock held by another process, from its first failed
// attempt to the attempt that succeeds, and counts the failed attempts.
class TimingFileSystem final : public testing::ForwardingFileSystem {
 public:
  OpenResult Open(const std::string& path, OpenMode mode) override {
    OpenResult opened = Inner().Open(path, mode);
    // Only the locked opens of the store file wait; looking for a journal does not.
    if (mode == OpenMode::kReadUnlocked) return opened;
    const auto now = Clock::now();
    if (!opened.file) {
      ++failedAttempts_;
      if (!waiting_) waitStart_ = now;
      waiting_ = true;
    } else if (waiting_) {
      longest_ = std::max(longest_, now - waitStart_);
      waiting_ = false;
    }
    return opened;
  }
  Clock::duration Longest() const { return longest_; }
  int64_t FailedAttempts() const { return failedAttempts_; }

 private:
  bool waiting_ = false;
  Clock::time_point waitStart_;
  Clock::duration longest_{};
  int64_t failedAttempts_ = 0;
};

// The user and system time of the waited-for children so far.
double ChildrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// What one instance sends back when it is done.
struct InstanceReport {
  int64_t longestWaitMicroseconds = 0;
  int64_t failedAttempts = 0;
  int failedChange = -1;  // the index of a change that failed, or -1
};

// One instance: waits for the start, then makes its changes on the two shared files, half of them
// added pseudonyms and half added results, and reports.
InstanceReport RunInstance(const std::string& folder, int process, int startPipe) {
  char c = 0;
  [[maybe_unused]] const ssize_t waited = read(startPipe, &c, 1);  // returns when the pipe closes
  // A user interface spends a little time on its messages between attempts.
  const auto processMessages = [] { std::this_thread::sleep_for(std::chrono::microseconds(50)); };
  auto usersFiles = std::make_unique<TimingFileSystem>();
  auto resultsFiles = std::make_unique<TimingFileSystem>();
  const TimingFileSystem& usersTiming = *usersFiles;
  const TimingFileSystem& resultsTiming = *resultsFiles;
  LRNUsers users(std::move(usersFiles));
  users.SetPath(folder + "vusers.ctr");
  users.SetMessageProcessing(processMessages);
  LRNSesss results(std::move(resultsFiles));
  results.SetPath(folder + "vgames.ctr");
  results.SetMessageProcessing(processMessages);

  InstanceReport report;
  if (!users.Init().Ok() || !results.Init().Ok()) report.failedChange = kChanges;
  for (int i = 0; i < kChanges && report.failedChange < 0; ++i) {
    if (!LoadInstance::Make(process, i, users, results)) report.failedChange = i;
  }
  const auto longest = std::max(usersTiming.Longest(), resultsTiming.Longest());
  report.longestWaitMicroseconds =
      std::chrono::duration_cast<std::chrono::microseconds>(longest).count();
  report.failedAttempts = usersTiming.FailedAttempts() + resultsTiming.FailedAttempts();
  return report;
}

// Sixteen instances make 300 changes each on the same two files at the same time: afterwards
// every change is there exactly once, in both files, and both read cleanly. The throughput, the
// instances' CPU time, the failed attempts and the longest wait for a lock are printed, not judged.
TEST(StoreLoad, SixteenInstancesEachChangeBothFilesAndLoseNothing) {
  testing::TempDir dir;
  {
    LRNUsers users;
    users.SetPath(dir.Folder() + "vusers.ctr");
    LRNSesss results;
    results.SetPath(dir.Folder() + "vgames.ctr");
    ASSERT_TRUE(users.Init().Ok());
    ASSERT_TRUE(results.Init().Ok());
  }
  int start[2];
  int reports[2];
  ASSERT_EQ(pipe(start), 0);
  ASSERT_EQ(pipe(reports), 0);
  std::vector<pid_t> children;
  for (int process = 0; process < kProcesses; ++process) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(start[1]);
      close(reports[0]);
      const InstanceReport report = RunInstance(dir.Folder(), process, start[0]);
      const bool sent = write(reports[1], &report, sizeof report) == sizeof report;
      _exit(sent && report.failedChange < 0 ? 0 : 1);
    }
    children.push_back(pid);
  }
  close(start[0]);
  close(reports[1]);
  const double cpuBefore = ChildrenCpuSeconds();
  const auto began = Clock::now();
  close(start[1]);  // all start at once
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "instance " << pid;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  const double cpuSeconds = ChildrenCpuSeconds() - cpuBefore;
  int64_t longestWait = 0;
  int64_t failedAttempts = 0;
  InstanceReport report;
  while (read(reports[0], &report, sizeof report) == sizeof report) {
    EXPECT_EQ(report.failedChange, -1);
    longestWait = std::max(longestWait, report.longestWaitMicroseconds);
    failedAttempts += report.failedAttempts;
  }
  close(reports[0]);

  LRNUsers users;
  users.SetPath(dir.Folder() + "vusers.ctr");
  const auto list = users.UsersGet();
  ASSERT_TRUE(list.Ok());
  std::map<std::string, int> nicks;
  for (size_t i = 1; i < list.Value().size(); ++i) ++nicks[list.Value()[i]];
  LRNSesss results;
  results.SetPath(dir.Folder() + "vgames.ctr");
  const auto records = results.RecordsGet();
  ASSERT_TRUE(records.Ok());
  std::map<std::pair<std::string, std::string>, int32_t> wins;
  std::map<std::pair<std::string, std::string>, int> copies;
  for (const ResultRecord& r : records.Value()) {
    wins[{r.Nick, r.Game}] = r.Wins;
    ++copies[{r.Nick, r.Game}];
  }

  const int perProcess = kChanges / 2;
  int sharedWins = 0;
  size_t ownRecords = 0;
  for (int process = 0; process < kProcesses; ++process) {
    for (int index = 0; index < perProcess; ++index) {
      EXPECT_EQ(nicks[LoadInstance::Nick(process, index)], 1) << LoadInstance::Nick(process, index);
      if (index % LoadInstance::kSharedEvery == 0) {
        ++sharedWins;
        continue;
      }
      const std::pair<std::string, std::string> pair{LoadInstance::Nick(process, index),
                                                     LoadInstance::Game(process)};
      ++ownRecords;
      EXPECT_EQ(copies[pair], 1) << pair.first;
      EXPECT_EQ(wins[pair], 1) << pair.first;
    }
  }
  EXPECT_EQ(nicks.size(), static_cast<size_t>(kProcesses * perProcess));
  const std::pair<std::string, std::string> shared{std::string(LoadInstance::kSharedNick),
                                                   std::string(LoadInstance::kSharedGame)};
  EXPECT_EQ(copies[shared], 1);
  EXPECT_EQ(wins[shared], sharedWins);
  EXPECT_EQ(records.Value().size(), ownRecords + 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "vusers.ctr-journal"));
  EXPECT_FALSE(std::filesystem::exists(dir / "vgames.ctr-journal"));

  const int changes = kProcesses * kChanges;
  std::cout << kProcesses << " instances x " << kChanges << " changes: " << changes << " in "
            << seconds << " s, " << changes / seconds << " changes per second, " << cpuSeconds
            << " s of CPU (user and system), " << failedAttempts
            << " failed attempts to take a lock, the longest wait "
            << static_cast<double>(longestWait) / 1000.0 << " ms\n";
}

}  // namespace
}  // namespace zunta

#endif
