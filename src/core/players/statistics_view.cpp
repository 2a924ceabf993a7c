/*
 * Turns the stored results of one pupil and game pair into display and spoken texts, next to two
 * sorted lists from which the pair is picked. The lists are filled first, a Find call gives an
 * index into the sorted order, and a Select call copies the item's key out of the list.
 * StatsRefresh works from those two copies alone, so refilling a list does not change the figures.
 */
#include "core/players/statistics_view.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "core/text/currency.h"
#include "core/text/text_order.h"
#include "core/text/time_text.h"

namespace zunta {

namespace {

// A stored time as the whole hundredths TimeText takes; a damaged file's time beyond the 32-bit
// range shows as the nearest end of it.
int32_t WholeHundredths(Currency time) {
  // Clamped while still 64 bits wide, because narrowing first would wrap: 3000000000 becomes
  // 2147483647, not a negative time.
  const int64_t whole = time.RoundToWhole();
  return static_cast<int32_t>(std::clamp<int64_t>(whole, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

template <typename T, typename Text>
int IndexOf(const std::vector<T>& items, std::string_view wanted, Text text) {
  for (size_t i = 0; i < items.size(); ++i) {
    // The scan runs in list order, so the lowest index wins among several matches.
    if (SameText(text(items[i]), wanted)) return static_cast<int>(i);
  }
  return -1;
}

bool Valid(int index, size_t size) {
  return index >= 0 && static_cast<size_t>(index) < size;
}

}  // namespace

bool StatisticsView::GetUsers(LRNUsers& users) {
  auto got = users.UsersGet();
  if (!got.Ok()) {
    // Names from an earlier read go too, so a failure cannot pass for a current list.
    users_.clear();
    return false;
  }
  SetUsers(got.Value());
  return true;
}

void StatisticsView::SetUsers(std::vector<std::string> names) {
  users_ = std::move(names);
  std::stable_sort(users_.begin(), users_.end(),
                   [](const std::string& a, const std::string& b) { return SortsBefore(a, b); });
}

void StatisticsView::GetGames(std::vector<StatsGameItem> games) {
  games_ = std::move(games);
  std::stable_sort(games_.begin(), games_.end(),
                   [](const StatsGameItem& a, const StatsGameItem& b) {
                     return SortsBefore(a.Subtitle, b.Subtitle);
                   });
}

int StatisticsView::FindUser(std::string_view name) const {
  return IndexOf(users_, name, [](const std::string& user) -> const std::string& { return user; });
}

int StatisticsView::FindGame(std::string_view subtitle) const {
  return IndexOf(games_, subtitle,
                 [](const StatsGameItem& game) -> const std::string& { return game.Subtitle; });
}

void StatisticsView::SelectUser(int index) {
  // Keeps the name rather than the index: the next SetUsers may put another name at that position.
  if (Valid(index, users_.size())) statsUser_ = users_[static_cast<size_t>(index)];
}

void StatisticsView::SelectGame(int index) {
  if (Valid(index, games_.size())) statsGame_ = games_[static_cast<size_t>(index)].ID;
}

std::optional<StatsFigures> StatisticsView::StatsRefresh(LRNSesss& results) const {
  if (statsUser_.empty() || statsGame_.empty()) return std::nullopt;
  // These zeros are what the texts show when GetStat fills nothing in, since its outcome is not
  // looked at.
  Currency best;
  Currency average;
  int32_t grade = 0;
  int32_t wins = 0;
  (void)results.GetStat(statsUser_, statsGame_, best, average, grade, wins);
  StatsFigures figures;
  figures.Wins = std::to_string(wins);
  figures.Average = TimeText(WholeHundredths(average));
  figures.Best = TimeText(WholeHundredths(best));
  figures.Grade = std::to_string(grade);

  Currency record;
  std::string holder;
  (void)results.BestAbs(statsGame_, record, holder);
  // A record of 543 hundredths held by "Кира" gives "5,43 (Кира)"; the brackets stay even without
  // a holder.
  figures.Absolute = TimeText(WholeHundredths(record)) + " (" + holder + ")";
  figures.AverageSaid = SpokenTimeText(WholeHundredths(average));
  figures.BestSaid = SpokenTimeText(WholeHundredths(best));
  figures.AbsoluteSaid = SpokenTimeText(WholeHundredths(record));
  if (!holder.empty()) figures.AbsoluteSaid += ", " + holder;
  return figures;
}

}  // namespace zunta
