// The game file type registration that every start makes: once the user's entry is in place, or
// the installed package declares the type, a start should cost a few reads and no rebuild of the
// mime database.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/app/file_type.h"
#include "temp_dir.h"

namespace {

using zunta::testing::TempDir;
using zunta::testing::WriteFileBytes;

void Register(benchmark::State& state, bool systemPackage) {
  TempDir dir;
  const std::filesystem::path system = dir / "system";
  std::filesystem::create_directories(system / "mime" / "packages");
  if (systemPackage) {
    WriteFileBytes(system / "mime" / "packages" / "x-zunta-game.xml",
                   "<mime-type type=\"application/x-zunta-game\">");
  }
  setenv("XDG_DATA_HOME", (dir / "user").c_str(), 1);
  setenv("XDG_DATA_DIRS", system.c_str(), 1);
  const std::string icon = (dir / "zunta.svg").string();
  WriteFileBytes(icon, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  // The first start writes the entry; the ones measured find it.
  zunta::RegisterFileType("ZUNTA", ".vlk", "Quarn ZUNTA Game", icon);
  for (auto _ : state) {
    benchmark::DoNotOptimize(zunta::RegisterFileType("ZUNTA", ".vlk", "Quarn ZUNTA Game", icon));
  }
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_DATA_DIRS");
}

void BM_RegisterUserEntryInPlace(benchmark::State& state) {
  Register(state, false);
}
BENCHMARK(BM_RegisterUserEntryInPlace)->Unit(benchmark::kMillisecond);

void BM_RegisterSystemPackage(benchmark::State& state) {
  Register(state, true);
}
BENCHMARK(BM_RegisterSystemPackage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
