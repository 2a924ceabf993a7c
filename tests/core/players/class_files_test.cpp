#include "core/players/class_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/files/path_text.h"
#include "core/players/play_log.h"
#include "core/players/play_record.h"
#include "core/players/player_registry.h"
#include "core/players/result_store.h"
#include "core/store/store_journal.h"
#include "forwarding_file_system.h"
#include "temp_dir.h"

namespace zunta {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;
using Names = std::vector<std::string>;

constexpr const char* kGeometry = "0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A";
constexpr const char* kAlgebra = "0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B";
// 2025-01-05T07:15:30Z: the 5th of January wherever the test runs.
constexpr std::time_t kSunday = 1736061330;

// A class of three pupils with results and plays, and a guest who is only in the results.
class ClassFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    users.SetPath(files.PlayersPath());
    results.SetPath(files.ResultsPath());
    log.SetPath(files.LogPath());
    ASSERT_TRUE(users.Init().Ok());
    ASSERT_TRUE(results.Init().Ok());
    for (const char* nick : {"Кира", "Мила", "Лада"}) ASSERT_TRUE(users.UserAdd(nick).Value());
    users.SetCurrent("Кира");
    Win("Кира", kGeometry, 400);
    Win("Мила", kGeometry, 350);
    Win("кира", kAlgebra, 500);
    Win("Гость", kAlgebra, 700);
    Played("Кира", kGeometry);
    Played("Мила", kGeometry);
    Played("КИРА", kAlgebra);
  }

  void Win(const char* nick, const char* game, int64_t time) {
    bool isBest = false;
    ASSERT_TRUE(results.GameAdd(nick, game, Currency::FromWhole(time), 5, isBest).Ok());
  }

  void Played(const char* nick, const char* game) {
    PlayRecord play;
    play.Time = "2025-01-05T10:15:30+03:00";
    play.Machine = "M";
    play.Nick = nick;
    play.Game = game;
    play.Hundredths = 900;
    ASSERT_TRUE(log.Append(play).Ok());
  }

  Names Players() {
    const auto list = users.UsersGet();
    EXPECT_TRUE(list.Ok());
    return list.Ok() ? list.Value() : Names();
  }

  Names Records() {
    Names names;
    EXPECT_TRUE(results
                    .RecordsVisit([&](const ResultRecord& record) {
                      names.push_back(record.Nick + "/" + record.Game.substr(0, 2));
                    })
                    .Ok());
    return names;
  }

  Names Plays() {
    Names names;
    EXPECT_TRUE(log.Read([&](const PlayRecord& play) {
                     names.push_back(play.Nick + "/" + play.Game.substr(0, 2));
                   })
                    .Ok());
    return names;
  }

  TempDir dir;
  ClassFiles files{dir.Folder()};
  LRNUsers users;
  LRNSesss results;
  PlayLog log;
};

// A removed pupil leaves nothing behind: the name, its records and its plays, in any letter case.
TEST_F(ClassFilesTest, RemovingAPupilTakesResultsAndPlays) {
  const PupilChange removed = files.RemovePupil("  КИРА ");
  ASSERT_TRUE(removed.Ok()) << removed.Text;
  EXPECT_TRUE(removed.InPlayersFile);
  EXPECT_TRUE(removed.Results);
  EXPECT_EQ(removed.Plays, 2);
  EXPECT_EQ(removed.Text, "Ученик «КИРА» удалён вместе с результатами.");
  EXPECT_EQ(Players(), (Names{"Зунта", "Лада", "Мила"}));
  EXPECT_EQ(Records(), (Names{"Мила/0A", "Гость/0B"}));
  EXPECT_EQ(Plays(), (Names{"Мила/0A"}));

  // A guest of the results file alone is a pupil to remove as well.
  const PupilChange guest = files.RemovePupil("Гость");
  ASSERT_TRUE(guest.Ok()) << guest.Text;
  EXPECT_FALSE(guest.InPlayersFile);
  EXPECT_TRUE(guest.Results);
  EXPECT_EQ(Records(), (Names{"Мила/0A"}));
}

