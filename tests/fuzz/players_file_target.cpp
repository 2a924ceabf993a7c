/*
 * Runs one LRNUsers over a file made of the input and holds its answers against each other and
 * against the file's bytes. After Init, UsersGet decides the path. When the list does not read,
 * both changes must be refused and the file must still equal the input. When it reads, Кира is
 * added and removed, with the list read after each step to compare sizes.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "core/players/player_registry.h"
#include "core/text/text_order.h"
#include "fuzz_targets.h"

namespace zunta::fuzz {

namespace {

constexpr const char* kTarget = "players file";

void Require(bool ok, const std::string& what) {
  if (!ok) FuzzFailure(kTarget, what);
}

size_t Occurrences(const std::vector<std::string>& list, std::string_view nick) {
  size_t count = 0;
  for (const std::string& entry : list) count += SameText(entry, nick) ? 1 : 0;
  return count;
}

}  // namespace

void FuzzPlayersFile(std::string_view input, const std::string& folder) {
  StartAfresh(folder);
  const std::string path = folder + "vusers.ctr";
  WriteWhole(path, input);
  LRNUsers users;
  users.SetLockWait(BriefLockWait());
  users.SetPath(path);

  const auto init = users.Init();
  Require(init.Ok() || init.Error().number == 2 || init.Error().number == 11,
          "Init raised an error that a file's content cannot cause");
  users.Current();
  const auto list = users.UsersGet();
  if (!list.Ok()) {
    Require(list.Error().number == 11, "UsersGet raised other than 11 on a damaged file");
    // A damaged file keeps every byte for a closer look: changes refuse it.
    const auto added = users.UserAdd("Кира");
    Require(!added.Ok() && added.Error().number == 11, "a damaged file was changed");
    users.SetCurrent("Лада");
    const auto removed = users.UserRemove("Мила");
    Require(!removed.Ok() && removed.Error().number == 11, "a damaged file was changed");
    // This also covers SetCurrent, whose outcome is not checked on this path.
    Require(ReadWhole(path) == input, "a damaged file was written");
    return;
  }
  const std::vector<std::string> before = list.Value();
  Require(!before.empty() && before[0] == "Зунта", "entry 0 is not the built-in pseudonym");
  // Count leaves out entry 0: a list of three entries must give 2.
  Require(users.Count() == static_cast<int32_t>(before.size()) - 1, "Count differs from the list");

  const bool present = Occurrences(before, "Кира") > 0;
  const auto added = users.UserAdd("Кира");
  Require(added.Ok() && added.Value() == !present, "UserAdd failed on a sound file");
  const auto afterAdd = users.UsersGet();
  // With 3 entries and no Кира, UserAdd gives true and the list grows to 4; with Кира there it
  // gives false and the list stays at 3.
  Require(afterAdd.Ok() && afterAdd.Value().size() == before.size() + (present ? 0 : 1) &&
              Occurrences(afterAdd.Value(), "Кира") >= 1,
          "the added pseudonym is not in the list once more");

  const auto removed = users.UserRemove("Кира");
  Require(removed.Ok() && removed.Value(), "UserRemove failed on a sound file");
  const auto afterRemove = users.UsersGet();
  // Exactly one entry must go, even when the input lists the pseudonym twice, so sizes are
  // compared.
  Require(afterRemove.Ok() && afterRemove.Value().size() == afterAdd.Value().size() - 1,
          "the removed pseudonym is still counted");

  users.SetCurrent("Лада");
  // Nothing here adds Лада to the list, so the name must read back whether or not the list holds
  // it.
  Require(users.Current() == "Лада", "Current does not read back");
  Require(users.UsersGet().Ok(), "the file does not read after the changes");
}

}  // namespace zunta::fuzz
