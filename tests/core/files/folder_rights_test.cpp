#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "child_process.h"
#include "core/files/platform_file_system.h"
#include "core/players/player_registry.h"
#include "core/players/result_store.h"
#include "temp_dir.h"

namespace zunta {
namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

// Sets the process's umask for the life of the object.
class Umask {
 public:
  explicit Umask(mode_t mask) : before_(umask(mask)) {}
  ~Umask() { umask(before_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t before_;
};

// A file the file layer makes (a store, its journal, the temporary name a store or the settings
// file is made under) may be written by whoever may write its folder: the group's and everyone's
// write right of the folder reach the file, whatever the creator's umask; a sticky folder shares
// with the group only; a folder no one else may write keeps the umask's rights.
TEST(FolderRights, AFileMadeInAFolderSharesTheFoldersWriteRights) {
  const Umask strict(077);
  const struct {
    mode_t folder;
    mode_t file;
  } cases[] = {
      {0700, 0600}, {0755, 0600}, {0775, 0660}, {02775, 0660}, {0777, 0666}, {01777, 0660},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.folder));
    testing::TempDir dir;
    const fs::path folder = dir / "class";
    fs::create_directory(folder);
    ASSERT_EQ(chmod(folder.c_str(), c.folder), 0);
    const fs::path made = folder / "made.ctr";
    OpenResult opened = PlatformFileSystem().CreateNew(made.string());
    ASSERT_NE(opened.file, nullptr);
    ASSERT_EQ(opened.file->Close(), 0);
    EXPECT_EQ(ModeOf(made), c.file);
    // A store made there, under its temporary name and then linked into place, shares so too.
    LRNSesss results;
    results.SetPath((folder / "vgames.ctr").string());
    ASSERT_TRUE(results.Init().Ok());
    EXPECT_EQ(ModeOf(folder / "vgames.ctr"), c.file);
  }
}

// Two pupils logged in as two users of one class group, in a set-group-ID folder of that group
// (chmod 2775): the one who starts first makes the players and results files, and the other can
// add a pseudonym and store a win in them, under the default umask that leaves new files writable
// by their owner alone. Both users are numbers the test gives its children, so nothing is added to
// the machine's accounts.
TEST(FolderRights, TwoUsersOfOneGroupShareTheStoresOfAClassFolder) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "needs root to act as two users of one group; run the tests as root to check "
                    "that a class folder's stores are shared";
  }
  constexpr gid_t kClass = 61000;
  testing::TempDir dir;
  const fs::path folder = dir / "class";
  fs::create_directory(folder);
  ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
  ASSERT_EQ(chown(folder.c_str(), 0, kClass), 0);
  ASSERT_EQ(chmod(folder.c_str(), 02775), 0);
  const auto asPupil = [&](uid_t user, const std::function<std::string()>& work) {
    return testing::RunInChild([&] {
      const gid_t groups[] = {kClass};
      if (setgroups(1, groups) != 0 || setgid(user) != 0 || setuid(user) != 0) _exit(3);
      umask(022);
      return work();
    });
  };
  const std::string players = (folder / "vusers.ctr").string();
  const std::string results = (folder / "vgames.ctr").string();
  const testing::ChildOutcome first = asPupil(61001, [&] {
    LRNUsers users;
    users.SetPath(players);
    LRNSesss store;
    store.SetPath(results);
    bool isBest = false;
    if (!users.Init().Ok() || !users.UserAdd("Кира").Ok() || !store.Init().Ok() ||
        !store.GameAdd("Кира", "{G}", Currency::FromWhole(500), 3, isBest).Ok()) {
      return std::string("the first pupil could not make the files");
    }
    return std::string();
  });
  ASSERT_TRUE(first.exited && first.status == 0) << first.status;
  EXPECT_EQ(first.bytes, "");
  const testing::ChildOutcome second = asPupil(61002, [&] {
    LRNUsers users;
    users.SetPath(players);
    LRNSesss store;
    store.SetPath(results);
    bool isBest = false;
    std::string findings;
    if (const auto added = users.UserAdd("Мила"); !added.Ok() || !added.Value()) {
      findings += "no pseudonym added; ";
    }
    if (!store.GameAdd("Мила", "{G}", Currency::FromWhole(400), 3, isBest).Ok()) {
      findings += "no win stored";
    }
    return findings;
  });
  ASSERT_TRUE(second.exited && second.status == 0) << second.status;
  EXPECT_EQ(second.bytes, "");
  for (const std::string& file : {players, results}) {
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_gid, kClass) << file;
    EXPECT_EQ(status.st_mode & 0777, 0664u) << file;
  }
  LRNSesss reader;
  reader.SetPath(results);
  const auto records = reader.RecordsGet();
  ASSERT_TRUE(records.Ok());
  EXPECT_EQ(records.Value().size(), 2u);
}

}  // namespace
}  // namespace zunta
