#include "core/app/data_locations.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "bound_by_rights.h"
#include "core/app/pini_file.h"
#include "core/files/folder_path.h"
#include "core/players/player_registry.h"
#include "core/players/result_store.h"
#include "temp_dir.h"

namespace zunta {
namespace {

namespace fs = std::filesystem;
using testing::Findings;
using testing::HandOver;
using testing::ReadFileBytes;
using testing::RunBoundByRights;
using testing::TempDir;
using testing::WriteFileBytes;

// A program folder with a game in it, and a home for its user, all owned by the user that the
// checks run as; the program folder is then made read-only or left writable.
class DataLocationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(Program() / "Data" / "001-a");
    WriteFileBytes(Program() / "Data" / "001-a" / "index.vlk", "game");
    fs::create_directories(Home());
    for (const auto& entry : fs::recursive_directory_iterator(dir_.Path())) HandOver(entry.path());
    HandOver(dir_.Path());
  }
  void TearDown() override {
    // Rights back, so that the temporary folder can go.
    fs::permissions(Program(), fs::perms::owner_all);
    if (fs::exists(Home())) fs::permissions(Home(), fs::perms::owner_all);
  }

  fs::path Program() const { return dir_ / "program"; }
  fs::path Home() const { return dir_ / "home"; }
  std::string ProgramFolder() const { return Program().string() + kFolderSeparator; }
  void MakeReadOnly(const fs::path& folder) const {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
  }

  // Runs the check as a user whom the rights bind and fails the test on its findings.
  static void AsBoundUser(const std::function<void(Findings&)>& check) {
#if defined(_WIN32)
    // No rights are taken away where this runs on Windows: the check runs here.
    Findings here;
    check(here);
    EXPECT_EQ(here.Text(), "");
    return;
#endif
    std::string findings;
    ASSERT_TRUE(RunBoundByRights(check, findings)) << "no user whom file rights bind";
    EXPECT_EQ(findings, "");
  }

  TempDir dir_;
};

// A program folder that its user may write keeps everything, as the build folder does; nothing
// is made in the user's folders.
TEST_F(DataLocationsTest, AWritableProgramFolderKeepsEverything) {
  const std::string program = ProgramFolder();
  const XdgEnvironment environment{(dir_ / "xdg").string(), "", Home().string()};
  AsBoundUser([&](Findings& f) {
    const DataLocations l = ChooseDataLocations(program, environment);
    f.Check(l.AppFolder == program, "AppFolder " + l.AppFolder);
    f.Check(l.DataFolder == program + "Data" + kFolderSeparator, "DataFolder " + l.DataFolder);
    f.Check(l.WritableFolder == program, "WritableFolder " + l.WritableFolder);
    f.Check(l.UserDataFolder.empty(), "UserDataFolder " + l.UserDataFolder);
    f.Check(l.NewGamesFolder() == program + "Data" + kFolderSeparator,
            "NewGamesFolder " + l.NewGamesFolder());
    f.Check(l.SettingsFile() == program + "ZUNTA.ini", "SettingsFile " + l.SettingsFile());
    f.Check(l.PlayersFile() == program + "vusers.ctr", "PlayersFile " + l.PlayersFile());
    f.Check(l.ResultsFile() == program + "vgames.ctr", "ResultsFile " + l.ResultsFile());
    f.Check(l.Error == 0 && DataLocationsProblem(l).empty(), "an error reported");
  });
  EXPECT_FALSE(fs::exists(dir_ / "xdg"));
}

// A read-only program folder (an installed program) sends the settings and stores to the user's
// folder, made on first use with its parents; the games are still read from the program folder.
TEST_F(DataLocationsTest, AReadOnlyProgramFolderUsesTheUsersFolder) {
#if defined(_WIN32)
  GTEST_SKIP() << "a program folder closed to writing by POSIX rights; Windows keeps access lists, "
                  "and the user's folder there is the known folder of roaming application data";
#endif
  struct Case {
    const char* name;
    XdgEnvironment environment;
    std::string expected;  // the user's folder below the test folder
  };
  const std::string base = dir_.Path().string();
  const std::vector<Case> cases = {
      {"XDG_DATA_HOME", {base + "/xdg/data", "", Home().string()}, "/xdg/data/zunta/"},
      {"XDG_DATA_HOME with a slash", {base + "/xdg/", "", ""}, "/xdg/zunta/"},
      {"HOME only", {"", "", Home().string()}, "/home/.local/share/zunta/"},
      {"a relative XDG_DATA_HOME", {"xdg", "", Home().string()}, "/home/.local/share/zunta/"},
  };
  MakeReadOnly(Program());
  const std::string program = ProgramFolder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string user = base + c.expected;
    AsBoundUser([&](Findings& f) {
      const DataLocations l = ChooseDataLocations(program, c.environment);
      f.Check(l.DataFolder == program + "Data" + kFolderSeparator, "DataFolder " + l.DataFolder);
      f.Check(l.WritableFolder == user, "WritableFolder " + l.WritableFolder);
      f.Check(l.UserDataFolder == user + "Data" + kFolderSeparator,
              "UserDataFolder " + l.UserDataFolder);
      f.Check(l.NewGamesFolder() == user + "Data" + kFolderSeparator,
              "NewGamesFolder " + l.NewGamesFolder());
      f.Check(l.SettingsFile() == user + "ZUNTA.ini", "SettingsFile " + l.SettingsFile());
      f.Check(l.Error == 0, "Error " + std::to_string(l.Error));
      f.Check(fs::is_directory(user), "the user's folder was not made");
      f.Check(!fs::exists(user + "Data"), "the user's Data folder was made before it is needed");
    });
  }
}

