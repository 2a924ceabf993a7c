// Writes the seed corpora of the fuzz targets: fuzz_seed_maker <seed folder> <program folder>.
// Game seeds are the shipped games of the program folder's Data/ and a few small ones; store
// seeds are files that the stores themselves make; settings seeds are files as the program
// writes them and as people edit them.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/app/pini_file.h"
#include "core/app/saved_settings.h"
#include "core/game/zunta_game.h"
#include "core/players/player_registry.h"
#include "core/players/result_store.h"
#include "core/store/store_journal.h"
#include "journal_target_files.h"

namespace fs = std::filesystem;
using namespace zunta;

namespace {

void Write(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void GameSeeds(const fs::path& out, const fs::path& programFolder) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(programFolder / "Data", ec)) {
    const fs::path game = entry.path() / "index.vlk";
    if (fs::is_regular_file(game))
      fs::copy_file(game, out / entry.path().filename(), fs::copy_options::overwrite_existing, ec);
  }
  ZUNTAGame small;
  small.SetID("5F3A9C0D1E2B4A6F8C7D9E0A1B2C3D4E");
  small.SetSubtitle("Тест");
  small.AddTask("Часть\r\nвторая");
  small.Store((out / "small.vlk").string());
  ZUNTAGame empty;
  empty.SetID("ID");
  empty.Store((out / "no-tasks.vlk").string());
  // An array of variants for the texts: the reader accepts it, Store never writes it.
  std::string variants = Read(out / "small.vlk").substr(0, 64);
  variants += std::string("\x0C\x20\x01\x00\x02\x00\x00\x00\x00\x00\x00\x00", 12);
  variants += std::string("\x00\x00\x08\x00\x01\x00\x41", 7);
  variants += std::string("\x08\x20\x01\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00", 14);
  Write(out / "variants.vlk", variants);
}

// A store call that must work: seeds that cannot be made are a broken build.
template <typename T>
void Must(const StoreResult<T>& result, const char* what) {
  if (result.Ok()) return;
  std::fprintf(stderr, "fuzz_seed_maker: %s failed with error %d (%s)\n", what,
               static_cast<int>(result.Error().number), result.Error().source.c_str());
  std::exit(1);
}

void PlayersSeeds(const fs::path& out) {
  const auto make = [&](const char* name, const std::vector<std::string>& nicks,
                        const char* current, const char* removed) {
    const fs::path path = out / name;
    fs::remove(path);
    LRNUsers users;
    users.SetPath(path.string());
    Must(users.Init(), "Init");
    for (const auto& nick : nicks) Must(users.UserAdd(nick), "UserAdd");
    if (current != nullptr) users.SetCurrent(current);
    if (removed != nullptr) Must(users.UserRemove(removed), "UserRemove");
  };
  make("new.ctr", {}, nullptr, nullptr);
  make("three.ctr", {"Кира", "Мила", "Alla"}, "Кира", nullptr);
  make("removed.ctr", {"Кира", "Мила", "Лада", "Юра"}, "Юрий Владимирович", "Лада");
}

void ResultsSeeds(const fs::path& out) {
  const auto make = [&](const char* name, int wins, bool remove) {
    const fs::path path = out / name;
    fs::remove(path);
    LRNSesss results;
    results.SetPath(path.string());
    Must(results.Init(), "Init");
    bool isBest = false;
    for (int i = 0; i < wins; ++i) {
      Must(results.GameAdd(i % 2 == 0 ? "Кира" : "Мила", "{G}", Currency::FromWhole(500 - 10 * i),
                           3, isBest),
           "GameAdd");
    }
    Must(results.GameAdd("Юра", "{H}", Currency::FromWhole(700), 5, isBest), "GameAdd");
    if (remove) Must(results.GameRemove("Кира"), "GameRemove");
  };
  make("new.ctr", 0, false);
  make("first-wins.ctr", 2, false);
  make("updated.ctr", 5, false);
  make("removed.ctr", 5, true);
}

void SettingsSeeds(const fs::path& out) {
  const fs::path written = out / "written.ini";
  fs::remove(written);
  PIniFile ini(written.string());
  ClosingSettings closing;
  closing.CurrentUser = "Кира";
  closing.Left = 1234.5;
  closing.Top = 567;
  closing.NetFolder = "/srv/zunta/";
  for (size_t i = 0; i < closing.SoundSwitches.size(); ++i) {
    closing.SoundSwitches[i] = static_cast<int32_t>(i % 2);
  }
  SaveSettingsAtClose(closing, ini, [](const std::string&) {});
  LoadApplicationId(ini, [] { return std::string("0123456789ABCDEF0123456789ABCDEF"); });
  Write(out / "by-hand.ini",
        "; edited by hand\n[sounds]\nSoundStart = 0\n  soundclose=\"1\"\n[Main]\nLeft=-15\n"
        "Top = 2147483648\n[\xCD\xE0\xF1\xF2\xF0\xEE\xE9\xEA\xE8]\n\xCA\xEB\xFE\xF7=1\n");
}

void JournalSeeds(const fs::path& out) {
  // As the fuzz target reads them: a first byte (odd: make the CRC-32 right), then a journal of a
  // change to the file the target puts it beside.
  using fuzz::journal_target::Little;
  const std::string players = fuzz::journal_target::PlayersFile();
  const std::string results = fuzz::journal_target::ResultsFile();
  const std::string list = Little(0x2008, 2) + Little(1, 2) + Little(3, 4) + Little(0, 4) +
                           std::string("\x05\x00\xC7\xF3\xED\xF2\xE0\x04\x00\xCA\xE8\xF0\xE0", 13) +
                           std::string("\x04\x00\xCB\xE0\xE4\xE0", 6);
  const Patch addLada[] = {{64, list}};
  const std::string even(1, '\x00');
  const std::string odd(1, '\x01');
  Write(out / "list.jnl", even + StoreJournal::Encode(players, addLada));
  // The results file's one record appended again, then its count raised.
  const std::string record = results.substr(78);
  const std::string count = Little(3, 4);
  const Patch append[] = {{results.size(), record}, {68, count}};
  Write(out / "count.jnl", odd + StoreJournal::Encode(results, append));
  Write(out / "empty.jnl", even + StoreJournal::Encode(players, {}));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_seed_maker <seed folder> <program folder>\n");
    return 2;
  }
  const fs::path seeds = argv[1];
  const struct {
    const char* target;
    void (*make)(const fs::path&);
  } makers[] = {{"players_file", PlayersSeeds},
                {"results_file", ResultsSeeds},
                {"settings_file", SettingsSeeds},
                {"store_journal", JournalSeeds}};
  for (const auto& maker : makers) {
    fs::create_directories(seeds / maker.target);
    maker.make(seeds / maker.target);
  }
  fs::create_directories(seeds / "game_file");
  GameSeeds(seeds / "game_file", argv[2]);
  return 0;
}
