#include <unistd.h>

#include <cstdio>
#include <limits>
#include <string>

#include "core/players/player_registry.h"
#include "core/players/result_store.h"
#include "core/players/store_journal.h"
#include "fuzz_targets.h"

namespace zunta::fuzz {

namespace {

constexpr const char* kTarget = "store journal";

void Require(bool ok, const std::string& what) {
  if (!ok) FuzzFailure(kTarget, what);
}

std::string Little(uint64_t value, size_t size) {
  std::string out;
  for (size_t i = 0; i < size; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return out;
}

std::string Magic() {
  return std::string("2007 Quarn KLUV Data File\r\n\0\0", 29) + std::string(35, '\0');
}

// A players file of "Зунта" and "Кира", spelled out.
std::string PlayersFile() {
  return Magic() + Little(0x2008, 2) + Little(1, 2) + Little(2, 4) + Little(0, 4) + Little(5, 2) +
         "\xC7\xF3\xED\xF2\xE0" + Little(4, 2) + "\xCA\xE8\xF0\xE0";
}

// A results file with one record of Кира in game {G}, spelled out.
std::string ResultsFile() {
  const auto text = [](std::string_view bytes) {
    return Little(8, 2) + Little(bytes.size(), 2) + std::string(bytes);
  };
  const std::string record = Little(0x200C, 2) + Little(1, 2) + Little(6, 4) + Little(0, 4) +
                             text("\xCA\xE8\xF0\xE0") + text("{G}") + Little(6, 2) +
                             Little(5000000, 8) + Little(6, 2) + Little(5000000, 8) + Little(3, 2) +
                             Little(3, 4) + Little(2, 2) + Little(1, 2);
  return Magic() + Little(0x200C, 2) + Little(1, 2) + Little(2, 4) + Little(0, 4) + Little(0, 2) +
         record;
}

// The input as a journal: with its first byte odd, its CRC-32 is made right first.
std::string JournalOf(std::string_view input) {
  if (input.empty()) return {};
  std::string journal(input.substr(1));
  if ((static_cast<uint8_t>(input[0]) & 1) != 0 && journal.size() >= 4) {
    journal.resize(journal.size() - 4);
    journal += Little(Crc32(journal), 4);
  }
  return journal;
}

}  // namespace

void FuzzStoreJournal(std::string_view input, const std::string& folder) {
  const std::string journal = JournalOf(input);
  {
    const std::string path = folder + "vgames.ctr";
    WriteWhole(path, ResultsFile());
    WriteWhole(path + "-journal", journal);
    LRNSesss results(NewPlatformFileSystem(), 0);
    results.SetPath(path);
    const auto before = results.RecordsGet();
    Require(before.Ok() || before.Error().number == 11, "a journal made a reader fail oddly");
    bool atLimit = false;
    if (before.Ok()) {
      for (const ResultRecord& r : before.Value()) {
        atLimit = atLimit || (r.Wins == std::numeric_limits<int32_t>::max() && r.Nick == "Кира" &&
                              r.Game == "{G}");
      }
    }
    bool isBest = false;
    const auto added = results.GameAdd("Кира", "{G}", Currency::FromWhole(400), 3, isBest);
    Require(access((path + "-journal").c_str(), F_OK) != 0, "a change left the journal it found");
    // The change sees the file as the reader did: the journal finished, or none.
    Require(added.Ok() == (before.Ok() && !atLimit),
            "the reader and the change saw different files");
    if (added.Ok()) Require(results.RecordsGet().Ok(), "the file does not read after a change");
  }
  {
    const std::string path = folder + "vusers.ctr";
    WriteWhole(path, PlayersFile());
    WriteWhole(path + "-journal", journal);
    LRNUsers users(NewPlatformFileSystem(), 0);
    users.SetPath(path);
    const auto before = users.UsersGet();
    users.Count();
    users.Current();
    const auto added = users.UserAdd("Лада");
    Require(added.Ok() == before.Ok(), "the reader and the change saw different files");
    const auto after = users.UsersGet();
    Require(after.Ok() == before.Ok(), "a change made the file read differently");
  }
}

}  // namespace zunta::fuzz
