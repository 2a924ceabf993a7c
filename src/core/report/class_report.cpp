#include "core/report/class_report.h"

#include <algorithm>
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
  const std::string* nick = nullptr;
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

}  // namespace

int64_t ReportPupil::AverageGradeTenths() const {
  return MeanInTenths(GradeSum, GamesWon());
}

ClassReport::ClassReport(const std::vector<std::string>& players,
                         const std::vector<ResultRecord>& records,
                         const std::vector<GameEntry>& library)
    : recordCount_(records.size()) {
  SameTextIndex gameIndex;
  for (size_t i = 1; i < library.size(); ++i) {
    const GameEntry& entry = library[i];
    const size_t before = games_.size();
    const size_t game = gameIndex.IndexOf(entry.ID, [&] {
      games_.push_back(NewGame(entry.ID, entry.Subtitle, true));
      return games_.size() - 1;
    });
    // Two library games may share an identifier, and with it their results.
    if (game < before) games_[game].Name += " / " + entry.Subtitle;
  }

  SameTextIndex pupilIndex;
  for (const std::string& nick : players) {
    pupilIndex.IndexOf(nick, [&] {
      pupils_.push_back(NewPupil(nick, true));
      return pupils_.size() - 1;
    });
  }

  std::vector<RecordHolder> holders(games_.size());
  for (const ResultRecord& record : records) {
    const size_t game = gameIndex.IndexOf(record.Game, [&] {
      games_.push_back(NewGame(record.Game, record.Game, false));
      holders.emplace_back();
      return games_.size() - 1;
    });
    const size_t pupil = pupilIndex.IndexOf(record.Nick, [&] {
      pupils_.push_back(NewPupil(record.Nick, false));
      return pupils_.size() - 1;
    });
    RecordHolder& holder = holders[game];
    if (holder.best.Raw() == 0 || record.Best < holder.best) {
      holder.best = record.Best;
      holder.nick = &record.Nick;
    }
    pupils_[pupil].Plays.push_back({.Game = game,
                                    .Best = ShownHundredths(record.Best),
                                    .Average = ShownHundredths(record.Average),
                                    .Grade = record.Result,
                                    .Wins = record.Wins});
  }

  for (size_t game = 0; game < games_.size(); ++game) {
    if (holders[game].nick == nullptr) continue;
    games_[game].Record = ShownHundredths(holders[game].best);
    games_[game].Holder = *holders[game].nick;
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

  // Entry 0 of the players list is the built-in pseudonym, under which everyone plays who has
  // not chosen a name of their own: it is no pupil until it has won something.
  if (!players.empty() && pupils_.front().Plays.empty()) pupils_.erase(pupils_.begin());
  std::stable_sort(pupils_.begin(), pupils_.end(), [](const ReportPupil& a, const ReportPupil& b) {
    return SortsBefore(a.Nick, b.Nick);
  });
}

std::vector<const ReportPupil*> ClassReport::WithoutWins() const {
  std::vector<const ReportPupil*> without;
  for (const ReportPupil& pupil : pupils_) {
    if (pupil.InPlayersFile && pupil.Plays.empty()) without.push_back(&pupil);
  }
  return without;
}

}  // namespace zunta
