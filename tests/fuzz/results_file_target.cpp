/*
 * Runs one LRNSesss over a file made of the input and compares what its readers and changes
 * report. After Init, three readers must agree on whether the file reads. If it does not, adding
 * and removing must both fail with error 11 and leave the bytes as they were. If it does, a win is
 * added to the first record, then one for a new pseudonym, whose records are removed again.
 */
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "core/players/result_store.h"
#include "fuzz_targets.h"

namespace zunta::fuzz {

namespace {

constexpr const char* kTarget = "results file";

void Require(bool ok, const std::string& what) {
  if (!ok) FuzzFailure(kTarget, what);
}

}  // namespace

void FuzzResultsFile(std::string_view input, const std::string& folder) {
  StartAfresh(folder);
  const std::string path = folder + "vgames.ctr";
  WriteWhole(path, input);
  LRNSesss results;
  results.SetLockWait(BriefLockWait());
  results.SetPath(path);

  const auto init = results.Init();
  Require(init.Ok() || init.Error().number == 2, "Init raised an error that content cannot cause");
  // What the readers put in these is not checked, only whether the calls succeed.
  Currency best, average;
  int32_t grade = 0, wins = 0;
  std::string holder;
  const auto stat = results.GetStat("Кира", "{G}", best, average, grade, wins);
  const auto record = results.BestAbs("{G}", best, holder);
  const auto records = results.RecordsGet();
  // Both are held to RecordsGet, so the three succeed or fail together and its result alone can
  // choose the path below.
  Require(stat.Ok() == records.Ok() && record.Ok() == records.Ok(),
          "the readers disagree on whether the file reads");
  bool isBest = false;
  if (!records.Ok()) {
    Require(records.Error().number == 11, "RecordsGet raised other than 11 on a damaged file");
    const auto added = results.GameAdd("Кира", "{G}", Currency::FromWhole(400), 3, isBest);
    Require(!added.Ok() && added.Error().number == 11, "a damaged file was changed");
    const auto removed = results.GameRemove("Кира");
    Require(!removed.Ok() && removed.Error().number == 11, "a damaged file was changed");
    Require(ReadWhole(path) == input, "a damaged file was written");
    return;
  }
  const std::vector<ResultRecord> before = records.Value();

  // A further win of the first record updates it (or, when its texts do not survive the code
  // page, adds a record); a win of a new pair appends one.
  if (!before.empty()) {
    const ResultRecord& first = before.front();
    const auto added = results.GameAdd(first.Nick, first.Game, Currency::FromWhole(400), 3, isBest);
    bool anyAtLimit = false;
    for (const ResultRecord& r : before) {
      // A win count at 2147483647 cannot go up by one, so error 11 is accepted below when some
      // record is there.
      anyAtLimit = anyAtLimit || r.Wins == std::numeric_limits<int32_t>::max();
    }
    if (!added.Ok()) {
      Require(added.Error().number == 11 && anyAtLimit, "GameAdd failed on a sound file");
    } else {
      const auto after = results.RecordsGet();
      Require(after.Ok(), "the file does not read after an update");
      // before is a copy, so first.Wins is still the count from before the win: 2 must now read 3.
      // Equal sizes also mean that the new list is not empty when front() is called.
      const bool updated =
          after.Value().size() == before.size() && after.Value().front().Wins == first.Wins + 1;
      Require(updated || after.Value().size() == before.size() + 1,
              "an update neither updated nor added a record");
    }
  }
  // Read again because the win above may have added a record, which makes the size of before out
  // of date.
  const auto sizeBefore = results.RecordsGet();
  Require(sizeBefore.Ok(), "the file does not read");
  const auto added = results.GameAdd("Новичок", "{NEW}", Currency::FromWhole(500), 4, isBest);
  Require(added.Ok(), "a first win failed on a sound file");
  const auto afterAdd = results.RecordsGet();
  // Not exactly one more: the input may already hold this pair, and its win then adds no record.
  Require(afterAdd.Ok() && afterAdd.Value().size() >= sizeBefore.Value().size(),
          "a first win lost records");
  const auto removed = results.GameRemove("Новичок");
  Require(removed.Ok() && removed.Value(), "GameRemove failed on a sound file");
  const auto afterRemove = results.RecordsGet();
  Require(afterRemove.Ok(), "the file does not read after a removal");
  // The input may hold records of this pseudonym in other games, so the whole list is searched.
  for (const ResultRecord& r : afterRemove.Value()) {
    Require(r.Nick != "Новичок", "a removed pseudonym keeps a record");
  }
}

}  // namespace zunta::fuzz
