/*
 * Keeps a list of player names, the selected index and the chosen name in step with the players
 * file. Add and Remove trim and check the typed name before they touch a file, then read the list
 * again and search it anew whether or not the change succeeded, because an index into the old list
 * no longer holds. Failures of the stores come back as text in Refusal.
 */
#include "core/players/player_list.h"

#include <utility>

#include "core/players/pseudonym_check.h"
#include "core/store/store_error_reason.h"
#include "core/text/text_order.h"

namespace zunta {

namespace {

// The text without the spaces at its ends; other white space stays, for the check to refuse.
std::string TrimSpaces(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

// The selection is dropped even on success, as it indexes the old names; on failure the list is
// emptied too. newUser_ stays as it was in both cases.
bool PlayerList::GetUsers(LRNUsers& users) {
  auto got = users.UsersGet();
  selected_ = -1;
  if (!got.Ok()) {
    names_.clear();
    return false;
  }
  names_ = got.Value();
  return true;
}

void PlayerList::SetNames(std::vector<std::string> names) {
  names_ = std::move(names);
  selected_ = -1;
}

int PlayerList::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i) {
    if (SameText(names_[i], name)) return static_cast<int>(i);
  }
  return -1;
}

// Falls back to the built-in name when `name` is not in the list. When neither is there, Select
// gets -1 and newUser_ keeps its value.
void PlayerList::FindUser(std::string_view name) {
  selected_ = -1;
  int index = IndexOf(name);
  if (index < 0) index = IndexOf(LRNUsers::kBuiltIn);
  Select(index);
}

void PlayerList::Select(int index) {
  if (index < 0 || static_cast<size_t>(index) >= names_.size()) {
    selected_ = -1;
    return;
  }
  selected_ = index;
  newUser_ = names_[static_cast<size_t>(index)];
}

ListChange PlayerList::Add(LRNUsers& users, std::string_view typed) {
  std::string name = TrimSpaces(typed);
  if (name.empty()) return {};
  if (auto problem = PseudonymProblem(name)) return {.Done = false, .Refusal = std::move(problem)};
  const auto added = users.UserAdd(name);
  // Saved before FindUser, which can overwrite newUser_ through Select.
  const std::string before = newUser_;
  GetUsers(users);
  FindUser(name);
  if (!added.Ok()) {
    // Not in the file: the name must not pass for a chosen one.
    newUser_ = before;
    FindUser(before);
    return {.Done = true, .Refusal = "Псевдоним не добавлен: " + StoreErrorReason(added.Error())};
  }
  // Set here as well: if the list could not be read again, it is empty and FindUser has left the
  // earlier name in newUser_.
  newUser_ = std::move(name);
  return {.Done = true, .Refusal = std::nullopt};
}

ListChange PlayerList::Remove(LRNUsers& users, LRNSesss& results, std::string_view typed) {
  const std::string name = TrimSpaces(typed);
  if (name.empty() || SameText(name, LRNUsers::kBuiltIn)) return {};
  if (auto problem = PseudonymProblem(name)) return {.Done = false, .Refusal = std::move(problem)};
  const auto removed = users.UserRemove(name);
  GetUsers(users);
  // After a failed removal the name is selected again if the list still holds it.
  FindUser(removed.Ok() ? LRNUsers::kBuiltIn : std::string_view(name));
  // The results go also when the players file did not hold the name, or could not drop it.
  const auto gone = results.GameRemove(name);
  std::string failures;
  if (!removed.Ok()) failures = "Псевдоним не удалён: " + StoreErrorReason(removed.Error());
  if (!gone.Ok()) {
    if (!failures.empty()) failures += "\n";
    failures += "Результаты псевдонима не удалены: " + StoreErrorReason(gone.Error());
  }
  if (failures.empty()) return {.Done = true, .Refusal = std::nullopt};
  return {.Done = true, .Refusal = std::move(failures)};
}

std::string CheckCurrentUser(LRNUsers& users, std::string_view name) {
  PlayerList list;
  // While the players file cannot be read, the name cannot be looked up, so it is kept instead of
  // giving way to the built-in one.
  if (!list.GetUsers(users)) return std::string(name);
  list.FindUser(name);
  return list.NewUser();
}

}  // namespace zunta
