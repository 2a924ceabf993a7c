/*
 * Turns the library's entries into rows that carry their own library index, then finds a row by
 * its text and makes it the chosen game. GetGames must run first, as row numbers refer to the rows
 * it built last.
 */
#include "core/game/game_list.h"

#include "core/text/search_key.h"
#include "core/text/text_order.h"

namespace zunta {

void GameList::GetGames(const std::vector<GameEntry>& games) {
  lines_.clear();
  selected_ = -1;
  for (size_t i = 1; i < games.size(); ++i) {
    lines_.push_back({games[i].Subtitle, static_cast<int>(i), SearchKey(games[i].Subtitle)});
  }
}

std::string GameList::Line(int row) const {
  return Valid(row) ? lines_[static_cast<size_t>(row)].Text : std::string();
}

int GameList::ItemData(int row) const {
  return Valid(row) ? lines_[static_cast<size_t>(row)].Index : 0;
}

int GameList::FindRow(std::string_view name) const {
  for (int row = 0; row < Count(); ++row) {
    if (SameText(lines_[static_cast<size_t>(row)].Text, name)) return row;
  }
  return -1;
}

int GameList::FindTyped(std::string_view typed) const {
  // The typed text goes through the same SearchKey as the stored keys, so both sides are compared
  // in one form.
  const std::string key = SearchKey(typed);
  if (key.empty()) return -1;
  for (int row = 0; row < Count(); ++row) {
    if (lines_[static_cast<size_t>(row)].Key.starts_with(key)) return row;
  }
  // A second pass, so that a row further down that begins with the key beats an earlier one that
  // merely holds it.
  for (int row = 0; row < Count(); ++row) {
    if (lines_[static_cast<size_t>(row)].Key.find(key) != std::string::npos) return row;
  }
  return -1;
}

void GameList::Select(int row) {
  if (!Valid(row)) {
    selected_ = -1;
    return;
  }
  selected_ = row;
  const Entry& entry = lines_[static_cast<size_t>(row)];
  chosenName_ = entry.Text;
  gameIndex_ = entry.Index;
}

void GameList::SetGameIndex(int NewValue) {
  gameIndex_ = NewValue;
  cancelValue_ = NewValue;
}

std::string GameList::GameTip() const {
  if (!Valid(selected_)) return {};
  return "Текущая игра — " + lines_[static_cast<size_t>(selected_)].Text;
}

}  // namespace zunta
