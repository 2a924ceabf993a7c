#if !defined(_WIN32)
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "child_process.h"
#include "core/files/platform_file_system.h"
#include "core/players/player_registry.h"
#include "core/players/result_store.h"
#include "core/store/store_io.h"
#include "forwarding_file_system.h"
#include "locking_child.h"
#include "temp_dir.h"

namespace zunta {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The attempt limit of the stores here: a held lock takes kLimit + 1 attempts, anything else
// must end with the first.
constexpr int64_t kLimit = 3;

// True when `source` names the failure `error`: its number, followed by the system's words for it.
[[maybe_unused]] bool SourceNames(const std::string& source, int error) {
  return source == FailureSource(error);
}

// A file that does nothing, for opens that succeed.
class IdleFile final : public StoreFile {
 public:
  int Size(uint64_t& size) override {
    size = 0;
    return 0;
  }
  int ReadAt(uint64_t, char*, size_t, size_t& done) override {
    done = 0;
    return 0;
  }
  int WriteAt(uint64_t, std::string_view) override { return 0; }
  int Truncate(uint64_t) override { return 0; }
  int Flush() override { return 0; }
  int CopyRights(const FileFacts&) override { return 0; }
  int Close() override { return 0; }
};

// Its opens fail with `error` `failures` times, then succeed; nothing else is called.
class ScriptedFileSystem final : public testing::ForwardingFileSystem {
 public:
  ScriptedFileSystem(int error, int64_t failures) : error_(error), failures_(failures) {}

  OpenResult Open(const std::string&, OpenMode) override {
    ++opens_;
    if (opens_ <= failures_) return {nullptr, error_};
    return {std::make_unique<IdleFile>(), 0};
  }

  int64_t Opens() const { return opens_; }

