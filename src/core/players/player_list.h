#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/players/player_registry.h"
#include "core/players/result_store.h"

namespace zunta {

// What an add or a remove of the players dialog did.
struct ListChange {
  // The stores were called and the list fetched again, so the window must show it anew.
  bool Done = false;
  // Why the typed name was refused (nothing happened then), or why a store call failed (the
  // files are as the list shows them), for the user.
  std::optional<std::string> Refusal;
};

// The list logic of the players dialog, without a window: the pseudonyms in the players file's
// order (the built-in one first), the selection, and the pseudonym that OK makes current.
class PlayerList {
 public:
  // Refills the list from the players file; false, with an empty list, when it cannot be read.
  bool GetUsers(LRNUsers& users);
  // Sets the list directly (a test's, or one fetched elsewhere).
  void SetNames(std::vector<std::string> names);
  const std::vector<std::string>& Names() const { return names_; }

  // Selects the first pseudonym equal to `name` without regard to letter case, or else the
  // built-in one, or else nothing. A selection makes its text NewUser.
  void FindUser(std::string_view name);
  void FindDefaultUser() { FindUser(LRNUsers::kBuiltIn); }
  // Selects list item `index` (0-based), as a click does; an index outside the list clears the
  // selection and leaves NewUser.
  void Select(int index);
  // The selected item, -1 when none.
  int Selected() const { return selected_; }

  const std::string& NewUser() const { return newUser_; }
  void SetNewUser(std::string name) { newUser_ = std::move(name); }

  // The add button for the text as typed: with spaces trimmed from both ends, an empty name does
  // nothing; otherwise the name is added unless it exists in any letter case, the list is fetched
  // again, the stored spelling selected, and NewUser becomes the name in the letter case typed
  // (whatever the list then holds). When the players file cannot take it, the reason is the
  // answer's Refusal and NewUser stays as it was: a name that is not stored is never chosen.
  // A name the players file cannot hold is refused before anything happens, with the reason.
  ListChange Add(LRNUsers& users, std::string_view typed);

  // The remove button for the text as typed: an empty name and the built-in one (any letter case)
  // do nothing; otherwise the name leaves the players file, the list is fetched again with the
  // built-in pseudonym selected (so it becomes NewUser), and every result of the name goes, also
  // when the players file did not hold it or could not drop it. Either file's failure is said in
  // the answer's Refusal, with its reason; the name stays selected when it could not be dropped.
  // A name the players file cannot hold is refused as in Add: its trip through the code page
  // could name someone else.
  ListChange Remove(LRNUsers& users, LRNSesss& results, std::string_view typed);

 private:
  // The first item equal to `name` without regard to letter case, -1 when none.
  int IndexOf(std::string_view name) const;

  std::vector<std::string> names_;
  int selected_ = -1;
  std::string newUser_;
};

// The pseudonym to make current for `name` at start-up and after the settings change the players
// file: `name` in the letter case the file holds, the built-in pseudonym when the file no longer
// holds it. When the file cannot be read, `name` stays: playing on under no name would store
// every won play under an empty one.
std::string CheckCurrentUser(LRNUsers& users, std::string_view name);

}  // namespace zunta
