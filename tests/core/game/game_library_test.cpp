/*
 * Builds small game folders in a temporary directory, scans that directory as a data folder, and
 * checks which games are listed, in what order, and with what reason the others are left out.
 * Tests that look at the reasons go through ScanFolder, and Subtitles and NoteFor then read its
 * result. Tests that need a list filled beforehand, a message callback or a chosen listing order
 * call ScanGameLibrary directly. Expected paths are the folder text plus a bare name, so the
 * folder text given to a scan has to end with a separator.
 */
#include "core/game/game_library.h"

#include <gtest/gtest.h>

#include "core/files/folder_path.h"
#include "core/game/game_source.h"
#include "forwarding_file_system.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using testing::GameBytes;
using testing::kTestId;
using testing::TempDir;
using testing::TenTexts;
using testing::WriteFileBytes;
using testing::WriteGameFolder;

// Result of one scan: count is the returned number of games, while list also holds the empty slot
// 0 and so is one entry longer.
struct Scan {
  int count = 0;
  std::vector<GameEntry> list;
  std::vector<LibraryNote> skipped;
};

// Runs the overload that takes notes, with an empty message callback. The game record is scratch
// space for the scan and is dropped here, so tests that look at it afterwards must call the scan
// themselves.
Scan ScanFolder(const std::string& dataFolder) {
  Scan scan;
  ZUNTAGame game;
  scan.count = ScanGameLibrary(dataFolder, game, scan.list, {}, scan.skipped);
  return scan;
}

// Starts at 1 to pass over slot 0; an empty list gives an empty result.
std::vector<std::string> Subtitles(const Scan& scan) {
  std::vector<std::string> subtitles;
  for (size_t i = 1; i < scan.list.size(); ++i) subtitles.push_back(scan.list[i].Subtitle);
  return subtitles;
}

// The pointer leads into scan.skipped, so it is valid only while that Scan lives and is unchanged.
// Null means that the name got no note, which is the expected result for listed games and for
// hidden names.
const LibraryNote* NoteFor(const Scan& scan, const std::string& name) {
  for (const auto& note : scan.skipped) {
    if (note.Name == name) return &note;
  }
  return nullptr;
}

// Lists folders sorted by name, or in the reverse order, as some file system might.
class OrderedListing final : public testing::ForwardingFileSystem {
 public:
  explicit OrderedListing(bool reversed) : reversed_(reversed) {}
  // Only flips the direction; the sorting itself happens at the next ListFolder call.
  void Sort() { reversed_ = !reversed_; }
  int ListFolder(const std::string& path, std::vector<FolderEntry>& entries) override {
    // The error of the real file system is handed on unchanged, so the wrapper affects nothing but
    // the order of the entries.
    const int error = Inner().ListFolder(path, entries);
    std::sort(entries.begin(), entries.end(), [this](const FolderEntry& a, const FolderEntry& b) {
      // The operands are swapped instead of negating the result: a negated less-than would be true
      // for equal names, which std::sort does not allow.
      return reversed_ ? b.name < a.name : a.name < b.name;
    });
    return error;
  }

 private:
  bool reversed_;
};

// Games are listed by number with an empty slot 0; a gap in the numbers leaves no gap in the list.
TEST(GameLibrary, ListsGamesInNumberOrderWithSlotZero) {
  TempDir dir;
  // The higher number is written first, so the expected order cannot come from the order of
  // creation.
  WriteGameFolder(dir, "003-third", "Третья");
  WriteGameFolder(dir, "001 first", "Первая", "11111111111111111111111111111111");
  ZUNTAGame game;
  // Old entries, one of them in slot 0, prove that the scan replaces the list instead of adding to
  // it.
  std::vector<GameEntry> list = {{"stale", "stale", "stale"}, {"x", "y", "z"}};
  int calls = 0;
  const int n = ScanGameLibrary(dir.Folder(), game, list, [&] { ++calls; });
  ASSERT_EQ(n, 2);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].Folder, "");
  EXPECT_EQ(list[0].Subtitle, "");
  EXPECT_EQ(list[1].Folder, dir.Folder() + "001 first");
  EXPECT_EQ(list[1].ID, "11111111111111111111111111111111");
  EXPECT_EQ(list[1].Subtitle, "Первая");
  EXPECT_EQ(list[2].Folder, dir.Folder() + "003-third");
  EXPECT_EQ(list[2].ID, kTestId);
  EXPECT_EQ(calls, 999) << "messages are processed after every number";
  // The record passed in is reused for each game read, so after the scan it holds number 3, not
  // the first game.
  EXPECT_EQ(game.Subtitle(), "Третья") << "the scratch record holds the last game read";
}