// What is refused changes nothing, and says why in the user's words.
TEST_F(ClassFilesTest, RefusedRemovalsAndRenamesChangeNothing) {
  struct Case {
    const char* from;
    const char* to;  // nullptr: a removal
    PupilProblem problem;
    const char* text;
  };
  const Case cases[] = {
      {"Юра", nullptr, PupilProblem::NotFound,
       "Ученика «Юра» нет ни в списке игроков, ни в результатах."},
      {"   ", nullptr, PupilProblem::EmptyName, "Псевдоним не задан."},
      {"зунта", nullptr, PupilProblem::BuiltIn,
       "Встроенный псевдоним «Зунта» нельзя удалить, переименовать или дать ученику."},
      {"Ki\xC3\xA9", nullptr, PupilProblem::UnstorableName, nullptr},
      {"Юра", "Яна", PupilProblem::NotFound,
       "Ученика «Юра» нет ни в списке игроков, ни в результатах."},
      {"Кира", "мила", PupilProblem::NameTaken, "Псевдоним «мила» уже есть: выберите другой."},
      {"Кира", "гость", PupilProblem::NameTaken, "Псевдоним «гость» уже есть: выберите другой."},
      {"Мила", "Кира ", PupilProblem::NameTaken, "Псевдоним «Кира» уже есть: выберите другой."},
      {"Кира", "Кира", PupilProblem::NameTaken, "Новый псевдоним «Кира» совпадает со старым."},
      {"Кира", "Зунта", PupilProblem::BuiltIn, nullptr},
      {"Зунта", "Кира2", PupilProblem::BuiltIn, nullptr},
      {"Кира", "Ки\tра", PupilProblem::UnstorableName, nullptr},
      {"Кира", "", PupilProblem::EmptyName, "Псевдоним не задан."},
  };
  const std::string players = ReadFileBytes(files.PlayersPath());
  const std::string records = ReadFileBytes(files.ResultsPath());
  const std::string plays = ReadFileBytes(files.LogPath());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + (c.to ? c.to : "(removed)"));
    const PupilChange change = c.to ? files.RenamePupil(c.from, c.to) : files.RemovePupil(c.from);
    EXPECT_EQ(change.Problem, c.problem);
    EXPECT_FALSE(change.Ok());
    if (c.text != nullptr) {
      EXPECT_EQ(change.Text, c.text);
    }
    EXPECT_FALSE(change.Text.empty());
    EXPECT_EQ(ReadFileBytes(files.PlayersPath()), players);
    EXPECT_EQ(ReadFileBytes(files.ResultsPath()), records);
    EXPECT_EQ(ReadFileBytes(files.LogPath()), plays);
  }
}

