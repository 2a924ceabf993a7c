#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/players/player_registry.h"
#include "core/players/result_store.h"

namespace zunta {

// One game of the statistics dialog's game list: the subtitle it shows and the identifier its
// results are stored under.
struct StatsGameItem {
  std::string Subtitle;
  std::string ID;
};

// The five figures of the statistics dialog, as texts.
struct StatsFigures {
  std::string Wins;      // won plays
  std::string Average;   // running average time
  std::string Best;      // best time
  std::string Grade;     // grade of the best-time play
  std::string Absolute;  // the game's record and its holder: "5,43 (Кира)", "0,00 ()" unwon
  // The three times as a screen reader says them, with no colon or brackets to spell out:
  // "8 минут 32,98 секунды"; the record with its holder after a comma, when it has one.
  std::string AverageSaid;
  std::string BestSaid;
  std::string AbsoluteSaid;
};

// The statistics dialog without a window: its two sorted lists, the pseudonym and the game
// selected in them, and the figures for that pair. It changes nothing in the stores.
class StatisticsView {
 public:
  // Refills the pseudonym list from the players file, sorted; false, with an empty list, when it
  // cannot be read. StatsUser stays as it was.
  bool GetUsers(LRNUsers& users);
  // Sets the pseudonym list directly, sorted.
  void SetUsers(std::vector<std::string> names);
  const std::vector<std::string>& Users() const { return users_; }

  // Fills the game list, sorted by subtitle (games of equal subtitles in the order given).
  void GetGames(std::vector<StatsGameItem> games);
  const std::vector<StatsGameItem>& Games() const { return games_; }

  // The first item equal to the text without regard to letter case, -1 when none.
  int FindUser(std::string_view name) const;
  int FindGame(std::string_view subtitle) const;

  // A selection in a list, as a click makes it: an item makes its pseudonym StatsUser (its
  // game's identifier StatsGame); -1 or an index outside the list changes nothing.
  void SelectUser(int index);
  void SelectGame(int index);
  const std::string& StatsUser() const { return statsUser_; }
  const std::string& StatsGame() const { return statsGame_; }

  // The figures for StatsUser and StatsGame, nothing while either is empty. Store errors are
  // ignored: a pair that cannot be read shows as one without a record ("0", "0,00", "0,00", "0"),
  // a record that cannot be read as "0,00 ()".
  std::optional<StatsFigures> StatsRefresh(LRNSesss& results) const;

 private:
  std::vector<std::string> users_;
  std::vector<StatsGameItem> games_;
  std::string statsUser_;
  std::string statsGame_;
};

}  // namespace zunta
