#include "core/players/player_list.h"

#include <utility>

#include "core/text/text_order.h"

namespace zunta {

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

std::string CheckCurrentUser(LRNUsers& users, std::string_view name) {
  PlayerList list;
  if (!list.GetUsers(users)) return std::string(name);
  list.FindUser(name);
  return list.NewUser();
}

}  // namespace zunta