// A renamed pupil keeps everything under the new name: the place in the list, the last used
// name, every record and every play; nobody else is touched.
TEST_F(ClassFilesTest, RenamingMovesEverythingToTheNewName) {
  const PupilChange renamed = files.RenamePupil("кира", "Кирилл");
  ASSERT_TRUE(renamed.Ok()) << renamed.Text;
  EXPECT_EQ(renamed.Text, "Ученик «кира» переименован в «Кирилл».");
  EXPECT_TRUE(renamed.InPlayersFile);
  EXPECT_TRUE(renamed.Results);
  EXPECT_EQ(renamed.Plays, 2);
  EXPECT_EQ(Players(), (Names{"Зунта", "Кирилл", "Лада", "Мила"}));
  EXPECT_EQ(users.Current(), "Кирилл");
  EXPECT_EQ(Records(), (Names{"Кирилл/0A", "Мила/0A", "Кирилл/0B", "Гость/0B"}));
  EXPECT_EQ(Plays(), (Names{"Кирилл/0A", "Мила/0A", "Кирилл/0B"}));

  // A change of letter case alone is a rename too.
  const PupilChange cased = files.RenamePupil("Кирилл", "КИРИЛЛ");
  ASSERT_TRUE(cased.Ok()) << cased.Text;
  EXPECT_EQ(Players(), (Names{"Зунта", "КИРИЛЛ", "Лада", "Мила"}));
  EXPECT_EQ(Records(), (Names{"КИРИЛЛ/0A", "Мила/0A", "КИРИЛЛ/0B", "Гость/0B"}));
  EXPECT_EQ(Plays(), (Names{"КИРИЛЛ/0A", "Мила/0A", "КИРИЛЛ/0B"}));

  // A guest of the results file is renamed there and stays off the players list.
  const PupilChange guest = files.RenamePupil("Гость", "Гостья");
  ASSERT_TRUE(guest.Ok()) << guest.Text;
  EXPECT_FALSE(guest.InPlayersFile);
  EXPECT_EQ(Players(), (Names{"Зунта", "КИРИЛЛ", "Лада", "Мила"}));
  EXPECT_EQ(Records(), (Names{"КИРИЛЛ/0A", "Мила/0A", "КИРИЛЛ/0B", "Гостья/0B"}));
}

// The term's files go whole into the archive of the day, the class starts empty, and a second
// archive of the same day gets a folder of its own.
TEST_F(ClassFilesTest, ArchivingMovesTheTermAndLeavesAnEmptyClass) {
  const std::string players = ReadFileBytes(files.PlayersPath());
  const std::string records = ReadFileBytes(files.ResultsPath());
  const std::string plays = ReadFileBytes(files.LogPath());
  const ClassArchive archive = files.Archive(kSunday);
  ASSERT_TRUE(archive.Ok()) << archive.Text;
  const fs::path folder = dir / "Архив" / "2025-01-05";
  EXPECT_EQ(PathOf(archive.Folder), folder / "");
  EXPECT_EQ(archive.Moved, (Names{"vusers.ctr", "vgames.ctr", "vplays.csv"}));
  EXPECT_EQ(ReadFileBytes(folder / "vusers.ctr"), players);
  EXPECT_EQ(ReadFileBytes(folder / "vgames.ctr"), records);
  EXPECT_EQ(ReadFileBytes(folder / "vplays.csv"), plays);
  EXPECT_EQ(Players(), Names{"Зунта"});
  EXPECT_EQ(Records(), Names{});
  EXPECT_FALSE(fs::exists(files.LogPath()));
  // Nothing else lies in the archive: no staged files, no temporary ones.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 3);

  Played("Мила", kGeometry);
  ASSERT_TRUE(users.UserAdd("Мила").Value());
  const ClassArchive second = files.Archive(kSunday);
  ASSERT_TRUE(second.Ok()) << second.Text;
  EXPECT_EQ(PathOf(second.Folder), dir / "Архив" / "2025-01-05-2" / "");
  EXPECT_EQ(ReadFileBytes(folder / "vplays.csv"), plays);
  EXPECT_EQ(Players(), Names{"Зунта"});
  EXPECT_FALSE(fs::exists(files.LogPath()));
}

// A change cut off by a crash waits in its journal: it goes with its file, so that the archive
// reads as the change left it, and the new class has no journal that belongs to another file.
TEST_F(ClassFilesTest, ArchivingTakesAWaitingJournalAlong) {
  const std::string journal = StoreJournal::PathFor(files.ResultsPath());
  WriteFileBytes(journal, "ZUNTAJNL cut short");
  const ClassArchive archive = files.Archive(kSunday);
  ASSERT_TRUE(archive.Ok()) << archive.Text;
  EXPECT_FALSE(fs::exists(journal));
  EXPECT_EQ(ReadFileBytes(StoreJournal::PathFor(archive.Folder + "vgames.ctr")),
            "ZUNTAJNL cut short");
  EXPECT_EQ(Records(), Names{});
}

