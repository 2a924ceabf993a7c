// Reading games and scanning the library, each beside a plain read of the same bytes: the scan
// at start-up should cost little more than reading the files does.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game/game_library.h"
#include "core/game/zunta_game.h"
#include "temp_dir.h"

namespace {

using zunta::GameEntry;
using zunta::ZUNTAGame;

// The bytes of a file with the same calls the reader makes: open, fstat, read, close.
std::string RawRead(const std::string& path) {
  std::string bytes;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  struct stat info {};
  if (fstat(fd, &info) == 0) {
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t filled = 0;
    while (filled < bytes.size()) {
      const ssize_t n = read(fd, bytes.data() + filled, bytes.size() - filled);
      if (n <= 0) break;
      filled += static_cast<size_t>(n);
    }
    bytes.resize(filled);
  }
  close(fd);
  return bytes;
}

// A definition of a few parts of ordinary Russian text.
std::string Definition(int game, int number) {
  return "Определение " + std::to_string(number) + " игры " + std::to_string(game) +
         " —\r\nэто утверждение,\r\nкоторое объясняет\r\nсмысл понятия через другие понятия.";
}

void StoreGame(const std::string& path, int game, int definitions) {
  ZUNTAGame record;
  record.SetID("5F3A9C0D1E2B4A6F8C7D9E0A1B2C3D4E");
  record.SetSubtitle("Игра номер " + std::to_string(game));
  record.SetQuestion("Соберите определение из частей");
  for (int i = 1; i <= definitions; ++i) record.AddTask(Definition(game, i));
  if (!record.Store(path)) std::fprintf(stderr, "cannot store %s\n", path.c_str());
}

struct BigGame {
  zunta::testing::TempDir dir;
  std::string path = (dir / "index.vlk").string();
  BigGame() { StoreGame(path, 1, 1000); }
};

struct Library {
  zunta::testing::TempDir dir;
  std::string dataFolder = dir.Folder();
  std::vector<std::string> files;
  Library() {
    for (int number = 1; number <= 999; ++number) {
      char name[32];
      std::snprintf(name, sizeof name, "%03d-игра", number);
      std::filesystem::create_directory(dir / name);
      files.push_back(dataFolder + name + "/index.vlk");
      StoreGame(files.back(), number, 50);
    }
  }
};

const BigGame& TheBigGame() {
  static const BigGame game;
  return game;
}

const Library& TheLibrary() {
  static const Library library;
  return library;
}

void BM_ReadGame1000Definitions(benchmark::State& state) {
  const std::string& path = TheBigGame().path;
  ZUNTAGame game;
  for (auto _ : state) {
    benchmark::DoNotOptimize(game.Read(path));
  }
  if (game.Count() != 1000) state.SkipWithError("the game did not read");
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_ReadGame1000Definitions);

// Read and then the first look at a task, which decodes every task of the game.
void BM_ReadGame1000DefinitionsAndTheirTexts(benchmark::State& state) {
  const std::string& path = TheBigGame().path;
  ZUNTAGame game;
  for (auto _ : state) {
    benchmark::DoNotOptimize(game.Read(path));
    benchmark::DoNotOptimize(game.Task(1).size());
  }
  if (game.Task(1000).empty()) state.SkipWithError("the tasks did not decode");
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_ReadGame1000DefinitionsAndTheirTexts);

void BM_RawReadGame1000Definitions(benchmark::State& state) {
  const std::string& path = TheBigGame().path;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RawRead(path));
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_RawReadGame1000Definitions);

void BM_ScanLibrary999Games(benchmark::State& state) {
  const Library& library = TheLibrary();
  ZUNTAGame game;
  std::vector<GameEntry> list;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zunta::ScanGameLibrary(library.dataFolder, game, list, {}));
  }
  if (list.size() != 1000) state.SkipWithError("the scan did not list every game");
}
BENCHMARK(BM_ScanLibrary999Games)->Unit(benchmark::kMillisecond);

void BM_RawReadLibrary999Games(benchmark::State& state) {
  const Library& library = TheLibrary();
  for (auto _ : state) {
    size_t total = 0;
    for (const std::string& file : library.files) total += RawRead(file).size();
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_RawReadLibrary999Games)->Unit(benchmark::kMillisecond);

// The scan and the plain read of its files in turn, each timed by itself, so that both see the
// same load of the machine: "ratio" is the scan's time over the read's, summed over the
// iterations. The two benchmarks above run a second apart and drift apart on a busy machine.
void BM_ScanOverRawRead999Games(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const Library& library = TheLibrary();
  ZUNTAGame game;
  std::vector<GameEntry> list;
  Clock::duration scan{};
  Clock::duration raw{};
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(zunta::ScanGameLibrary(library.dataFolder, game, list, {}));
    const auto scanned = Clock::now();
    size_t total = 0;
    for (const std::string& file : library.files) total += RawRead(file).size();
    benchmark::DoNotOptimize(total);
    const auto read = Clock::now();
    scan += scanned - start;
    raw += read - scanned;
    state.SetIterationTime(std::chrono::duration<double>(read - start).count());
  }
  if (list.size() != 1000) state.SkipWithError("the scan did not list every game");
  const auto ms = [](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
  };
  const double iterations = static_cast<double>(state.iterations());
  state.counters["scan_ms"] = ms(scan) / iterations;
  state.counters["raw_ms"] = ms(raw) / iterations;
  state.counters["ratio"] = ms(scan) / ms(raw);
}
BENCHMARK(BM_ScanOverRawRead999Games)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