// Only names that begin with three digits 001-999 are numbers; "1000" is number 100.
TEST(GameLibrary, OnlyThreeDigitPrefixesAreNumbers) {
  TempDir dir;
  WriteGameFolder(dir, "7", "Семь");
  WriteGameFolder(dir, "07", "Ноль семь");
  WriteGameFolder(dir, "000", "Ноль");
  WriteGameFolder(dir, "1000", "Тысяча");
  WriteGameFolder(dir, "a001", "Буква");
  WriteGameFolder(dir, ".002", "Скрытая");
  const Scan scan = ScanFolder(dir.Folder());
  ASSERT_EQ(scan.count, 1);
  EXPECT_EQ(scan.list[1].Folder, dir.Folder() + "1000");
  // "000" has its three digits but lies below 001, "7" and "07" are too short, and "a001" starts
  // with a letter. All four are reported as bad names instead of being dropped silently.
  for (const char* name : {"7", "07", "000", "a001"}) {
    const LibraryNote* note = NoteFor(scan, name);
    ASSERT_NE(note, nullptr) << name;
    EXPECT_EQ(note->Skip, LibrarySkip::BadName) << name;
  }
  EXPECT_EQ(NoteFor(scan, ".002"), nullptr) << "hidden entries are not listed at all";
}

// Of the names sharing a number only the first in byte order is looked at, file or folder.
TEST(GameLibrary, FirstNameOfANumberIsTheOnlyOneLookedAt) {
  TempDir dir;
  // "005" sorts before "005-game" because it is its prefix. The plain file therefore takes number
  // 5, and the good game behind it is not listed.
  WriteFileBytes(dir / "005", "a plain file");
  WriteGameFolder(dir, "005-game", "Пятая");
  WriteGameFolder(dir, "006-a", "Шестая");
  WriteFileBytes(dir / "006-b.txt", "notes");
  WriteGameFolder(dir, "006-c", "Шестая вторая");
  const Scan scan = ScanFolder(dir.Folder());
  EXPECT_EQ(Subtitles(scan), (std::vector<std::string>{"Шестая"}));
  ASSERT_NE(NoteFor(scan, "005"), nullptr);
  EXPECT_EQ(NoteFor(scan, "005")->Skip, LibrarySkip::NotAFolder);
  for (const auto& [name, first] : {std::pair{"005-game", "005"}, std::pair{"006-b.txt", "006-a"},
                                    std::pair{"006-c", "006-a"}}) {
    const LibraryNote* note = NoteFor(scan, name);
    ASSERT_NE(note, nullptr) << name;
    EXPECT_EQ(note->Skip, LibrarySkip::Shadowed) << name;
    // For a shadowed name, Detail is the bare name of the entry that took the number, not a full
    // path.
    EXPECT_EQ(note->Detail, first) << name;
    // std::stoi stops at the first character that is not a digit, so "006-a" gives 6.
    EXPECT_EQ(note->Number, std::stoi(first)) << name;
  }

  // Whatever order the system lists the names in, with notes or without.
  for (const bool reversed : {false, true}) {
    // Each round scans once with notes and, after the flip, once without, so over the two rounds
    // both overloads meet both orders. Only "006-a" may win: reversed, "006-c" comes first in the
    // listing and must still lose.
    OrderedListing files(reversed);
    ZUNTAGame game;
    std::vector<GameEntry> list;
    std::vector<LibraryNote> skipped;
    EXPECT_EQ(ScanGameLibrary(files, dir.Folder(), game, list, {}, skipped), 1) << reversed;
    EXPECT_EQ(list.back().Subtitle, "Шестая") << reversed;
    files.Sort();
    EXPECT_EQ(ScanGameLibrary(files, dir.Folder(), game, list, {}), 1) << reversed;
    EXPECT_EQ(list.back().Subtitle, "Шестая") << reversed;
  }
}

