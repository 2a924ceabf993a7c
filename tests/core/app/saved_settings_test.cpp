#include "core/app/saved_settings.h"
#include "core/app/window_position.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app/pini_file.h"
#include "core/app/switch_table.h"
#include "core/files/folder_path.h"
#include "temp_dir.h"

namespace zunta {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

class SavedSettingsTest : public ::testing::Test {
 protected:
  fs::path FilePath() const { return dir_ / "ZUNTA.ini"; }
  std::string Text() const { return ReadFileBytes(FilePath()); }

  TempDir dir_;
  PIniFile ini_{(dir_ / "ZUNTA.ini").string()};
};

// The first start writes a new identifier; later starts read it and make none.
TEST_F(SavedSettingsTest, ApplicationIdIsWrittenOnce) {
  int made = 0;
  const auto maker = [&made] {
    ++made;
    return std::string("0123456789ABCDEF0123456789ABCDEF");
  };
  EXPECT_EQ(LoadApplicationId(ini_, maker), "0123456789ABCDEF0123456789ABCDEF");
  EXPECT_EQ(Text(), "[2008 Quarn ZUNTA]\r\nApplication=0123456789ABCDEF0123456789ABCDEF\r\n");
  EXPECT_EQ(LoadApplicationId(ini_, maker), "0123456789ABCDEF0123456789ABCDEF");
  EXPECT_EQ(made, 1);
}

// An empty stored identifier is replaced in place; the rest of the file stays.
TEST_F(SavedSettingsTest, EmptyApplicationIdIsReplaced) {
  WriteFileBytes(FilePath(), "[2008 Quarn ZUNTA]\r\nApplication=\r\nNetPath=/net/\r\n");
  const std::string id = LoadApplicationId(ini_);
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(Text(), "[2008 Quarn ZUNTA]\r\nApplication=" + id + "\r\nNetPath=/net/\r\n");
}

// A byte order mark that an editor left before the first section neither hides the stored
// identifier nor makes a second section for a new one.
TEST_F(SavedSettingsTest, ApplicationIdIsFoundBehindAByteOrderMark) {
  WriteFileBytes(
      FilePath(),
      "\xEF\xBB\xBF[2008 Quarn ZUNTA]\r\nApplication=0123456789ABCDEF0123456789ABCDEF\r\n");
  int made = 0;
  const auto maker = [&made] {
    ++made;
    return std::string("FEDCBA9876543210FEDCBA9876543210");
  };
  EXPECT_EQ(LoadApplicationId(ini_, maker), "0123456789ABCDEF0123456789ABCDEF");
  EXPECT_EQ(made, 0);
  ASSERT_TRUE(ini_.WriteLong("Main", "Left", 5));
  EXPECT_EQ(Text(),
            "[2008 Quarn ZUNTA]\r\nApplication=0123456789ABCDEF0123456789ABCDEF\r\n"
            "[Main]\r\nLeft=5\r\n");
}

// When no identifier can be made nothing is written, so the next start tries again.
TEST_F(SavedSettingsTest, NoIdentifierNoWrite) {
  EXPECT_EQ(LoadApplicationId(ini_, [] { return std::string(); }), "");
  EXPECT_FALSE(fs::exists(FilePath()));
}

// The network folder always ends in a separator; one already there, of either kind, is kept.
TEST_F(SavedSettingsTest, NetFolderEndsInASeparator) {
  const std::string sep(1, kFolderSeparator);
  const struct {
    const char* stored;  // nullptr: no key
    std::string folder;
  } cases[] = {
      {nullptr, ""},
      {"", ""},
      {"/mnt/zunta", "/mnt/zunta" + sep},
      {"/mnt/zunta/", "/mnt/zunta/"},
      {"\\\\server\\share", "\\\\server\\share" + sep},
      {"\\\\server\\share\\", "\\\\server\\share\\"},
  };
  for (const auto& c : cases) {
    WriteFileBytes(FilePath(),
                   c.stored == nullptr
                       ? std::string("[2008 Quarn ZUNTA]\r\n")
                       : "[2008 Quarn ZUNTA]\r\nNetPath=" + std::string(c.stored) + "\r\n");
    EXPECT_EQ(ReadNetFolder(ini_), c.folder) << (c.stored ? c.stored : "(none)");
  }
}

// The centred position rounds to whole twips, half to even, then halves toward zero.
TEST(CentredPositionTest, RoundsThenHalves) {
  EXPECT_EQ(CentredPosition(19200, 9000), 5100);
  EXPECT_EQ(CentredPosition(19200, 9001), 5099);   // 10199 / 2
  EXPECT_EQ(CentredPosition(8000, 9001), -500);    // -1001 / 2 toward zero
  EXPECT_EQ(CentredPosition(10.5, 0), 5);          // 10.5 -> 10
  EXPECT_EQ(CentredPosition(11.5, 0), 6);          // 11.5 -> 12
  EXPECT_EQ(CentredPosition(1e12, 0), INT32_MAX);  // clamped, not wrapped
}

// A saved position wins over the centred one, key by key.
// The number of extra parts: 0, 1 or 2 as stored, anything else 0; saved at close, and at 0 a
// file that never held the key is left without it.
TEST_F(SavedSettingsTest, ExtraPartsAreReadAndSaved) {
  EXPECT_EQ(ReadExtraParts(ini_), 0);
  for (const auto& [stored, read] : std::vector<std::pair<std::string, int32_t>>{
           {"0", 0}, {"1", 1}, {"2", 2}, {"3", 0}, {"-1", 0}, {"abc", 0}, {"7", 0}}) {
    ASSERT_TRUE(ini_.WriteString("Main", "ExtraParts", stored));
    EXPECT_EQ(ReadExtraParts(ini_), read) << stored;
  }
  PIniFile fresh((dir_ / "fresh.ini").string());
  ClosingSettings values;
  ASSERT_TRUE(SaveSettingsAtClose(values, fresh, [](const std::string&) {}));
  EXPECT_EQ(testing::ReadFileBytes(dir_ / "fresh.ini").find("ExtraParts"), std::string::npos);
  values.ExtraParts = 2;
  ASSERT_TRUE(SaveSettingsAtClose(values, fresh, [](const std::string&) {}));
  EXPECT_EQ(ReadExtraParts(fresh), 2);
  values.ExtraParts = 0;
  ASSERT_TRUE(SaveSettingsAtClose(values, fresh, [](const std::string&) {}));
  EXPECT_EQ(ReadExtraParts(fresh), 0);
}

TEST_F(SavedSettingsTest, WindowPositionFromTheFileOrCentred) {
  WindowPosition none = ReadWindowPosition(ini_, 100, 200);
  EXPECT_EQ(none.Left, 100);
  EXPECT_EQ(none.Top, 200);
  WriteFileBytes(FilePath(), "[Main]\r\nLeft=-30\r\n");
  const WindowPosition half = ReadWindowPosition(ini_, 100, 200);
  EXPECT_EQ(half.Left, -30);
  EXPECT_EQ(half.Top, 200);
}

// A file saved by an old Mac editor ends its lines in a CR alone: start-up reads its values.
TEST_F(SavedSettingsTest, StartUpReadsAFileOfLoneCrLines) {
  WriteFileBytes(FilePath(), "[Sounds]\rSoundStart=0\rShowUsers=0\r[Main]\rLeft=5\r");
  const SoundSwitchValues switches = LoadSoundSwitches(ini_, false);
  EXPECT_EQ(switches[kSwitchSoundStart], 0);
  EXPECT_EQ(switches[kSwitchShowUsers], 0);
  EXPECT_EQ(switches[kSwitchSoundClose], 1);
  const WindowPosition position = ReadWindowPosition(ini_, 100, 200);
  EXPECT_EQ(position.Left, 5);
  EXPECT_EQ(position.Top, 200);
}

ClosingSettings SampleClosing() {
  ClosingSettings values;
  values.CurrentUser = "Зунта";
  values.Left = 1234.5;  // half to even: 1234
  values.Top = 2345.5;   // half to even: 2346
  values.NetFolder = "/mnt/zunta/";
  values.SoundSwitches = {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
  return values;
}

// The saving at close produces exactly this file from nothing; its order shows in the sections.
TEST_F(SavedSettingsTest, SavingAtCloseWritesEverythingInOrder) {
  std::vector<std::string> stored;
  bool fileExistedWhenUserStored = true;
  const bool ok = SaveSettingsAtClose(SampleClosing(), ini_, [&](const std::string& user) {
    stored.push_back(user);
    fileExistedWhenUserStored = fs::exists(FilePath());
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(stored, std::vector<std::string>{"Зунта"});
  EXPECT_FALSE(fileExistedWhenUserStored);  // the pseudonym is stored first
  EXPECT_EQ(Text(),
            "[Main]\r\n"
            "Left=1234\r\n"
            "Top=2346\r\n"
            "User=\xC7\xF3\xED\xF2\xE0\r\n"
            "[2008 Quarn ZUNTA]\r\n"
            "NetPath=/mnt/zunta/\r\n"
            "[Sounds]\r\n"
            "SoundStart=1\r\n"
            "SoundClose=0\r\n"
            "SoundLoad=1\r\n"
            "SoundTask=0\r\n"
            "SoundRight=1\r\n"
            "SoundWrong=0\r\n"
            "SoundWinner=1\r\n"
            "SoundLoser=0\r\n"
            "SoundRecord=1\r\n"
            "SoundApplause=0\r\n"
            "SoundBoo=1\r\n"
            "SoundTry=0\r\n"
            "SoundFemale=1\r\n"
            "LoadAsStart=0\r\n"
            "ShowUsers=1\r\n"
            "UseNetPath=0\r\n");
}

// Saving over a file that start-up read changes values in place and keeps the rest; an empty
// network folder leaves the old path in the file.
TEST_F(SavedSettingsTest, SavingOverAnExistingFileKeepsItsLayout) {
  const std::string before =
      "; ZUNTA settings\r\n"
      "[2008 Quarn ZUNTA]\r\n"
      "Application=0123456789ABCDEF0123456789ABCDEF\r\n"
      "NetPath=/old/\r\n"
      "\r\n"
      "[Main]\r\n"
      "Left=1\r\n"
      "Top=2\r\n"
      "\r\n"
      "[Sounds]\r\n"
      "SoundStart=1\r\n";
  WriteFileBytes(FilePath(), before);
  ClosingSettings values = SampleClosing();
  values.NetFolder.clear();
  values.SoundSwitches.fill(0);
  values.SoundSwitches[15] = 1;
  EXPECT_TRUE(SaveSettingsAtClose(values, ini_, nullptr));
  EXPECT_EQ(Text(),
            "; ZUNTA settings\r\n"
            "[2008 Quarn ZUNTA]\r\n"
            "Application=0123456789ABCDEF0123456789ABCDEF\r\n"
            "NetPath=/old/\r\n"
            "\r\n"
            "[Main]\r\n"
            "Left=1234\r\n"
            "Top=2346\r\n"
            "User=\xC7\xF3\xED\xF2\xE0\r\n"
            "\r\n"
            "[Sounds]\r\n"
            "SoundStart=0\r\n"
            "SoundClose=0\r\n"
            "SoundLoad=0\r\n"
            "SoundTask=0\r\n"
            "SoundRight=0\r\n"
            "SoundWrong=0\r\n"
            "SoundWinner=0\r\n"
            "SoundLoser=0\r\n"
            "SoundRecord=0\r\n"
            "SoundApplause=0\r\n"
            "SoundBoo=0\r\n"
            "SoundTry=0\r\n"
            "SoundFemale=0\r\n"
            "LoadAsStart=0\r\n"
            "ShowUsers=0\r\n"
            "UseNetPath=1\r\n");
}

// With the lock on, switches that were on in the file come back 0 after a start and a close.
TEST_F(SavedSettingsTest, LockedSwitchesAreSavedOff) {
  std::string full = "[Sounds]\r\n";
  for (const SwitchEntry& entry : SwitchTable()) full += std::string(entry.Key) + "=1\r\n";
  WriteFileBytes(FilePath(), full);
  ClosingSettings values;
  values.SoundSwitches = LoadSoundSwitches(ini_, /*voiceLocked=*/true);
  ASSERT_TRUE(SaveSettingsAtClose(values, ini_, nullptr));
  const SoundSwitchValues reloaded = LoadSoundSwitches(ini_, /*voiceLocked=*/false);
  for (int i = 0; i < kSwitchCount; ++i) {
    EXPECT_EQ(reloaded[i], i == kSwitchUseNetPath ? 1 : 0) << SwitchTable()[i].Key;
  }
}

// Each machine keeps its own pupil: the pseudonym saved at close is read back at the next start
// from this machine's settings, in any letter case of the key, and a machine that saved none has
// none of its own.
TEST_F(SavedSettingsTest, TheMachinesOwnPseudonymComesBack) {
  EXPECT_EQ(ReadMachineUser(ini_), "");
  ClosingSettings values = SampleClosing();
  values.CurrentUser = "Кира";
  ASSERT_TRUE(SaveSettingsAtClose(values, ini_, nullptr));
  EXPECT_EQ(ReadMachineUser(ini_), "Кира");
  WriteFileBytes(FilePath(), "[MAIN]\r\nuser = \xCC\xE8\xEB\xE0\r\n");
  EXPECT_EQ(ReadMachineUser(ini_), "Мила");
}

// A saved position is used while enough of the window's title bar (100 by 30 pixels) lies on one
// screen to drag it back; one left from a larger or a second screen, or one that is no position
// at all, gives the centred position.
TEST(WindowPositionTest, ASavedPositionOffEveryScreenGivesTheCentredOne) {
  const std::vector<ScreenArea> one = {{0, 0, 1024, 768}};
  const std::vector<ScreenArea> two = {{0, 0, 1024, 768}, {1024, -200, 1280, 1024}};
  const WindowPosition centred{1680, 1485};  // 112, 99 pixels at 15 twips a pixel
  const struct {
    const char* name;
    WindowPosition saved;
    std::vector<ScreenArea> screens;
    PixelPoint expected;
  } cases[] = {
      {"on the screen", {1500, 3000}, one, {100, 200}},
      {"its right end off the screen, 100 pixels left", {(1024 - 100) * 15, 0}, one, {924, 0}},
      {"99 pixels left on the screen", {(1024 - 99) * 15, 0}, one, {112, 99}},
      {"its left end off the screen, 100 pixels left", {-700 * 15, 0}, one, {-700, 0}},
      {"the title bar cut by the top", {0, -15}, one, {112, 99}},
      {"the title bar's lower edge on the bottom", {0, (768 - 30) * 15}, one, {0, 738}},
      {"below the bottom", {0, (768 - 29) * 15}, one, {112, 99}},
      {"on the second screen", {1500 * 15, -150 * 15}, two, {1500, -150}},
      {"the second screen gone", {1500 * 15, 100 * 15}, one, {112, 99}},
      {"the least 32-bit value", {INT32_MIN, INT32_MIN}, one, {112, 99}},
      {"the greatest 32-bit value", {INT32_MAX, INT32_MAX}, two, {112, 99}},
      {"no screen known", {1500, 3000}, {}, {112, 99}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PixelPoint at = ChooseWindowPosition(c.saved, centred, 15, 15, 800, c.screens);
    EXPECT_EQ(at.X, c.expected.X);
    EXPECT_EQ(at.Y, c.expected.Y);
  }
  // Twips per pixel of 0 count as 15, as no screen could have them.
  EXPECT_EQ(ChooseWindowPosition({1500, 3000}, centred, 0, -1, 800, one).Y, 200);
}

// A settings file that cannot be written is reported, and every step is still tried.
TEST_F(SavedSettingsTest, UnwritableFileIsReported) {
  WriteFileBytes(dir_ / "plain", "x");
  PIniFile nowhere((dir_ / "plain" / "ZUNTA.ini").string());
  bool userStored = false;
  EXPECT_FALSE(SaveSettingsAtClose(SampleClosing(), nowhere,
                                   [&](const std::string&) { userStored = true; }));
  EXPECT_TRUE(userStored);
}

}  // namespace
}  // namespace zunta
