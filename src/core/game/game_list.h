#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/game/game_library.h"

namespace zunta {

// The list logic of the game list dialog, without a window: one line per game of the library in
// the library's order, the selection, the chosen game and the value that Cancel restores. The
// dialog is made once and only hidden between uses, so the chosen game survives from one showing
// to the next.
class GameList {
 public:
  // One line per entry of `games` from slot 1 on (slot 0 is the library's empty one): line i - 1
  // shows games[i].Subtitle and carries i. Clears the selection, not the chosen game.
  void GetGames(const std::vector<GameEntry>& games);

  int Count() const { return static_cast<int>(lines_.size()); }
  // The text and the library index of line `row` (0-based); "" and 0 outside the list.
  std::string Line(int row) const;
  int ItemData(int row) const;

  // The first line equal to `name` without regard to letter case, -1 when none; the dialog's
  // FindGame selects it (nothing when -1).
  int FindRow(std::string_view name) const;

  // A text typed in the name box: the first line that begins with it, else the first that holds
  // it, letter case ignored and Ё taken as Е; -1 when none does or nothing is typed.
  int FindTyped(std::string_view typed) const;

  // The selection became `row` (-1: nothing selected, as is a row outside the list). A selected
  // line becomes the chosen game; clearing the selection keeps the game chosen before.
  void Select(int row);
  int Selected() const { return selected_; }

  // The index into the library of the chosen game; 0 = no choice.
  int GameIndex() const { return gameIndex_; }
  // Sets the chosen index and the value Cancel restores.
  void SetGameIndex(int NewValue);
  // Cancel and Escape: the chosen index goes back to the value last set by SetGameIndex (0 unless
  // someone set one).
  void Cancel() { gameIndex_ = cancelValue_; }

  // The chosen game's name; "" until a line has been chosen. OK, Enter and a double click close
  // the dialog only when it is not "".
  const std::string& ChosenName() const { return chosenName_; }
  bool CanChoose() const { return !chosenName_.empty(); }

  // The tooltip of the chosen game's text box: "Текущая игра — " and the selected line, "" when
  // no line is selected.
  std::string GameTip() const;

 private:
  struct Entry {
    std::string Text;
    int Index = 0;
    std::string Key;  // Text as a search compares it
  };
  bool Valid(int row) const { return row >= 0 && row < Count(); }

  std::vector<Entry> lines_;
  int selected_ = -1;
  int gameIndex_ = 0;
  int cancelValue_ = 0;
  std::string chosenName_;
};

}  // namespace zunta
