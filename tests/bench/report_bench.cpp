// The class report of a busy computer class: 1,000 pupils who have each won the same 100 games,
// 100,000 records. The whole report (both files read through the stores, the library scanned,
// the page made and written) beside its parts, so that a slow one shows. The goals: the whole
// report in under a second; at 1,000,000 records (ZUNTA_BENCH_PUPILS=10000) at most 200 MB of
// memory, measured on the command with /usr/bin/time -v.
//
// With ZUNTA_BENCH_CLASS_FOLDER set, the class's folder is made there and kept, so that the
// command itself can be measured on it: `/usr/bin/time -v zunta-tool report FOLDER -o r.html`.
// ZUNTA_BENCH_PUPILS changes the number of pupils: 10000 makes the 1,000,000 records at which the
// report's memory is measured.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "../core/players/store_bytes.h"
#include "core/files/whole_file.h"
#include "core/game/game_library.h"
#include "core/game/zunta_game.h"
#include "core/players/player_registry.h"
#include "core/players/result_store.h"
#include "core/report/class_report.h"
#include "core/report/report_csv.h"
#include "core/report/report_files.h"
#include "core/report/report_html.h"
#include "core/text/code_page.h"
#include "temp_dir.h"

namespace {

using namespace zunta;
using namespace zunta::testing;
namespace fs = std::filesystem;

constexpr int kGames = 100;

int PupilCount() {
  const char* given = std::getenv("ZUNTA_BENCH_PUPILS");
  const int pupils = given != nullptr ? std::atoi(given) : 0;
  return pupils > 0 ? pupils : 1000;
}

const int kPupils = PupilCount();

std::string Nick(int pupil) {
  char nick[32];
  std::snprintf(nick, sizeof nick, "Ученик%04d", pupil);
  return nick;
}

std::string GameId(int game) {
  char id[40];
  std::snprintf(id, sizeof id, "6F9619FF8B86D011B42D00C04FC9%04X", game);
  return id;
}

// The class's folder: players file, results file (records as later wins leave them, in random
// order) and a Data folder of the 100 games.
class ClassFolder {
 public:
  ClassFolder() {
    if (const char* kept = std::getenv("ZUNTA_BENCH_CLASS_FOLDER")) {
      folder_ = fs::path(kept);
      fs::create_directories(folder_);
    } else {
      temp_.emplace();
      folder_ = temp_->Path();
    }
    std::string players = Header() + ArrayHeader(0x2008, kPupils + 1);
    players += U16(static_cast<uint16_t>(kZunta.size())) + std::string(kZunta);
    for (int pupil = 0; pupil < kPupils; ++pupil) {
      const std::string nick = ToCodePage(Nick(pupil));
      players += U16(static_cast<uint16_t>(nick.size())) + nick;
    }
    WriteFileBytes(folder_ / "vusers.ctr", players);

    std::vector<std::pair<int, int>> pairs;
    for (int pupil = 0; pupil < kPupils; ++pupil) {
      for (int game = 0; game < kGames; ++game) pairs.emplace_back(pupil, game);
    }
    std::shuffle(pairs.begin(), pairs.end(), std::mt19937(42));
    std::string results = Header() + ArrayHeader(0x200C, static_cast<int32_t>(pairs.size() + 1));
    results += EmptyValue();
    for (const auto& [pupil, game] : pairs) {
      const int64_t best = 1000 + (pupil * 7 + game * 13) % 5000;
      results +=
          UpdatedRecord(ToCodePage(Nick(pupil)), GameId(game), best, static_cast<double>(best + 50),
                        2 + (pupil + game) % 5, 1 + pupil % 4);
    }
    WriteFileBytes(folder_ / "vgames.ctr", results);

    for (int game = 0; game < kGames; ++game) {
      char name[32];
      std::snprintf(name, sizeof name, "%03d-game", game + 1);
      fs::create_directories(folder_ / "Data" / name);
      ZUNTAGame record;
      record.SetID(GameId(game));
      record.SetSubtitle("Игра " + std::to_string(game + 1) + ": основные понятия");
      for (int task = 0; task < 10; ++task) record.AddTask("Часть одна\r\nчасть две\r\nтри");
      record.Store((folder_ / "Data" / name / "index.vlk").string());
    }
  }

  std::string Folder() const { return folder_.string() + "/"; }

