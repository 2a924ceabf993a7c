#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../fuzz/fuzz_targets.h"
#include "../players/store_bytes.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using namespace zunta::testing;
namespace fs = std::filesystem;

struct Target {
  const char* name;
  void (*body)(std::string_view, const std::string&);
};

constexpr Target kTargets[] = {
    {"game_file", fuzz::FuzzGameFile},         {"players_file", fuzz::FuzzPlayersFile},
    {"results_file", fuzz::FuzzResultsFile},   {"settings_file", fuzz::FuzzSettingsFile},
    {"store_journal", fuzz::FuzzStoreJournal},
};

// The files kept in a target's folder of findings.
std::vector<fs::path> Findings(const char* target) {
  std::vector<fs::path> files;
  const fs::path folder = fs::path(ZUNTA_SOURCE_DIR) / "tests" / "fuzz" / "regressions" / target;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().filename().string().front() != '.') {
      files.push_back(entry.path());
    }
  }
  return files;
}

// Every input that fuzzing once found breaking a target goes through that target again; a
// failure aborts this program with the rule that broke.
TEST(FuzzRegressions, EveryFindingPassesItsTarget) {
  for (const Target& target : kTargets) {
    for (const fs::path& file : Findings(target.name)) {
      SCOPED_TRACE(file.string());
      TempDir scratch;
      target.body(ReadFileBytes(file), scratch.Folder());
    }
  }
}

// The targets' rules hold for sound files, the shipped games among them, and for nothing at all:
// a target that failed on them would find nothing else.
TEST(FuzzRegressions, TargetsAcceptSoundFiles) {
  TempDir scratch;
  int games = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(ZUNTA_PROGRAM_DIR) / "Data")) {
    if (!fs::is_regular_file(entry.path() / "index.vlk")) continue;
    fuzz::FuzzGameFile(ReadFileBytes(entry.path() / "index.vlk"), scratch.Folder());
    ++games;
  }
  EXPECT_GT(games, 0);
  fuzz::FuzzPlayersFile(Header(TextValue(kKira)) + TextArray({kZunta, kKira, kMila}),
                        scratch.Folder());
  fuzz::FuzzResultsFile(Header() + ValueArray({EmptyValue(), NewRecord(kKira, "{G}", 500, 3),
                                               UpdatedRecord(kMila, "{G}", 400, 425.0, 2, 3)}),
                        scratch.Folder());
  fuzz::FuzzSettingsFile("[Sounds]\r\nSoundStart=0\r\n[Main]\r\nLeft=15\r\nTop=30\r\n",
                         scratch.Folder());
  for (const Target& target : kTargets) target.body("", scratch.Folder());
}

}  // namespace
}  // namespace zunta