// The files that file systems made by one OpenFilesStay have open, by name, and how often a
// replace was refused for it.
struct OpenFiles {
  std::map<std::string, int> open;
  int refusedReplaces = 0;
};

// Answers as Windows does: a name whose file is open, by anyone and however shared, cannot be
// given another file (EACCES), so a file must be let go before its name is replaced.
class OpenFilesStay final : public testing::ForwardingFileSystem {
 public:
  explicit OpenFilesStay(std::shared_ptr<OpenFiles> files) : files_(std::move(files)) {}

  OpenResult Open(const std::string& path, OpenMode mode) override {
    return Held(ForwardingFileSystem::Open(path, mode), path);
  }
  OpenResult CreateNew(const std::string& path) override {
    return Held(ForwardingFileSystem::CreateNew(path), path);
  }
  int Replace(const std::string& from, const std::string& to) override {
    if (files_->open[to] > 0) {
      ++files_->refusedReplaces;
      return EACCES;
    }
    return ForwardingFileSystem::Replace(from, to);
  }

 private:
  class HeldFile final : public testing::ForwardingStoreFile {
   public:
    HeldFile(std::unique_ptr<StoreFile> inner, std::shared_ptr<OpenFiles> files, std::string path)
        : ForwardingStoreFile(std::move(inner)), files_(std::move(files)), path_(std::move(path)) {
      ++files_->open[path_];
    }
    ~HeldFile() override { Let(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    int Close() override {
      Let();
      return ForwardingStoreFile::Close();
    }

   private:
    void Let() {
      if (held_) --files_->open[path_];
      held_ = false;
    }
    std::shared_ptr<OpenFiles> files_;
    std::string path_;
    bool held_ = true;
  };

  OpenResult Held(OpenResult opened, const std::string& path) {
    if (opened.file) opened.file = std::make_unique<HeldFile>(std::move(opened.file), files_, path);
    return opened;
  }

  std::shared_ptr<OpenFiles> files_;
};

// Where an open file's name cannot be replaced, the archive lets go of its own lock on each file
// before the new one takes its name, and ends as anywhere else.
TEST_F(ClassFilesTest, ArchivingWorksWhereAnOpenFileCannotBeReplaced) {
  const std::string players = ReadFileBytes(files.PlayersPath());
  const std::string records = ReadFileBytes(files.ResultsPath());
  const auto open = std::make_shared<OpenFiles>();
  ClassFiles windowsLike(dir.Folder(), {},
                         [open] { return std::make_unique<OpenFilesStay>(open); });
  const ClassArchive archive = windowsLike.Archive(kSunday);
  ASSERT_TRUE(archive.Ok()) << archive.Text;
  EXPECT_EQ(open->refusedReplaces, 2);  // the players file and the results file, once each
  EXPECT_EQ(ReadFileBytes(archive.Folder + "vusers.ctr"), players);
  EXPECT_EQ(ReadFileBytes(archive.Folder + "vgames.ctr"), records);
  EXPECT_EQ(Players(), Names{"Зунта"});
  EXPECT_EQ(Records(), Names{});
  EXPECT_FALSE(fs::exists(files.LogPath()));
  EXPECT_EQ(std::distance(fs::directory_iterator(PathOf(archive.Folder)), {}), 3);
  for (const auto& [path, count] : open->open) EXPECT_EQ(count, 0) << path;
}

// An empty folder has no term to archive.
TEST(ClassFilesArchive, AnEmptyFolderHasNothingToArchive) {
  TempDir dir;
  ClassFiles files(dir.Folder());
  const ClassArchive archive = files.Archive(kSunday);
  EXPECT_EQ(archive.Problem, ArchiveProblem::NothingToArchive);
  EXPECT_FALSE(fs::exists(dir / "Архив"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 0);
}

}  // namespace
}  // namespace zunta