// Subtitles are compared without regard to letter case; the lower number wins. Identifiers
// may repeat: those games share results but are both listed.
TEST(GameLibrary, DuplicateSubtitlesAreSkippedButDuplicateIdsAreNot) {
  TempDir dir;
  WriteGameFolder(dir, "010", "Геометрия Ёж");
  WriteGameFolder(dir, "011", "ГЕОМЕТРИЯ ёЖ");
  WriteGameFolder(dir, "012", "Геометрия Еж");  // Ё and Е are different letters
  WriteGameFolder(dir, "013", "Алгебра");       // same identifier as all the others
  const Scan scan = ScanFolder(dir.Folder());
  EXPECT_EQ(Subtitles(scan), (std::vector<std::string>{"Геометрия Ёж", "Геометрия Еж", "Алгебра"}));
  // Entries 1 and 3 are folders 010 and 013; 011 was dropped, so positions in the list no longer
  // follow the folder numbers.
  EXPECT_EQ(scan.list[1].ID, scan.list[3].ID);
  const LibraryNote* note = NoteFor(scan, "011");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->Skip, LibrarySkip::DuplicateSubtitle);
  // Here Detail is the full folder of the game that keeps the subtitle, unlike the bare name given
  // for a shadowed entry.
  EXPECT_EQ(note->Detail, dir.Folder() + "010");
}

// Folders without a usable game are skipped, each for its own reason.
TEST(GameLibrary, UnusableGamesAreSkippedWithTheirReason) {
  TempDir dir;
  std::filesystem::create_directories(dir / "020-empty");
  // A folder bearing the game file's name: the name exists, but it still counts as no game file,
  // and Detail has to mention the folder.
  std::filesystem::create_directories(dir / "021-folder" / "index.vlk");
  WriteGameFolder(dir, "022-no-tasks", "Без задач", kTestId, {});
  std::filesystem::create_directories(dir / "023-header-only");
  WriteFileBytes(dir / "023-header-only" / "index.vlk", GameBytes().Header().Bytes());
  std::filesystem::create_directories(dir / "024-other-format");
  WriteFileBytes(dir / "024-other-format" / "index.vlk", "2008 Quarn ZUNTA Data File!");
  // An identifier of 32 spaces counts as missing.
  WriteGameFolder(dir, "025-no-id", "Без кода", std::string(32, ' '));
  WriteGameFolder(dir, "026-no-subtitle", "");
  WriteGameFolder(dir, "027-ok", "Годная");
  const Scan scan = ScanFolder(dir.Folder());
  EXPECT_EQ(Subtitles(scan), (std::vector<std::string>{"Годная"}));
  const struct {
    const char* name;
    LibrarySkip skip;
  } expected[] = {
      {"020-empty", LibrarySkip::NoGameFile},        {"021-folder", LibrarySkip::NoGameFile},
      {"022-no-tasks", LibrarySkip::NoTasks},        {"023-header-only", LibrarySkip::Unreadable},
      {"024-other-format", LibrarySkip::Unreadable}, {"025-no-id", LibrarySkip::NoId},
      {"026-no-subtitle", LibrarySkip::NoSubtitle},
  };
  // Notes come in number order, so they can be compared by position. The size check must stop the
  // test on a mismatch, since the loop and the lines after it index into skipped.
  ASSERT_EQ(scan.skipped.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(scan.skipped[i].Name, expected[i].name);
    EXPECT_EQ(scan.skipped[i].Skip, expected[i].skip) << expected[i].name;
    EXPECT_EQ(scan.skipped[i].Folder, dir.Folder() + expected[i].name);
  }
  EXPECT_NE(scan.skipped[1].Detail.find("folder"), std::string::npos) << scan.skipped[1].Detail;
  EXPECT_NE(scan.skipped[3].Detail.find("texts array"), std::string::npos);
}

