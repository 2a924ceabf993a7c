#include "core/report/class_report.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "core/report/report_numbers.h"
#include "core/text/rounding.h"
#include "core/text/text_order.h"

namespace zunta {

namespace {

// Finds the entry of a text among texts that are the same without regard to letter case. A
// results file names a thousand pupils a hundred times each: every spelling is keyed once and
// remembered, so that the collation runs per distinct spelling and not per record.
class SameTextIndex {
 public:
  // The index of the entry that is the same text as `text`; `add()` makes a new entry and
  // returns its index when there is none.
  template <typename Add>
  size_t IndexOf(const std::string& text, Add&& add) {
    if (const auto known = bySpelling_.find(text); known != bySpelling_.end()) {
      return known->second;
    }
    auto [entry, isNew] = byKey_.try_emplace(TextKey(text), 0);
    if (isNew) entry->second = add();
    bySpelling_.emplace(text, entry->second);
    return entry->second;
  }

 private:
  std::unordered_map<std::string, size_t> byKey_;
  std::unordered_map<std::string, size_t> bySpelling_;
};

// The game's record as BestAbs finds it, in the stored currency.
struct RecordHolder {
  Currency best;
  std::string nick;
  bool held = false;
};

ReportGame NewGame(const std::string& id, const std::string& name, bool inLibrary) {
  ReportGame game;
  game.Id = id;
  game.Name = name;
  game.InLibrary = inLibrary;
  return game;
}

ReportPupil NewPupil(const std::string& nick, bool inPlayersFile) {
  ReportPupil pupil;
  pupil.Nick = nick;
  pupil.InPlayersFile = inPlayersFile;
  return pupil;
}

void CountGrade(ReportGame& game, int32_t grade) {
  if (grade >= 2 && grade <= 6) {
    ++game.Grades[static_cast<size_t>(6 - grade)];
  } else {
    ++game.OtherGrades;
  }
}

// The Monday of the week of a day: 1970-01-01 was a Thursday.
int64_t WeekOf(int64_t day) {
  const int64_t weekday = ((day + 3) % 7 + 7) % 7;  // 0 for a Monday
  return day - weekday;
}

}  // namespace

// What the pass over the files needs besides the figures themselves.
class ClassReport::Indexes {
 public:
  SameTextIndex games;
  SameTextIndex pupils;
  std::vector<RecordHolder> holders;  // per game
  bool finished = false;
};

int64_t ReportPupil::AverageGradeTenths() const {
  return MeanInTenths(GradeSum, GamesWon());
}

ClassReport::ClassReport(const std::vector<std::string>& players,
                         const std::vector<GameEntry>& library)
    : indexes_(std::make_unique<Indexes>()) {
  for (size_t i = 1; i < library.size(); ++i) {
    const GameEntry& entry = library[i];
    const size_t before = games_.size();
    const size_t game = indexes_->games.IndexOf(entry.ID, [&] {
      games_.push_back(NewGame(entry.ID, entry.Subtitle, true));
      indexes_->holders.emplace_back();
      return games_.size() - 1;
    });
    // Two library games may share an identifier, and with it their results.
    if (game < before) games_[game].Name += " / " + entry.Subtitle;
  }
  libraryGames_ = games_.size();
  for (const std::string& nick : players) {
    indexes_->pupils.IndexOf(nick, [&] {
      pupils_.push_back(NewPupil(nick, true));
      return pupils_.size() - 1;
    });
  }
  builtInListed_ = !players.empty();
}

ClassReport::ClassReport(const std::vector<std::string>& players,
                         const std::vector<ResultRecord>& records,
                         const std::vector<GameEntry>& library)
    : ClassReport(players, library) {
  for (const ResultRecord& record : records) AddRecord(record);
  Finish();
}

ClassReport::~ClassReport() = default;
ClassReport::ClassReport(ClassReport&&) noexcept = default;
ClassReport& ClassReport::operator=(ClassReport&&) noexcept = default;

size_t ClassReport::GameOf(const std::string& id) {
  return indexes_->games.IndexOf(id, [&] {
    games_.push_back(NewGame(id, id, false));
    indexes_->holders.emplace_back();
    return games_.size() - 1;
  });
}

size_t ClassReport::PupilOf(const std::string& nick) {
  return indexes_->pupils.IndexOf(nick, [&] {
    pupils_.push_back(NewPupil(nick, false));
    return pupils_.size() - 1;
  });
}

void ClassReport::AddRecord(const ResultRecord& record) {
  ++recordCount_;
  const size_t game = GameOf(record.Game);
  const size_t pupil = PupilOf(record.Nick);
  RecordHolder& holder = indexes_->holders[game];
  if (holder.best.Raw() == 0 || record.Best < holder.best) {
    holder.best = record.Best;
    holder.nick = record.Nick;
    holder.held = true;
  }
  pupils_[pupil].Plays.push_back({.Game = game,
                                  .Best = ShownHundredths(record.Best),
                                  .Average = ShownHundredths(record.Average),
                                  .Grade = record.Result,
                                  .Wins = record.Wins});
}

void ClassReport::AddPlay(const PlayRecord& play) {
  const std::optional<int64_t> day = play_log_format::DayOf(play.Time);
  if (!day) return;
  ++logPlays_;
  const size_t game = GameOf(play.Game);
  ++games_[game].Plays;
  ReportHistory& history = pupils_[PupilOf(play.Nick)].History;
  history.FirstDay = history.Plays == 0 ? *day : std::min(history.FirstDay, *day);
  history.LastDay = history.Plays == 0 ? *day : std::max(history.LastDay, *day);
  ++history.Plays;
  switch (play.Ending) {
    case PlayEnding::Won:
    case PlayEnding::WonOnLastTry:
      ++history.Wins;
      if (history.LastWins.size() == kProgressWins)
        history.LastWins.erase(history.LastWins.begin());
      history.LastWins.push_back(
          {.Day = *day, .Game = game, .Hundredths = static_cast<int32_t>(play.Hundredths)});
      break;
    case PlayEnding::Lost:
    case PlayEnding::TimeLimit:
      ++history.Losses;
      break;
    case PlayEnding::Stopped:
      break;
  }
  ++weeks_[WeekOf(*day)];
}

void ClassReport::Finish() {
  if (indexes_->finished) return;
  indexes_->finished = true;
  for (size_t game = 0; game < games_.size(); ++game) {
    const RecordHolder& holder = indexes_->holders[game];
    if (!holder.held) continue;
    games_[game].Record = ShownHundredths(holder.best);
    games_[game].Holder = holder.nick;
  }
  std::vector<int64_t> averageSums(games_.size(), 0);
  for (ReportPupil& pupil : pupils_) {
    // The first record of a pair stays (list order), as the store reads it.
    std::stable_sort(pupil.Plays.begin(), pupil.Plays.end(),
                     [](const ReportPlay& a, const ReportPlay& b) { return a.Game < b.Game; });
    pupil.Plays.erase(
        std::unique(pupil.Plays.begin(), pupil.Plays.end(),
                    [](const ReportPlay& a, const ReportPlay& b) { return a.Game == b.Game; }),
        pupil.Plays.end());
    pupil.Plays.shrink_to_fit();
    for (const ReportPlay& play : pupil.Plays) {
      ReportGame& game = games_[play.Game];
      ++game.Winners;
      game.Wins += play.Wins;
      averageSums[play.Game] += play.Average;
      CountGrade(game, play.Grade);
      pupil.Wins += play.Wins;
      pupil.GradeSum += play.Grade;
    }
  }
  for (size_t game = 0; game < games_.size(); ++game) {
    games_[game].AverageTime =
        static_cast<int32_t>(DivideHalfEven(averageSums[game], games_[game].Winners));
  }
  // The lookups are of no more use; their memory goes before the pages are written.
  indexes_->games = SameTextIndex();
  indexes_->pupils = SameTextIndex();
  indexes_->holders = {};

  // Entry 0 of the players list is the built-in pseudonym, under which everyone plays who has
  // not chosen a name of their own: it is no pupil until it has won something.
  if (builtInListed_ && pupils_.front().Plays.empty()) pupils_.erase(pupils_.begin());
  std::stable_sort(pupils_.begin(), pupils_.end(), [](const ReportPupil& a, const ReportPupil& b) {
    return SortsBefore(a.Nick, b.Nick);
  });
}

void ClassReport::LeaveOutUnplayedGames() {
  std::vector<size_t> kept(games_.size(), 0);
  std::vector<ReportGame> played;
  for (size_t game = 0; game < games_.size(); ++game) {
    if (!games_[game].Played()) continue;
    kept[game] = played.size();
    played.push_back(std::move(games_[game]));
  }
  leftOut_ += games_.size() - played.size();
  games_ = std::move(played);
  for (ReportPupil& pupil : pupils_) {
    for (ReportPlay& play : pupil.Plays) play.Game = kept[play.Game];
    for (ReportWin& win : pupil.History.LastWins) win.Game = kept[win.Game];
  }
}

std::vector<const ReportPupil*> ClassReport::WithoutWins() const {
  std::vector<const ReportPupil*> without;
  for (const ReportPupil& pupil : pupils_) {
    if (pupil.InPlayersFile && pupil.Plays.empty()) without.push_back(&pupil);
  }
  return without;
}

}  // namespace zunta
