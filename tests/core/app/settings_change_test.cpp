// The settings dialog's rules without a window: the folder text that OK stores and what the
// change asks of the main window's follow-up.
#include "core/app/settings_change.h"

#include <gtest/gtest.h>

#include <string>

#include "core/app/pini_file.h"
#include "core/app/saved_settings.h"
#include "core/files/folder_path.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

// Trimmed, given one trailing separator, upper-cased only where asked (Windows), the case and the
// inner blanks of the path kept otherwise.
TEST(SettingsChangeTest, FolderTextRule) {
  const std::string sep(1, kFolderSeparator);
  struct Case {
    const char* typed;
    bool upper;
    std::string folder;
  };
  const Case cases[] = {
      {"  /mnt/Share/zunta  ", false, "/mnt/Share/zunta" + sep},
      {"\t/mnt/Школа/Данные\t", false, "/mnt/Школа/Данные" + sep},
      {"/mnt/share/", false, "/mnt/share/"},
      {"/mnt/my share", false, "/mnt/my share" + sep},
      {"  \\\\server\\zunta\\  ", false, "\\\\server\\zunta\\"},
      {"  \\\\server\\zunta  ", true, "\\\\SERVER\\ZUNTA" + sep},
      {"z:\\школа\\данные\\", true, "Z:\\ШКОЛА\\ДАННЫЕ\\"},
      {"x:/ёлка/", true, "X:/ЁЛКА/"},
      {"", false, ""},
      {"   ", false, ""},
      {" \t ", true, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NetFolderFromText(c.typed, c.upper), c.folder) << "'" << c.typed << "'";
  }
#if !defined(_WIN32)
  EXPECT_FALSE(kUpperCaseNetFolder) << "a Linux path's letter case names a different folder";
#endif
}

DialogSettings Settings(int netSwitch, std::string folder) {
  DialogSettings settings;
  settings.SoundSwitches[kSwitchUseNetPath] = netSwitch;
  settings.NetFolder = std::move(folder);
  return settings;
}

// Only turning the network switch moves the stores: off sends them home, on sends them to the
// folder once it answers; on with no folder, or a new folder under a switch that stays on, moves
// nothing. Any value but 0 counts as on.
TEST(SettingsChangeTest, StoreMoveFollowsTheNetworkSwitch) {
  const std::string app = "/opt/zunta/";
  struct Case {
    const char* what;
    DialogSettings before;
    DialogSettings after;
    StoreMove move;
    std::string folder;
    bool folderChanged;
  };
  const Case cases[] = {
      {"nothing changed", Settings(0, "/net/"), Settings(0, "/net/"), StoreMove::Stay, "", false},
      {"turned off", Settings(1, "/net/"), Settings(0, "/net/"), StoreMove::ToLocalFolder, app,
       false},
      {"turned off, folder cleared", Settings(1, "/net/"), Settings(0, ""),
       StoreMove::ToLocalFolder, app, true},
      {"turned on", Settings(0, ""), Settings(1, "/mnt/zunta/"), StoreMove::ToNetFolder,
       "/mnt/zunta/", true},
      {"turned on, folder kept", Settings(0, "/net/"), Settings(1, "/net/"), StoreMove::ToNetFolder,
       "/net/", false},
      {"turned on with no folder", Settings(0, "/net/"), Settings(1, ""), StoreMove::Stay, "",
       true},
      {"stays on, new folder", Settings(1, "/net/"), Settings(1, "/other/"), StoreMove::Stay, "",
       true},
      {"greyed counts as on", Settings(2, "/net/"), Settings(1, "/net/"), StoreMove::Stay, "",
       false},
      {"greyed to clear", Settings(2, "/net/"), Settings(0, "/net/"), StoreMove::ToLocalFolder, app,
       false},
      {"clear to greyed", Settings(0, "/net/"), Settings(2, "/net/"), StoreMove::ToNetFolder,
       "/net/", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SettingsChange change = CompareSettings(c.before, c.after, app);
    EXPECT_EQ(change.Move, c.move);
    EXPECT_EQ(change.StoreFolder, c.folder);
    EXPECT_EQ(change.NeedsNetCheck(), c.move == StoreMove::ToNetFolder);
    EXPECT_EQ(change.NetFolderChanged, c.folderChanged);
    EXPECT_EQ(change.SwitchesChanged, c.before.SoundSwitches[kSwitchUseNetPath] !=
                                          c.after.SoundSwitches[kSwitchUseNetPath]);
  }
}

// Any switch that changed is reported, so that the cue table is rebuilt; the network folder
// alone is not a switch.
TEST(SettingsChangeTest, SwitchChangesAreReported) {
  for (int i = 0; i < kSwitchCount; ++i) {
    DialogSettings before = Settings(0, "/net/");
    DialogSettings after = before;
    after.SoundSwitches[static_cast<size_t>(i)] = 1;
    EXPECT_TRUE(CompareSettings(before, after, "/a/").SwitchesChanged) << i;
  }
  EXPECT_FALSE(CompareSettings(Settings(0, "/a/"), Settings(0, "/b/"), "/p/").SwitchesChanged);
}

// An emptied folder text moves nothing and, since the close writes no empty path, leaves the
// stored path in the settings file for the next start.
TEST(SettingsChangeTest, EmptyFolderTextChangesNothing) {
  TempDir dir;
  const auto file = dir / "ZUNTA.ini";
  WriteFileBytes(file, "[2008 Quarn ZUNTA]\r\nNetPath=/mnt/old/\r\n");
  PIniFile ini(file.string());
  const DialogSettings before = Settings(0, ReadNetFolder(ini));
  const DialogSettings after = Settings(1, NetFolderFromText("   ", kUpperCaseNetFolder));
  const SettingsChange change = CompareSettings(before, after, dir.Folder());
  EXPECT_EQ(change.Move, StoreMove::Stay);
  EXPECT_EQ(change.StoreFolder, "");

  ClosingSettings closing;
  closing.NetFolder = after.NetFolder;
  closing.SoundSwitches = after.SoundSwitches;
  SaveSettingsAtClose(closing, ini, [](const std::string&) {});
  EXPECT_EQ(ReadNetFolder(ini), "/mnt/old/");
  EXPECT_NE(ReadFileBytes(file).find("NetPath=/mnt/old/\r\n"), std::string::npos);
}

}  // namespace
}  // namespace zunta
