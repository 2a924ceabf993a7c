#include <unistd.h>

#include <cstdio>
#include <limits>
#include <string>

#include "core/players/player_registry.h"
#include "core/players/result_store.h"
#include "core/store/store_journal.h"
#include "core/store/store_result.h"
#include "fuzz_targets.h"
#include "journal_target_files.h"

namespace zunta::fuzz {

namespace {

constexpr const char* kTarget = "store journal";

void Require(bool ok, const std::string& what) {
  if (!ok) FuzzFailure(kTarget, what);
}

// The input as a journal: with its first byte odd, its CRC-32 is made right first.
std::string JournalOf(std::string_view input) {
  if (input.empty()) return {};
  std::string journal(input.substr(1));
  if ((static_cast<uint8_t>(input[0]) & 1) != 0 && journal.size() >= 4) {
    journal.resize(journal.size() - 4);
    journal += journal_target::Little(Crc32(journal), 4);
  }
  return journal;
}

// A change that found a stale journal refused itself and kept the journal, byte for byte, under
// the first name of a stale journal, leaving the file alone; the next change then works on the
// file as it is. Returns whether that happened; removes the kept journal.
bool SetAside(const StoreResult<bool>& change, const std::string& path, std::string_view journal,
              std::string_view file) {
  const std::string aside = path + "-journal.stale-1";
  if (access(aside.c_str(), F_OK) != 0) return false;
  Require(!change.Ok() && change.Error().number == 12 &&
              change.Error().source.find(aside) != std::string::npos,
          "a journal was set aside without error 12 naming it");
  Require(ReadWhole(aside) == journal, "the journal set aside is not the journal found");
  Require(ReadWhole(path) == file, "a stale journal changed the file");
  std::remove(aside.c_str());
  return true;
}

}  // namespace

void FuzzStoreJournal(std::string_view input, const std::string& folder) {
  StartAfresh(folder);
  const std::string journal = JournalOf(input);
  {
    const std::string path = folder + "vgames.ctr";
    WriteWhole(path, journal_target::ResultsFile());
    WriteWhole(path + "-journal", journal);
    LRNSesss results;
    results.SetLockWait(BriefLockWait());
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
    auto added = results.GameAdd("Кира", "{G}", Currency::FromWhole(400), 3, isBest);
    Require(access((path + "-journal").c_str(), F_OK) != 0, "a change left the journal it found");
    if (SetAside(added, path, journal, journal_target::ResultsFile())) {
      added = results.GameAdd("Кира", "{G}", Currency::FromWhole(400), 3, isBest);
    }
    // The change sees the file as the reader did: the journal finished, or none.
    Require(added.Ok() == (before.Ok() && !atLimit),
            "the reader and the change saw different files");
    if (added.Ok()) Require(results.RecordsGet().Ok(), "the file does not read after a change");
  }
  {
    const std::string path = folder + "vusers.ctr";
    WriteWhole(path, journal_target::PlayersFile());
    WriteWhole(path + "-journal", journal);
    LRNUsers users;
    users.SetLockWait(BriefLockWait());
    users.SetPath(path);
    const auto before = users.UsersGet();
    users.Count();
    users.Current();
    auto added = users.UserAdd("Лада");
    if (SetAside(added, path, journal, journal_target::PlayersFile()))
      added = users.UserAdd("Лада");
    Require(added.Ok() == before.Ok(), "the reader and the change saw different files");
    const auto after = users.UsersGet();
    Require(after.Ok() == before.Ok(), "a change made the file read differently");
  }
}

}  // namespace zunta::fuzz
