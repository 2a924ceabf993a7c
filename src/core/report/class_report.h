#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game/game_library.h"
#include "core/players/result_record.h"

namespace zunta {

// One game of the class report: a game identifier of the library or of the results file.
struct ReportGame {
  std::string Id;    // as the library spells it, or else the first record of the game
  std::string Name;  // the subtitle (of every library game with this identifier, joined by " / "),
                     // or the identifier when the library no longer has the game
  bool InLibrary = false;
  int32_t Winners = 0;  // pupils who have won it
  int64_t Wins = 0;     // won plays of all its winners
  // The game's record as the main window shows it: the smallest best time of all records of the
  // game and the pseudonym of the first record with it; 0 and an empty Holder when nobody won.
  int32_t Record = 0;
  std::string Holder;
  int32_t AverageTime = 0;  // the mean of the winners' average times, whole hundredths
  // How many winners' best plays had the grade 6, 5, 4, 3 and 2, in that order; a grade outside
  // them (a damaged but readable record) counts in OtherGrades.
  std::array<int32_t, 5> Grades{};
  int32_t OtherGrades = 0;
};

// The figures of one pupil in one game, as the statistics dialog shows them.
struct ReportPlay {
  size_t Game = 0;  // index into ClassReport::Games()
  int32_t Best = 0;
  int32_t Average = 0;
  int32_t Grade = 0;  // of the play that set the best time
  int32_t Wins = 0;
};

// One pupil of the class report.
struct ReportPupil {
  std::string Nick;  // as the players file spells it, or else the first record of the pupil
  bool InPlayersFile = true;
  int64_t Wins = 0;
  int64_t GradeSum = 0;           // of the plays' grades, for the average grade
  std::vector<ReportPlay> Plays;  // in the order of the games

  int32_t GamesWon() const { return static_cast<int32_t>(Plays.size()); }
  // The average grade of the pupil's games, in tenths (45 is 4,5); 0 without a win.
  int64_t AverageGradeTenths() const;
};

// The whole class at a glance: the figures of every game and every pupil, computed from the
// players list (entry 0 the built-in pseudonym), the records of the results file in list order
// and the game library (slot 0 empty). Pseudonyms and identifiers match without regard to letter
// case, as in the stores. A pair with more than one record (the stores never write one) counts
// with its first record, as GetStat reads it; the game's record looks at all, as BestAbs does.
// Games come in the library's order, then those the library lacks in the order the results
// file first names them. Pupils come alphabetically by the stores' comparison: every pupil of the
// players file, and every pseudonym of the results file that the players file lacks; the built-in
// pseudonym only when it has won something. Memory grows with the records and the players.
class ClassReport {
 public:
  ClassReport(const std::vector<std::string>& players, const std::vector<ResultRecord>& records,
              const std::vector<GameEntry>& library);

  const std::vector<ReportGame>& Games() const { return games_; }
  const std::vector<ReportPupil>& Pupils() const { return pupils_; }
  // The pupils of the players file who have not won a game yet, in the order of Pupils().
  std::vector<const ReportPupil*> WithoutWins() const;
  // The records of the results file, duplicates included.
  size_t RecordCount() const { return recordCount_; }

  // The most cells that the matrix of pupils by games may have. Every other table grows with the
  // records; the matrix grows with pupils times games, which a players file of many names and a
  // results file of many identifiers (each a few bytes) could make a hundred million cells.
  static constexpr size_t kMatrixCellLimit = 1'000'000;
  // Whether the matrix is within kMatrixCellLimit; writers leave it out otherwise.
  bool MatrixFits() const {
    return games_.empty() || pupils_.size() <= kMatrixCellLimit / games_.size();
  }

 private:
  std::vector<ReportGame> games_;
  std::vector<ReportPupil> pupils_;
  size_t recordCount_ = 0;
};

}  // namespace zunta