// One rule says whether a game may be listed: the scan skips a game for the first problem it
// finds, and a source whose other packing checks pass may be packed exactly when it finds none.
TEST(GameLibrary, ListingProblemsAreTheRuleOfTheScanAndOfPacking) {
  using Skips = std::vector<LibrarySkip>;
  const std::string blankId(32, ' ');
  // The problems of each case stand in the order ListingProblems returns them, because the vectors
  // are compared whole and the scan reports the front one. A subtitle of one space is accepted,
  // while an identifier of spaces is not.
  const struct {
    const char* folder;
    std::string id;
    const char* subtitle;
    std::vector<std::string> tasks;
    Skips problems;
  } cases[] = {
      {"001-ok", std::string(kTestId), "Годная", {"a\r\nb"}, {}},
      {"002-blank-subtitle", std::string(kTestId), " ", {"a"}, {}},
      {"003-no-tasks", std::string(kTestId), "Без задач", {}, {LibrarySkip::NoTasks}},
      {"004-blank-id", blankId, "Пустой код", {"a"}, {LibrarySkip::NoId}},
      {"005-empty-id", "", "Нет кода", {"a"}, {LibrarySkip::NoId}},
      {"006-no-subtitle", std::string(kTestId), "", {"a"}, {LibrarySkip::NoSubtitle}},
      {"007-nothing",
       "",
       "",
       {},
       {LibrarySkip::NoTasks, LibrarySkip::NoId, LibrarySkip::NoSubtitle}},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    ZUNTAGame game;
    game.SetID(c.id);
    game.SetSubtitle(c.subtitle);
    for (const std::string& task : c.tasks) game.AddTask(task);
    EXPECT_EQ(ListingProblems(game), c.problems);

    GameSource source;
    ZUNTAGame parsed;
    // The game is printed as source text and parsed back, so packing judges what a source would
    // yield. Without a successful parse the next check would mean nothing.
    ASSERT_TRUE(source.ParseSource(GameSource::PrintSource(game), parsed));
    EXPECT_EQ(source.PackProblems(parsed, PackRules::Usable).empty(), c.problems.empty());

    WriteGameFolder(dir, c.folder, c.subtitle, c.id, c.tasks);
  }
  const Scan scan = ScanFolder(dir.Folder());
  EXPECT_EQ(Subtitles(scan), (std::vector<std::string>{"Годная", " "}));
  for (const auto& c : cases) {
    const LibraryNote* note = NoteFor(scan, c.folder);
    if (c.problems.empty()) {
      EXPECT_EQ(note, nullptr) << c.folder;
    } else {
      ASSERT_NE(note, nullptr) << c.folder;
      // A scan gives one reason per game: "007-nothing" has three problems, and its note carries
      // NoTasks, the first.
      EXPECT_EQ(note->Skip, c.problems.front()) << c.folder;
    }
  }
}

// A game read after a failed one must not inherit its tasks: the scan clears before each read.
TEST(GameLibrary, FailedReadAfterAGoodGameIsStillSkipped) {
  TempDir dir;
  WriteGameFolder(dir, "001", "Первая");
  std::filesystem::create_directories(dir / "002");
  // The bytes end right after a descriptor, so reading fails only once the header and texts are
  // past. Number 001 has to be the good game, as it is read first and leaves its tasks in the
  // shared record.
  WriteFileBytes(dir / "002" / "index.vlk",
                 GameBytes().Header().TextArray(TenTexts("Вторая")).Descriptor(0x2008, 5).Bytes());
  const Scan scan = ScanFolder(dir.Folder());
  EXPECT_EQ(Subtitles(scan), (std::vector<std::string>{"Первая"}));
  ASSERT_NE(NoteFor(scan, "002"), nullptr);
  EXPECT_EQ(NoteFor(scan, "002")->Skip, LibrarySkip::Unreadable);
}

// No data folder, or an empty one, lists nothing.
TEST(GameLibrary, MissingOrEmptyDataFolderGivesNoGames) {
  TempDir dir;
  ZUNTAGame game;
  // Three old entries must shrink to the single slot 0 even when there is no folder to read.
  std::vector<GameEntry> list(3);
  EXPECT_EQ(ScanGameLibrary((dir / "missing").string() + kFolderSeparator, game, list, {}), 0);
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(ScanGameLibrary(dir.Folder(), game, list, {}), 0);
  EXPECT_EQ(list.size(), 1u);
  WriteFileBytes(dir / "Data", "a file, not a folder");
  EXPECT_EQ(ScanGameLibrary((dir / "Data").string() + kFolderSeparator, game, list, {}), 0);
}

// Links to game folders count as folders, broken links as nothing.
TEST(GameLibrary, LinksAreFollowed) {
#if defined(_WIN32)
  // GTEST_SKIP returns from the test, so on Windows the rest is compiled but not run.
  GTEST_SKIP()
      << "symbolic links: making one on Windows takes a privilege that the tests do not have";
#endif
  TempDir dir;
  TempDir elsewhere;
  WriteGameFolder(elsewhere, "game", "По ссылке");
  // The number comes from the link's own name, 030; the target is called "game" and would be a bad
  // name by itself.
  std::filesystem::create_directory_symlink(elsewhere / "game", dir / "030-link");
  std::filesystem::create_symlink(dir / "nothing", dir / "031-broken");
  const Scan scan = ScanFolder(dir.Folder());
  EXPECT_EQ(Subtitles(scan), (std::vector<std::string>{"По ссылке"}));
  // The broken link leaves no note at all, whereas a plain file with a number is noted as
  // NotAFolder.
  EXPECT_TRUE(scan.skipped.empty());
}

}  // namespace
}  // namespace zunta
