/*
 * Feeds start-up and the game library files and folders that are damaged, closed by their rights
 * or far too large, and checks that they fall back to defaults or skip the entry. The settings
 * tests share CheckStartUpDefaults, which gathers its failures in a Findings object instead of
 * stopping at the first. Tests that depend on file rights prepare the folders first, then run
 * their checks through RunBoundByRights and look at the collected text afterwards. Where no user
 * is bound by file rights, those tests are skipped, since the checks would prove nothing.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../game/game_fixture.h"
#include "bound_by_rights.h"
#include "core/app/pini_file.h"
#include "core/app/saved_settings.h"
#include "core/app/switch_table.h"
#include "core/files/folder_path.h"
#include "core/game/game_library.h"
#include "core/game/zunta_game.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using namespace zunta::testing;
namespace fs = std::filesystem;

// What start-up takes from the settings file, and whether it equals the defaults.
void CheckStartUpDefaults(const std::string& file, const std::string& what, Findings& findings) {
  PIniFile ini(file);
  const SoundSwitchValues switches = LoadSoundSwitches(ini, false);
  for (int i = 0; i < kSwitchCount; ++i) {
    findings.Check(
        switches[static_cast<size_t>(i)] == SwitchTable()[static_cast<size_t>(i)].Default,
        what + ": switch " + std::to_string(i) + " is not its default");
  }
  findings.Check(ReadNetFolder(ini).empty(), what + ": a network folder was read");
  // 1111 and 2222 stand for the centred position and occur in none of the test files, so getting
  // both back shows that no stored position was used.
  const WindowPosition position = ReadWindowPosition(ini, 1111, 2222);
  findings.Check(position.Left == 1111 && position.Top == 2222,
                 what + ": not the centred position");
  // The new identifier must come back even when it cannot be stored, as with the file without
  // rights. This step may write to the file, so it follows the checks that only read.
  findings.Check(LoadApplicationId(ini, [] { return std::string("NEW-ID"); }) == "NEW-ID",
                 what + ": the identifier is not a new one");
}

std::string RandomBytes(size_t size, unsigned seed) {
  // The standard fixes the output of mt19937 for a given seed, so the same garbage comes up in
  // every run and a failure can be repeated.
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
  return bytes;
}

// ASCII text as a UTF-16 file with its byte order mark writes it.
std::string Utf16(std::string_view ascii) {
  std::string bytes = "\xFF\xFE";
  // The braces make a string of two characters, the letter and a zero byte: "[" becomes 5B 00.
  // This holds for ASCII only, where the high byte is zero.
  for (const char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}

// Settings files that hold nothing usable give start-up the defaults, and the identifier that
// start-up writes never costs a byte of what was there.
TEST(BadSettings, StartUpTakesTheDefaultsFromFilesWithNothingUsable) {
  // Several cases carry real keys in a form that must not count. Their values differ from what is
  // checked, such as Left=5 against 1111, so a reader that is too lenient shows up.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"binary garbage", RandomBytes(64 * 1024, 7)},
      {"one line of two megabytes", "[Sounds]" + std::string(2 << 20, 'x')},
      {"keys without a section", "SoundStart=0\r\nLeft=5\r\nNetPath=/net\r\nUseNetPath=1\r\n"},
      {"sections never closed", "[Sounds\r\nSoundStart=0\r\n[Main\r\nLeft=5\r\n"},
      {"UTF-16", Utf16("[Sounds]\r\nSoundStart=0\r\n[Main]\r\nLeft=5\r\n")},
      {"only blanks and comments", "   \r\n\t\r\n; [Sounds]\r\n;SoundStart=0\r\n"},
  };
  for (const auto& c : cases) {
    // A new folder for each case keeps an identifier written in one from being found in the next.
    TempDir dir;
    const fs::path file = dir / "ZUNTA.ini";
    WriteFileBytes(file, c.bytes);
    Findings findings;
    CheckStartUpDefaults(file.string(), c.name, findings);
    EXPECT_EQ(findings.Text(), "");
    // Only the original length is compared, because the new identifier may have been added behind
    // it. A file that was cut short fails too, as its text is then shorter than the original.
    EXPECT_EQ(ReadFileBytes(file).substr(0, c.bytes.size()), c.bytes) << c.name;
  }
}

// A settings file that may not be read, one that may not be written, and a folder that takes no
// new files: start-up gets the defaults or the values, writes are refused, nothing is lost.
TEST(BadSettings, FilesAndFoldersWithoutRights) {
  TempDir dir;
  HandOver(dir.Path());
  const std::string good = "[Sounds]\r\nSoundStart=0\r\n[Main]\r\nLeft=5\r\n";
  for (const char* name : {"no-rights", "read-only", "locked-folder"}) {
    fs::create_directory(dir / name);
    WriteFileBytes(dir / name / "ZUNTA.ini", good);
    HandOver(dir / name);
    HandOver(dir / name / "ZUNTA.ini");
  }
  fs::permissions(dir / "no-rights" / "ZUNTA.ini", fs::perms::none);
  fs::permissions(dir / "read-only" / "ZUNTA.ini", fs::perms::owner_read);
  // The owner can still list this folder and open its file, but cannot create, rename or delete
  // anything in it. The file keeps its own rights, so a refused write here is due to the folder
  // alone.
  fs::permissions(dir / "locked-folder", fs::perms::owner_read | fs::perms::owner_exec);

  std::string findings;
  // Root passes over permission bits, so the checks need a user who is bound by them. The result
  // is false when there is none, and the findings then say nothing.
  const bool ran = RunBoundByRights(
      [&](Findings& f) {
        CheckStartUpDefaults((dir / "no-rights" / "ZUNTA.ini").string(), "no rights", f);
        for (const char* name : {"read-only", "locked-folder"}) {
          PIniFile ini((dir / name / "ZUNTA.ini").string());
          // The fallback is 1 and the file holds 5, so 5 can only come from the file.
          f.Check(ini.ReadLong("Main", "Left", 1) == 5, std::string(name) + ": value not read");
          f.Check(LoadSoundSwitches(ini, false)[kSwitchSoundStart] == 0,
                  std::string(name) + ": switch not read");
          f.Check(!ini.WriteLong("Main", "Left", 6), std::string(name) + ": write not refused");
        }
      },
      findings);
  if (!ran) GTEST_SKIP() << "no user whom file rights bind";
  EXPECT_EQ(findings, "");
  // The rights are given back before the files are read again, as the one without rights could not
  // be opened otherwise.
  fs::permissions(dir / "locked-folder", fs::perms::owner_all);
  for (const char* name : {"no-rights", "read-only", "locked-folder"}) {
    fs::permissions(dir / name / "ZUNTA.ini", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadFileBytes(dir / name / "ZUNTA.ini"), good) << name;
    // The one entry is ZUNTA.ini itself; a second would be a leftover of a refused write.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / name), {}), 1) << name;
  }
}

// Game folders and game files that may not be read are skipped, every other game is listed; a
// data folder that may not be read lists nothing. Nothing crashes or waits.
TEST(BadGameFolders, FoldersThatCannotBeReadAreSkipped) {
  TempDir dir;
  HandOver(dir.Path());
  WriteGameFolder(dir, "001-good", "Годная");
  WriteGameFolder(dir, "002-closed-folder", "Закрытая папка");
  WriteGameFolder(dir, "003-closed-file", "Закрытый файл");
  WriteGameFolder(dir, "004-list-only", "Только список");
  WriteGameFolder(dir, "005-good-too", "Тоже годная");
  fs::permissions(dir / "002-closed-folder", fs::perms::none);
  fs::permissions(dir / "003-closed-file" / "index.vlk", fs::perms::none);
  // Read without execute lets the names in the folder be listed but nothing in it be opened, so
  // the scan can see index.vlk and still not read it.
  fs::permissions(dir / "004-list-only",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_directory(dir / "closed-data");
  WriteGameFolder(dir, "closed-data/001-inside", "Внутри");
  // The rights go last, since the game inside could not be written into a closed folder.
  fs::permissions(dir / "closed-data", fs::perms::none);

  std::string findings;
  const bool ran = RunBoundByRights(
      [&](Findings& f) {
        ZUNTAGame game;
        std::vector<GameEntry> list;
        std::vector<LibraryNote> skipped;
        const int count = ScanGameLibrary(dir.Folder(), game, list, {}, skipped);
        f.Check(count == 2, "listed " + std::to_string(count) + " games, not 2");
        // The list holds one entry more than the count: the games start at index 1, in folder
        // order. The size is tested first so that the indexes exist.
        f.Check(
            list.size() == 3 && list[1].Subtitle == "Годная" && list[2].Subtitle == "Тоже годная",
            "not the two readable games");
        for (const char* name : {"002-closed-folder", "003-closed-file", "004-list-only"}) {
          bool noted = false;
          for (const LibraryNote& note : skipped) noted = noted || note.Name == name;
          f.Check(noted, std::string(name) + " not noted as skipped");
        }
        f.Check(
            ScanGameLibrary((dir / "closed-data").string() + kFolderSeparator, game, list, {}) == 0,
            "games listed from a data folder that cannot be read");
      },
      findings);
  if (!ran) GTEST_SKIP() << "no user whom file rights bind";
  EXPECT_EQ(findings, "");
}

// A game file far larger than any game (here a sparse one of 64 GiB) is skipped without being
// read into memory.
TEST(BadGameFolders, HugeGameFileIsSkippedUnread) {
#if defined(_WIN32)
  GTEST_SKIP() << "a sparse file of several gigabytes: Wine cannot make one by resizing";
#endif
  TempDir dir;
  WriteGameFolder(dir, "001-good", "Годная");
  fs::create_directory(dir / "002-huge");
  // The file begins as a valid game, so its opening bytes give no reason to refuse it.
  const std::string start = GameFile("Огромная", kTestId, {"a\r\nb"});
  WriteFileBytes(dir / "002-huge" / "index.vlk", start);
  // Growing the file leaves a hole that takes hardly any disk space where sparse files are
  // supported. The shift needs the 64-bit type, as 64 << 30 does not fit in an int of 32 bits.
  fs::resize_file(dir / "002-huge" / "index.vlk", uint64_t{64} << 30);
  ZUNTAGame game;
  std::vector<GameEntry> list;
  std::vector<LibraryNote> skipped;
  EXPECT_EQ(ScanGameLibrary(dir.Folder(), game, list, {}, skipped), 1);
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_EQ(skipped[0].Name, "002-huge");
  EXPECT_EQ(skipped[0].Skip, LibrarySkip::Unreadable);
  GameFileError error;
  // Reading the file directly must give the same answer as the scan, so the limit does not depend
  // on the library's own checks.
  EXPECT_FALSE(game.Read((dir / "002-huge" / "index.vlk").string(), error));
  EXPECT_EQ(error.Fault, GameFileFault::Unreadable);
}

}  // namespace
}  // namespace zunta