// Under a read-only program folder, what the program writes lands in the user's folder, survives
// a second start, and the program folder stays as it was.
TEST_F(DataLocationsTest, SettingsAndStoresLiveInTheUsersFolder) {
#if defined(_WIN32)
  GTEST_SKIP() << "a program folder closed to writing by POSIX rights; Windows keeps access lists, "
                  "and the user's folder there is the known folder of roaming application data";
#endif
  MakeReadOnly(Program());
  const std::string program = ProgramFolder();
  const XdgEnvironment environment{(dir_ / "xdg").string(), "", ""};
  AsBoundUser([&](Findings& f) {
    const DataLocations first = ChooseDataLocations(program, environment);
    PIniFile ini(first.SettingsFile());
    f.Check(ini.WriteLong("Main", "Left", 1234), "settings not written");
    LRNUsers users;
    users.SetPath(first.PlayersFile());
    f.Check(users.Init().Ok(), "players file not made");
    LRNSesss results;
    results.SetPath(first.ResultsFile());
    f.Check(results.Init().Ok(), "results file not made");

    const DataLocations second = ChooseDataLocations(program, environment);
    f.Check(second.WritableFolder == first.WritableFolder, "the second start looks elsewhere");
    f.Check(PIniFile(second.SettingsFile()).ReadLong("Main", "Left", 0) == 1234,
            "the second start lost the settings");
  });
  const fs::path user = dir_ / "xdg" / "zunta";
  EXPECT_TRUE(fs::exists(user / "ZUNTA.ini"));
  EXPECT_TRUE(fs::exists(user / "vusers.ctr"));
  EXPECT_TRUE(fs::exists(user / "vgames.ctr"));
  std::vector<std::string> programFiles;
  for (const auto& entry : fs::recursive_directory_iterator(Program())) {
    programFiles.push_back(fs::relative(entry.path(), Program()).string());
  }
  EXPECT_EQ(programFiles, (std::vector<std::string>{"Data", "Data/001-a", "Data/001-a/index.vlk"}));
}

// When no folder can keep anything, the locations say so, with a message for the user, and
// nothing already there is touched.
TEST_F(DataLocationsTest, NowhereToKeepAnything) {
#if defined(_WIN32)
  GTEST_SKIP() << "a program folder closed to writing by POSIX rights; Windows keeps access lists, "
                  "and the user's folder there is the known folder of roaming application data";
#endif
  MakeReadOnly(Program());
  const fs::path file = dir_ / "plain-file";
  const fs::path closed = dir_ / "closed";
  const fs::path closedHome = dir_ / "closed-home";
  WriteFileBytes(file, "kept");
  fs::create_directories(closed);
  fs::create_directories(closedHome / "zunta");
  for (const fs::path& path : {file, closed, closedHome, closedHome / "zunta"}) HandOver(path);
  MakeReadOnly(closed);
  MakeReadOnly(closedHome / "zunta");
  struct Case {
    const char* name;
    XdgEnvironment environment;
    bool namesFolder;  // the message names the user's folder
  };
  const std::vector<Case> cases = {
      {"no home at all", {"", "", ""}, false},
      {"a data folder that is a file", {file.string(), "", ""}, true},
      {"a data folder without rights", {closed.string(), "", ""}, true},
      {"a user folder without rights", {closedHome.string(), "", ""}, true},
  };
  const std::string program = ProgramFolder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AsBoundUser([&](Findings& f) {
      const DataLocations l = ChooseDataLocations(program, c.environment);
      f.Check(l.Error != 0, "no error");
      f.Check(l.DataFolder == program + "Data" + kFolderSeparator, "DataFolder " + l.DataFolder);
      const std::string message = DataLocationsProblem(l);
      f.Check(message.find("не будут сохранены") != std::string::npos, "message: " + message);
      f.Check((message.find(l.WritableFolder) != std::string::npos) == c.namesFolder,
              "message and folder: " + message);
    });
  }
  EXPECT_EQ(ReadFileBytes(file), "kept");
  fs::permissions(closed, fs::perms::owner_all);
  fs::permissions(closedHome / "zunta", fs::perms::owner_all);
  EXPECT_TRUE(fs::is_empty(closed));
  EXPECT_TRUE(fs::is_empty(closedHome / "zunta"));
}

}  // namespace
}  // namespace zunta