 private:
  std::optional<TempDir> temp_;
  fs::path folder_;
};

const ClassFolder& TheClass() {
  static const ClassFolder folder;
  return folder;
}

struct ClassData {
  std::vector<std::string> players;
  std::vector<ResultRecord> records;
  std::vector<GameEntry> library;
};

std::optional<ClassData> ReadClass(const std::string& folder) {
  LRNUsers users;
  users.SetPath(folder + "vusers.ctr");
  LRNSesss results;
  results.SetPath(folder + "vgames.ctr");
  const auto players = users.UsersGet();
  const auto records = results.RecordsGet();
  if (!players.Ok() || !records.Ok()) return std::nullopt;
  ClassData data{players.Value(), records.Value(), {}};
  ZUNTAGame scratch;
  ScanGameLibrary(folder + "Data/", scratch, data.library, {});
  return data;
}

const ClassData& TheData() {
  static const ClassData data = *ReadClass(TheClass().Folder());
  return data;
}

// Everything the command does: read the files in one pass, scan, compute, write the page.
void BM_WholeReport(benchmark::State& state) {
  const std::string folder = TheClass().Folder();
  TempDir out;
  const std::string page = (out / "report.html").string();
  for (auto _ : state) {
    ReportSources sources;
    sources.Folder = folder;
    sources.DataFolders = {folder + "Data/"};
    const ReportReading reading = ReadClassReport(sources);
    if (!reading.Ok() || reading.Report->RecordCount() != static_cast<size_t>(kPupils) * kGames) {
      state.SkipWithError("the class folder did not read");
      break;
    }
    ReportOutputs outputs;
    outputs.HtmlPath = page;
    if (!WriteClassReport(*reading.Report, outputs).Ok()) {
      state.SkipWithError("the page was not written");
      break;
    }
  }
  state.counters["records"] = kPupils * kGames;
}
BENCHMARK(BM_WholeReport)->Unit(benchmark::kMillisecond);

// The two store reads alone, under their shared locks.
void BM_ReadStores(benchmark::State& state) {
  const std::string folder = TheClass().Folder();
  for (auto _ : state) {
    LRNUsers users;
    users.SetPath(folder + "vusers.ctr");
    LRNSesss results;
    results.SetPath(folder + "vgames.ctr");
    const auto players = users.UsersGet();
    const auto records = results.RecordsGet();
    if (!players.Ok() || !records.Ok()) {
      state.SkipWithError("a store did not read");
      break;
    }
    benchmark::DoNotOptimize(records.Value().data());
  }
}
BENCHMARK(BM_ReadStores)->Unit(benchmark::kMillisecond);

// The library scan of the 100 games alone.
void BM_ScanLibrary(benchmark::State& state) {
  const std::string data = TheClass().Folder() + "Data/";
  for (auto _ : state) {
    ZUNTAGame scratch;
    std::vector<GameEntry> library;
    benchmark::DoNotOptimize(ScanGameLibrary(data, scratch, library, {}));
  }
}
BENCHMARK(BM_ScanLibrary)->Unit(benchmark::kMillisecond);

// The figures from lists in memory.
void BM_ComputeFigures(benchmark::State& state) {
  const ClassData& data = TheData();
  for (auto _ : state) {
    const ClassReport report(data.players, data.records, data.library);
    benchmark::DoNotOptimize(report.Games().data());
  }
}
BENCHMARK(BM_ComputeFigures)->Unit(benchmark::kMillisecond);

// The page from the figures; its size in bytes is the counter.
void BM_MakePage(benchmark::State& state) {
  const ClassData& data = TheData();
  const ClassReport report(data.players, data.records, data.library);
  size_t size = 0;
  for (auto _ : state) {
    const std::string html = ReportHtml(report, {"", "", {}});
    size = html.size();
    benchmark::DoNotOptimize(html.data());
  }
  state.counters["page_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_MakePage)->Unit(benchmark::kMillisecond);

// The five CSV files from the figures.
void BM_MakeCsv(benchmark::State& state) {
  const ClassData& data = TheData();
  const ClassReport report(data.players, data.records, data.library);
  for (auto _ : state) {
    const std::vector<CsvFile> files = ReportCsvFiles(report, ';');
    benchmark::DoNotOptimize(files.data());
  }
}
BENCHMARK(BM_MakeCsv)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
