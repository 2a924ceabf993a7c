#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game/game_library.h"
#include "core/players/play_record.h"
#include "core/players/result_record.h"

namespace zunta {

// One game of the class report: a game identifier of the library, of the results file or of the
// log of plays.
struct ReportGame {
  std::string Id;    // as the library spells it, or else the first record or play of the game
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
  int64_t Plays = 0;  // finished plays of the game in the log, won or not

  // Whether anybody has played it: a win in the results file or a play in the log.
  bool Played() const { return Winners > 0 || Plays > 0; }
};

// The figures of one pupil in one game, as the statistics dialog shows them.
struct ReportPlay {
  size_t Game = 0;  // index into ClassReport::Games()
  int32_t Best = 0;
  int32_t Average = 0;
  int32_t Grade = 0;  // of the play that set the best time
  int32_t Wins = 0;
};

// A won play of the log, for the progress of a pupil's times.
struct ReportWin {
  int64_t Day = 0;  // the local date, days since 1970-01-01
  size_t Game = 0;  // index into ClassReport::Games()
  int32_t Hundredths = 0;
};

// What the log of plays says of one pupil.
struct ReportHistory {
  int64_t Plays = 0;     // every finished play
  int64_t Wins = 0;      // won, also on the last try
  int64_t Losses = 0;    // lost by the tries or by the time limit; stopped plays are neither
  int64_t FirstDay = 0;  // dates of the first and the last play, days since 1970-01-01; both 0
  int64_t LastDay = 0;   // while Plays is 0
  // The last won plays in the log's order, at most ClassReport::kProgressWins of them.
  std::vector<ReportWin> LastWins;
};

// One pupil of the class report.
struct ReportPupil {
  std::string Nick;  // as the players file spells it, or else the first record or play of the pupil
  bool InPlayersFile = true;
  int64_t Wins = 0;
  int64_t GradeSum = 0;           // of the plays' grades, for the average grade
  std::vector<ReportPlay> Plays;  // in the order of the games
  ReportHistory History;          // from the log of plays

  int32_t GamesWon() const { return static_cast<int32_t>(Plays.size()); }
  // The average grade of the pupil's games, in tenths (45 is 4,5); 0 without a win.
  int64_t AverageGradeTenths() const;
};

// The whole class at a glance: the figures of every game and every pupil, computed from the
// players list (entry 0 the built-in pseudonym), the records of the results file in list order,
// the plays of the log and the game library (slot 0 empty). Pseudonyms and identifiers match
// without regard to letter case, as in the stores. A pair with more than one record (the stores
// never write one) counts with its first record, as GetStat reads it; the game's record looks at
// all, as BestAbs does. Games come in the library's order, then those the library lacks in the
// order the results file, then the log, first names them. Pupils come alphabetically by the
// stores' comparison: every pupil of the players file, and every pseudonym of the results file or
// the log that the players file lacks; the built-in pseudonym only when it has won something.
//
// Built in one pass over the files: the constructor takes the players and the library, then
// every record goes to AddRecord and every play to AddPlay as they are read, and Finish computes
// the rest; nothing of the records is kept but each pupil's figures per game won. Memory grows
// with the pupils times the games they won, not with the bytes of the files.
class ClassReport {
 public:
  // The last won plays of a pupil that the progress of the times shows.
  static constexpr size_t kProgressWins = 30;

  ClassReport(const std::vector<std::string>& players, const std::vector<GameEntry>& library);
  // All at once, for lists in memory: the constructor above, AddRecord for each, Finish.
  ClassReport(const std::vector<std::string>& players, const std::vector<ResultRecord>& records,
              const std::vector<GameEntry>& library);
  ~ClassReport();
  ClassReport(ClassReport&&) noexcept;
  ClassReport& operator=(ClassReport&&) noexcept;

  // One record of the results file, in list order; only before Finish.
  void AddRecord(const ResultRecord& record);
  // One play of the log, in the log's order; only before Finish.
  void AddPlay(const PlayRecord& play);
  // Sorts the pupils and computes the figures that need every record. Once.
  void Finish();

  // Leaves out the games nobody has played (no win, no play in the log); the summary still counts
  // them (LeftOutGames). After Finish.
  void LeaveOutUnplayedGames();

  const std::vector<ReportGame>& Games() const { return games_; }
  const std::vector<ReportPupil>& Pupils() const { return pupils_; }
  // The pupils of the players file who have not won a game yet, in the order of Pupils().
  std::vector<const ReportPupil*> WithoutWins() const;
  // The records of the results file, duplicates included.
  size_t RecordCount() const { return recordCount_; }
  // The plays of the log that were read, and whether there was a log at all.
  int64_t LogPlays() const { return logPlays_; }
  bool HasLog() const { return logPlays_ > 0; }
  // Finished plays per week: the day number of each Monday to the plays of that week.
  const std::map<int64_t, int64_t>& PlaysPerWeek() const { return weeks_; }
  // The library's games, shown or not, and how many LeaveOutUnplayedGames left out.
  size_t LibraryGames() const { return libraryGames_; }
  size_t LeftOutGames() const { return leftOut_; }

  // The most cells that the matrix of pupils by games may have. Every other table grows with the
  // records; the matrix grows with pupils times games, which a players file of many names and a
  // results file of many identifiers (each a few bytes) could make a hundred million cells.
  static constexpr size_t kMatrixCellLimit = 1'000'000;
  // Whether the matrix is within kMatrixCellLimit; writers leave it out otherwise.
  bool MatrixFits() const {
    return games_.empty() || pupils_.size() <= kMatrixCellLimit / games_.size();
  }

 private:
  class Indexes;

  size_t GameOf(const std::string& id);
  size_t PupilOf(const std::string& nick);

  std::vector<ReportGame> games_;
  std::vector<ReportPupil> pupils_;
  std::unique_ptr<Indexes> indexes_;
  bool builtInListed_ = false;
  size_t recordCount_ = 0;
  int64_t logPlays_ = 0;
  std::map<int64_t, int64_t> weeks_;
  size_t libraryGames_ = 0;
  size_t leftOut_ = 0;
};

}  // namespace zunta