 private:
  const int error_;
  const int64_t failures_;
  int64_t opens_ = 0;
};

// Only a held lock is worth another attempt: every other failure of an open comes back on each
// try, and ends the retrying open at once, however high its limit.
TEST(OpenWithRetries, RetriesOnlyALockHeldElsewhere) {
  constexpr int64_t kNever = 1'000'000'000;
  const struct {
    const char* name;
    int error;
    int64_t failures;
    int64_t attempts;  // the opens that the retrying open makes
    bool opens;
  } cases[] = {
      {"missing file", ENOENT, kNever, 1, false},
      {"missing folder", ENOTDIR, kNever, 1, false},
      {"a folder", EISDIR, kNever, 1, false},
      {"not a regular file", EINVAL, kNever, 1, false},
      {"access denied", EACCES, kNever, 1, false},
      {"operation not permitted", EPERM, kNever, 1, false},
      {"read-only file system", EROFS, kNever, 1, false},
      {"name too long", ENAMETOOLONG, kNever, 1, false},
      {"symbolic link loop", ELOOP, kNever, 1, false},
      {"no locks on the server", ENOLCK, kNever, 1, false},
      {"input/output error", EIO, kNever, 1, false},
      {"lock held for good", EAGAIN, kNever, kLimit + 1, false},
      {"lock released for the last permitted attempt", EAGAIN, kLimit, kLimit + 1, true},
      {"lock released after one attempt", EAGAIN, 1, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedFileSystem files(c.error, c.failures);
    int64_t messages = 0;
    LockWait wait;
    wait.processMessages = [&] { ++messages; };
    const OpenResult opened =
        store_io::OpenWithRetries(files, "vgames.ctr", OpenMode::kWriteExclusive, kLimit, wait);
    EXPECT_EQ(files.Opens(), c.attempts);
    EXPECT_EQ(messages, c.attempts);  // the messages are processed before every attempt
    EXPECT_EQ(opened.file != nullptr, c.opens);
    if (!c.opens) {
      EXPECT_EQ(opened.error, c.error);
    }
  }
}

// A clock that moves only when the retrying open pauses, by the pause it takes: the waits below
// last the same number of attempts on any machine, however busy.
struct SteppedClock {
  Clock::time_point now{};
  LockWait Wait(std::function<void(bool)> waiting) {
    LockWait wait;
    wait.now = [this] { return now; };
    wait.pause = [this](std::chrono::microseconds pause) { now += pause; };
    wait.waiting = std::move(waiting);
    return wait;
  }
};

// A lock held elsewhere is waited for at most the wait's limit (30 s unless set), however high
// the attempt limit; the wait is announced once it has lasted a second, and its end is announced
// too, whether the lock was let go or the wait gave up. A lock let go within the second is never
// announced.
TEST(OpenWithRetries, WaitsBoundedAndSaysSo) {
  constexpr int64_t kManyAttempts = 20000000;
  const struct {
    const char* name;
    int64_t failures;  // attempts that meet the lock before it is let go
    bool opens;
    bool announced;
  } cases[] = {
      {"held for good", kManyAttempts * 2, false, true},
      {"let go after a few seconds", 1000, true, true},
      {"let go within the second", 100, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedFileSystem files(EAGAIN, c.failures);
    SteppedClock clock;
    std::vector<std::pair<bool, Clock::duration>> notices;
    const LockWait wait = clock.Wait(
        [&](bool waiting) { notices.emplace_back(waiting, clock.now - Clock::time_point{}); });
    const OpenResult opened = store_io::OpenWithRetries(
        files, "vgames.ctr", OpenMode::kWriteExclusive, kManyAttempts, wait);
    EXPECT_EQ(opened.file != nullptr, c.opens);
    const Clock::duration waited = clock.now - Clock::time_point{};
    if (!c.opens) {
      EXPECT_EQ(opened.error, EAGAIN);
      // Given up at the first attempt after 30 s of waiting, long before the attempt limit.
      EXPECT_GE(waited, std::chrono::seconds(30));
      EXPECT_LT(waited, std::chrono::seconds(30) + std::chrono::milliseconds(5));
      EXPECT_LT(files.Opens(), kManyAttempts);
    }
    if (!c.announced) {
      EXPECT_TRUE(notices.empty());
      EXPECT_LT(waited, std::chrono::seconds(1));
      continue;
    }
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_TRUE(notices[0].first);
    EXPECT_GE(notices[0].second, std::chrono::seconds(1));
    EXPECT_LT(notices[0].second, std::chrono::seconds(1) + std::chrono::milliseconds(5));
    EXPECT_FALSE(notices[1].first);
    EXPECT_EQ(notices[1].second, waited);
  }
}

// The limit is the wait's own: a tool asked to wait 2 s gives up after 2 s; an attempt limit
// reached earlier still ends it first.
TEST(OpenWithRetries, TheEarlierOfTheTwoLimitsEndsTheWait) {
  for (const int64_t attemptLimit : {int64_t{20000000}, int64_t{10}}) {
    SCOPED_TRACE(attemptLimit);
    ScriptedFileSystem files(EAGAIN, 1 << 30);
    SteppedClock clock;
    LockWait wait = clock.Wait({});
    wait.limit = std::chrono::seconds(2);
    const OpenResult opened =
        store_io::OpenWithRetries(files, "vgames.ctr", OpenMode::kReadShared, attemptLimit, wait);
    EXPECT_EQ(opened.file, nullptr);
    const Clock::duration waited = clock.now - Clock::time_point{};
    if (attemptLimit == 10) {
      EXPECT_EQ(files.Opens(), 11);
      EXPECT_LT(waited, std::chrono::seconds(2));
    } else {
      EXPECT_GE(waited, std::chrono::seconds(2));
      EXPECT_LT(waited, std::chrono::seconds(2) + std::chrono::milliseconds(5));
    }
  }
}

// A deadline shared by several calls ends every wait at that moment, however long its own limit,
// and a call that begins after it tries once.
TEST(OpenWithRetries, ADeadlineEndsTheWaitsOfSeveralCalls) {
  SteppedClock clock;
  LockWait wait = clock.Wait({});
  wait.deadline = Clock::time_point{} + std::chrono::seconds(2);
  ScriptedFileSystem first(EAGAIN, 1 << 30);
  EXPECT_EQ(
      store_io::OpenWithRetries(first, "vgames.ctr", OpenMode::kReadShared, 20000000, wait).file,
      nullptr);
  const Clock::duration waited = clock.now - Clock::time_point{};
  EXPECT_GE(waited, std::chrono::seconds(2));
  EXPECT_LT(waited, std::chrono::seconds(2) + std::chrono::milliseconds(5));
  ScriptedFileSystem second(EAGAIN, 1 << 30);
  EXPECT_EQ(
      store_io::OpenWithRetries(second, "vgames.ctr", OpenMode::kReadShared, 20000000, wait).file,
      nullptr);
  EXPECT_EQ(second.Opens(), 1);
  ScriptedFileSystem free(EAGAIN, 0);
  EXPECT_NE(
      store_io::OpenWithRetries(free, "vgames.ctr", OpenMode::kReadShared, 20000000, wait).file,
      nullptr);
}

// The stores wait so too: another process that holds the file for good makes a change give up
// with error 8 (the held lock as source) once the wait is over, and the file is as it was; the
// window learns of the wait and of its end.
TEST(OpenWithRetries, AStoreGivesUpOnAFileHeldForGood) {
  testing::TempDir dir;
  const fs::path results = dir / "vgames.ctr";
  LRNSesss store;
  store.SetPath(results.string());
  ASSERT_TRUE(store.Init().Ok());
  const std::string before = testing::ReadFileBytes(results);
  testing::LockingChild child(results, F_RDLCK);
  ASSERT_TRUE(child.Locked());
  SteppedClock clock;
  std::vector<bool> notices;
  store.SetLockWait(clock.Wait([&](bool waiting) { notices.push_back(waiting); }));
  bool isBest = false;
  const auto added = store.GameAdd("Кира", "{G}", Currency::FromWhole(500), 3, isBest);
  ASSERT_FALSE(added.Ok());
  EXPECT_EQ(added.Error().number, 8);
  EXPECT_TRUE(SourceNames(added.Error().source, EAGAIN)) << added.Error().source;
  EXPECT_EQ(notices, (std::vector<bool>{true, false}));
  EXPECT_GE(clock.now - Clock::time_point{}, std::chrono::seconds(30));
  EXPECT_EQ(testing::ReadFileBytes(results), before);
}
#if !defined(_WIN32)

// Whom file rights bind when the tests run as root.
constexpr uid_t kNobody = 65534;

// How a case's child process is held before it calls the store.
enum class Confinement {
  kNone,
  kUnprivileged,    // as a user whom file rights bind
  kReadOnlyFolder,  // with the test folder on a read-only mount
};

bool WriteText(const char* file, const std::string& text) {
  const int fd = open(file, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return written;
}

// Makes `folder` read-only for this process: in a mount namespace of its own (for an ordinary
// user inside a user namespace) it is bound onto itself and the binding remounted read-only,
// keeping the flags of the mount below, which a user namespace may not drop.
bool MountReadOnly(const fs::path& folder) {
  if (geteuid() == 0) {
    if (unshare(CLONE_NEWNS) != 0) return false;
  } else {
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    if (!WriteText("/proc/self/setgroups", "deny") ||
        !WriteText("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
        !WriteText("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1")) {
      return false;
    }
  }
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
  struct statvfs below {};
  if (statvfs(folder.c_str(), &below) != 0) return false;
  unsigned long flags = MS_REMOUNT | MS_BIND | MS_RDONLY;
  const struct {
    unsigned long stat;
    unsigned long mount;
  } kept[] = {{ST_NOSUID, MS_NOSUID},   {ST_NODEV, MS_NODEV},           {ST_NOEXEC, MS_NOEXEC},
              {ST_NOATIME, MS_NOATIME}, {ST_NODIRATIME, MS_NODIRATIME}, {ST_RELATIME, MS_RELATIME}};
  for (const auto& flag : kept) {
    if (below.f_flag & flag.stat) flags |= flag.mount;
  }
  return mount(nullptr, folder.c_str(), nullptr, flags, nullptr) == 0;
}

bool Confine(Confinement confinement, const fs::path& folder) {
  switch (confinement) {
    case Confinement::kNone:
      return true;
    case Confinement::kUnprivileged:
      // Root reads and writes whatever the rights say; an ordinary user is bound already.
      if (geteuid() != 0) return true;
      return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
    case Confinement::kReadOnlyFolder:
      return MountReadOnly(folder);
  }
  return false;
}

// What a store member made of its file, found in a child process.
struct Outcome {
  bool confined = false;
  bool failed = false;  // the member raised a StoreError
  int32_t number = 0;
  char source[64] = {};
  int64_t attempts = 0;
  int64_t microseconds = 0;
};

// A store member on the file at `path`, counting its attempts to open through `processMessages`.
struct Member {
  const char* name;
  bool changes;
  std::function<std::optional<StoreError>(const std::string& path,
                                          const std::function<void()>& processMessages)>
      run;
};

template <typename T>
std::optional<StoreError> ErrorOf(const StoreResult<T>& result) {
  if (result.Ok()) return std::nullopt;
  return result.Error();
}

std::vector<Member> Members() {
  const auto users = [](const std::string& path, const std::function<void()>& processMessages) {
    auto store = std::make_unique<LRNUsers>(NewPlatformFileSystem(), kLimit);
    store->SetPath(path);
    store->SetMessageProcessing(processMessages);
    return store;
  };
  const auto results = [](const std::string& path, const std::function<void()>& processMessages) {
    auto store = std::make_unique<LRNSesss>(NewPlatformFileSystem(), kLimit);
    store->SetPath(path);
    store->SetMessageProcessing(processMessages);
    return store;
  };
  return {
      {"LRNUsers::Init", false,
       [=](const std::string& path, const std::function<void()>& messages) {
         return ErrorOf(users(path, messages)->Init());
       }},
      {"LRNUsers::UsersGet", false,
       [=](const std::string& path, const std::function<void()>& messages) {
         return ErrorOf(users(path, messages)->UsersGet());
       }},
      {"LRNUsers::UserAdd", true,
       [=](const std::string& path, const std::function<void()>& messages) {
         return ErrorOf(users(path, messages)->UserAdd("Кира"));
       }},
      {"LRNSesss::Init", false,
       [=](const std::string& path, const std::function<void()>& messages) {
         return ErrorOf(results(path, messages)->Init());
       }},
      {"LRNSesss::RecordsGet", false,
       [=](const std::string& path, const std::function<void()>& messages) {
         return ErrorOf(results(path, messages)->RecordsGet());
       }},
      {"LRNSesss::GameAdd", true,
       [=](const std::string& path, const std::function<void()>& messages) {
         bool isBest = false;
         return ErrorOf(
             results(path, messages)->GameAdd("Кира", "{G}", Currency::FromWhole(500), 3, isBest));
       }},
  };
}

// Runs `member` on `path` in a child process confined as asked.
Outcome RunConfined(const Member& member, const std::string& path, Confinement confinement,
                    const fs::path& folder) {
  const testing::ChildOutcome child = testing::RunInChild([&] {
    Outcome found;
    found.confined = Confine(confinement, folder);
    if (found.confined) {
      const auto began = Clock::now();
      const std::optional<StoreError> error = member.run(path, [&] { ++found.attempts; });
      found.microseconds =
          std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - began).count();
      if (error) {
        found.failed = true;
        found.number = error->number;
        std::strncpy(found.source, error->source.c_str(), sizeof found.source - 1);
      }
    }
    return std::string(reinterpret_cast<const char*>(&found), sizeof found);
  });
  Outcome outcome;
  if (child.status == 0 && child.bytes.size() == sizeof outcome) {
    std::memcpy(&outcome, child.bytes.data(), sizeof outcome);
  }
  return outcome;
}

// The names in a folder with the kind of each, to show that nothing was made or replaced.
std::set<std::pair<std::string, int>> Entries(const fs::path& folder) {
  std::set<std::pair<std::string, int>> entries;
  for (const auto& entry : fs::directory_iterator(folder)) {
    entries.insert(
        {entry.path().filename().string(), static_cast<int>(entry.symlink_status().type())});
  }
  return entries;
}

// What lies where a store file should be, and what every member of both stores makes of it.
struct Obstacle {
  const char* name;
  // Puts the obstacle beside `file` in its folder, and answers the path the stores get.
  std::function<std::string(const fs::path& file)> make;
  Confinement confinement;
  int error;         // the failure that the open meets
  bool readsWork;    // members that only read succeed
  int64_t attempts;  // the attempts that a failing member makes
};

// A store file that cannot be had ends the member at once with error 8 and the reason in its
// source: a folder, a named pipe or a link loop at its name, a name too long, a missing folder, a
// file without rights, a read-only file system (which still lets members read). Only a file locked
// by another instance is tried again, up to the limit. Nothing is created or replaced beside it.
// The time each member took is printed, not judged.
#endif

TEST(StoreOpenErrors, WhatCanNeverBeOpenedEndsAtOnce) {
#if defined(_WIN32)
  GTEST_SKIP() << "each case runs in a forked child, confined by a mount namespace or a user "
                  "without rights: Windows has none of these";
#else
  const auto storeFile = [](const fs::path& file) {
    LRNUsers users;
    users.SetPath(file.string());
    LRNSesss results;
    results.SetPath(file.string());
    // Both stores' files start with the same magic; the members of each read their own layout.
    const bool made = file.filename() == "vusers.ctr" ? users.Init().Ok() : results.Init().Ok();
    EXPECT_TRUE(made) << file;
  };
  std::unique_ptr<testing::LockingChild> locker;
  const Obstacle obstacles[] = {
      {"a folder",
       [](const fs::path& file) {
         fs::create_directory(file);
         return file.string();
       },
       Confinement::kNone, EISDIR, false, 1},
      {"a named pipe",
       [](const fs::path& file) {
         EXPECT_EQ(mkfifo(file.c_str(), 0666), 0);
         return file.string();
       },
       Confinement::kNone, EINVAL, false, 1},
      {"a link to itself",
       [](const fs::path& file) {
         fs::create_symlink(file.filename(), file);
         return file.string();
       },
       Confinement::kNone, ELOOP, false, 1},
      {"a name too long",
       [](const fs::path& file) { return file.string() + std::string(300, 'x'); },
       Confinement::kNone, ENAMETOOLONG, false, 1},
      {"a missing folder",
       [](const fs::path& file) {
         return (file.parent_path() / "missing" / file.filename()).string();
       },
       Confinement::kNone, ENOENT, false, 1},
      {"a file without rights",
       [&](const fs::path& file) {
         storeFile(file);
         fs::permissions(file, fs::perms::none);
         return file.string();
       },
       Confinement::kUnprivileged, EACCES, false, 1},
      {"a read-only file system",
       [&](const fs::path& file) {
         storeFile(file);
         return file.string();
       },
       Confinement::kReadOnlyFolder, EROFS, true, 1},
      {"a file locked by another instance",
       [&](const fs::path& file) {
         storeFile(file);
         locker = std::make_unique<testing::LockingChild>(file, F_WRLCK);
         EXPECT_TRUE(locker->Locked());
         return file.string();
       },
       Confinement::kNone, EAGAIN, false, kLimit + 1},
  };
  for (const Obstacle& obstacle : obstacles) {
    int64_t slowest = 0;
    bool confined = true;
    for (const Member& member : Members()) {
      SCOPED_TRACE(std::string(obstacle.name) + ", " + member.name);
      testing::TempDir dir;
      const bool players = std::string_view(member.name).starts_with("LRNUsers");
      const std::string path = obstacle.make(dir / (players ? "vusers.ctr" : "vgames.ctr"));
      const auto before = Entries(dir.Path());
      const Outcome outcome = RunConfined(member, path, obstacle.confinement, dir.Path());
      locker.reset();
      if (!outcome.confined) {
        confined = false;
        continue;
      }
      slowest = std::max(slowest, outcome.microseconds);
      EXPECT_EQ(Entries(dir.Path()), before);
      if (obstacle.readsWork && !member.changes) {
        EXPECT_FALSE(outcome.failed) << outcome.number << " " << outcome.source;
        continue;
      }
      EXPECT_TRUE(outcome.failed);
      if (!outcome.failed) continue;
      EXPECT_EQ(outcome.number, StoreError::kCannotOpen);
      EXPECT_TRUE(SourceNames(outcome.source, obstacle.error)) << outcome.source;
      EXPECT_EQ(outcome.attempts, obstacle.attempts);
    }
    if (!confined) {
      // A container may refuse mount namespaces; the rule itself is checked above with a fake.
      std::cout << obstacle.name
                << ": not tried, this system gives no process a mount of its own\n";
      EXPECT_EQ(obstacle.confinement, Confinement::kReadOnlyFolder) << obstacle.name;
      continue;
    }
    std::cout << obstacle.name << ": the slowest member took " << slowest << " us\n";
  }
#endif
}

}  // namespace
}  // namespace zunta
