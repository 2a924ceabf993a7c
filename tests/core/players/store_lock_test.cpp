#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>

#include "core/players/player_registry.h"
#include "core/players/result_store.h"
#include "locking_child.h"
#include "store_bytes.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using testing::LockingChild;

class StoreLockTest : public ::testing::Test {
 protected:
  StoreLockTest() {
    testing::WriteFileBytes(players, testing::Header() + testing::TextArray({testing::kZunta}));
    testing::WriteFileBytes(results,
                            testing::Header() + testing::ValueArray({testing::EmptyValue()}));
  }

  testing::TempDir dir;
  std::filesystem::path players = dir / "vusers.ctr";
  std::filesystem::path results = dir / "vgames.ctr";
};

// A reader waits, processing messages on every attempt, while another process writes, and
// succeeds once it lets go; a writer waits likewise while another process reads. Init waits too:
// one attempt would fail whenever another instance happens to be writing.
TEST_F(StoreLockTest, WaitsForAnotherProcessAndSucceedsOnceReleased) {
  const struct {
    const char* name;
    short heldLock;
    bool (*run)(LRNUsers&);
  } cases[] = {
      {"read under a writer", F_WRLCK, [](LRNUsers& users) { return users.UsersGet().Ok(); }},
      {"change under a reader", F_RDLCK,
       [](LRNUsers& users) { return users.UserAdd("Кира").Ok(); }},
      {"Init under a writer", F_WRLCK, [](LRNUsers& users) { return users.Init().Ok(); }},
  };
  for (const auto& c : cases) {
    LockingChild child(players, c.heldLock);
    ASSERT_TRUE(child.Locked()) << c.name;
    LRNUsers users;
    users.SetPath(players.string());
    int attempts = 0;
    users.SetMessageProcessing([&] {
      if (++attempts == 500) child.Release();
    });
    EXPECT_TRUE(c.run(users)) << c.name;
    EXPECT_EQ(attempts, 500) << c.name;  // 499 attempts failed while the child held the file
  }
}

// Readers share: another reader does not hold up a read.
TEST_F(StoreLockTest, ReadersDoNotWaitForReaders) {
  LockingChild child(results, F_RDLCK);
  ASSERT_TRUE(child.Locked());
  LRNSesss store;
  store.SetPath(results.string());
  int attempts = 0;
  store.SetMessageProcessing([&] { ++attempts; });
  Currency best;
  std::string nick;
  EXPECT_TRUE(store.BestAbs("{G}", best, nick).Ok());
  EXPECT_EQ(attempts, 1);
}

// The attempt limit: more than L failed attempts give up with error 8, and a success on the last
// permitted attempt (number L + 1) still returns the file.
TEST_F(StoreLockTest, AttemptLimit) {
  constexpr int64_t kLimit = 50;
  const struct {
    const char* name;
    std::optional<int> releaseAt;  // the attempt before which the child lets go
    bool succeeds;
  } cases[] = {
      {"never released", std::nullopt, false},
      {"released for the last permitted attempt", kLimit + 1, true},
      {"released one attempt earlier", kLimit, true},
  };
  for (const auto& c : cases) {
    for (const bool resultsFile : {false, true}) {
      const std::string name = std::string(c.name) + (resultsFile ? ", results" : ", players");
      const std::string before = testing::ReadFileBytes(resultsFile ? results : players);
      LockingChild child(resultsFile ? results : players, F_WRLCK);
      ASSERT_TRUE(child.Locked()) << name;
      int attempts = 0;
      const auto count = [&] {
        if (++attempts == c.releaseAt) child.Release();
      };
      std::optional<StoreError> error;
      if (resultsFile) {
        LRNSesss store(NewPlatformFileSystem(), kLimit);
        store.SetPath(results.string());
        store.SetMessageProcessing(count);
        bool isBest = false;
        const auto added = store.GameAdd("Кира", "{G}", Currency::FromWhole(500), 3, isBest);
        if (!added.Ok()) error = added.Error();
      } else {
        LRNUsers store(NewPlatformFileSystem(), kLimit);
        store.SetPath(players.string());
        store.SetMessageProcessing(count);
        const auto added = store.UserAdd("Кира");
        if (!added.Ok()) error = added.Error();
      }
      EXPECT_EQ(attempts, c.releaseAt.value_or(kLimit + 1)) << name;
      EXPECT_EQ(!error.has_value(), c.succeeds) << name;
      if (error) {
        EXPECT_EQ(error->number, 8) << name;
        EXPECT_TRUE(error->source == FailureSource(EAGAIN) ||
                    error->source == FailureSource(EACCES))
            << name << ": " << error->source;
        EXPECT_EQ(testing::ReadFileBytes(resultsFile ? results : players), before) << name;
      } else {
        EXPECT_NE(testing::ReadFileBytes(resultsFile ? results : players), before) << name;
        child.Release();
        testing::WriteFileBytes(resultsFile ? results : players, before);
      }
    }
  }
}

// The same process holding the file through another open file description (on Windows another
// handle) excludes itself too, so two store objects in one program do not write over each other
// either.
TEST_F(StoreLockTest, AnotherOpenInTheSameProcessExcludes) {
#if defined(_WIN32)
  const HANDLE other = CreateFileW(players.c_str(), GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  OVERLAPPED whole{};
  ASSERT_TRUE(LockFileEx(other, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                         MAXDWORD, &whole));
  LRNUsers users(NewPlatformFileSystem(), 10);
  users.SetPath(players.string());
  int attempts = 0;
  users.SetMessageProcessing([&] {
    if (++attempts == 5) CloseHandle(other);
  });
  EXPECT_TRUE(users.UserAdd("Кира").Ok());
  EXPECT_EQ(attempts, 5);
#else
  const int fd = open(players.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  ASSERT_EQ(fcntl(fd, F_OFD_SETLK, &lock), 0);
  LRNUsers users(NewPlatformFileSystem(), 10);
  users.SetPath(players.string());
  int attempts = 0;
  users.SetMessageProcessing([&] {
    if (++attempts == 5) close(fd);
  });
  EXPECT_TRUE(users.UserAdd("Кира").Ok());
  EXPECT_EQ(attempts, 5);
#endif
}

}  // namespace
}  // namespace zunta
