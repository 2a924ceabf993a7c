#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/files/file_system.h"
#include "core/files/platform_file_system.h"
#include "core/players/result_record.h"
#include "core/store/store_access.h"
#include "core/store/store_result.h"
#include "core/text/currency.h"

namespace zunta {

// One pair's figures in the results file, as a change found or left them.
struct PairFigures {
  bool present = false;  // the pair has a record
  Currency best;
  double average = 0;
  int32_t result = 0;
  int32_t wins = 0;
  bool operator==(const PairFigures&) const = default;
};

// What storing a won play found and did, all from one read of the results file under the
// exclusive lock, so that no other instance can store a play in between.
struct StoredWin {
  bool isBest = false;         // as GameAdd's IsBest: a later win that beat the pair's best
  Currency previousGameBest;   // the game's absolute record before this play (0: none)
  std::string previousHolder;  // its holder, as stored
  Currency gameBest;           // the game's absolute record with this play stored
  std::string gameHolder;
  Currency personalBest;  // the pair's best time with this play stored
  PairFigures before;     // the pair before the change, and after it
  PairFigures after;
};

// The result store: one record per pseudonym and game in the results file (vgames.ctr), with the
// wins, the best time, a running average and the grade of the best play. It keeps nothing between
// calls: each member reads the file again, under a lock, so instances on several machines can
// share one file. A change holds one exclusive open across its read and its write, and its data
// is on the device before the lock goes. Pseudonyms and game identifiers match without regard to
// letter case. Texts are UTF-8; times are in hundredths of a second.
class LRNSesss {
 public:
  // How many failed attempts the retrying opens accept before they give up with error 8.
  static constexpr int64_t kAttemptLimit = 20000000;

  explicit LRNSesss(std::unique_ptr<FileSystem> fileSystem = NewPlatformFileSystem(),
                    int64_t attemptLimit = kAttemptLimit);
  LRNSesss(const LRNSesss&) = delete;
  LRNSesss& operator=(const LRNSesss&) = delete;

  // The full name of the results file; empty until set.
  const std::string& Path() const { return access_.Path(); }
  void SetPath(std::string path) { access_.SetPath(std::move(path)); }

  // Called before every attempt of a retrying open, so that the user interface stays alive
  // while another instance holds the file. None by default.
  void SetMessageProcessing(std::function<void()> processMessages) {
    access_.SetMessageProcessing(std::move(processMessages));
  }
  // How a call waits for the file while another instance holds it (LockWait): 30 seconds, then
  // error 8, unless set otherwise. Its message processing replaces the one set before.
  void SetLockWait(LockWait wait) { access_.SetLockWait(std::move(wait)); }

  // Creates the file when it is missing and checks its magic. Errors 1 (no Path), 2 (wrong
  // magic), 8 (cannot open or create), 11, 12. True otherwise. It does not look at the list.
  StoreResult<bool> Init();

  // Records a won play of `game` by `nick` in `best` hundredths with grade `result`. A first win
  // appends a record; a later one updates it: the best time and grade when `best` is strictly
  // less, the average to (average + best) / 2 rounded half to even, one win more. `isBest` is set
  // false at once and true when a later win beats the best time, also when the write then fails.
  // True when written; errors 8, 11, 12 leave the file as it was (11 also when the file is
  // damaged or the wins would pass 2^31 - 1).
  StoreResult<bool> GameAdd(std::string_view nick, std::string_view game, Currency best,
                            int32_t result, bool& isBest);

  // GameAdd, answering also what the record lines and the outcome need: the game's absolute
  // record before the play and with it, and the pair's best, found in the same read as the change
  // and under the same lock (BestAbs and GetStat afterwards could see another instance's play).
  // `beforeWrite`, when set, is told what the change will be once it is decided and before
  // anything is written; an error from it leaves the file as it was and is what this returns.
  // Errors as GameAdd's.
  using WinCheck = std::function<std::optional<StoreError>(const StoredWin&)>;
  StoreResult<StoredWin> GameAddWithRecords(std::string_view nick, std::string_view game,
                                            Currency best, int32_t result,
                                            const WinCheck& beforeWrite = {});

  // The pair's figures as GameAddWithRecords reports them, read under a shared lock. Errors 8, 11.
  StoreResult<PairFigures> PairGet(std::string_view nick, std::string_view game);

  // Removes every record of `nick`. True when some were removed and written; false, writing
  // nothing, when there were none. Errors 8, 11, 12.
  StoreResult<bool> GameRemove(std::string_view nick);

  // The figures of the pair, or 0 in all four when it has no record; true. On an error (8, 11)
  // the outputs keep the values passed in.
  StoreResult<bool> GetStat(std::string_view nick, std::string_view game, Currency& best,
                            Currency& average, int32_t& result, int32_t& wins);

  // The game's absolute record: the smallest best time of all players and its holder (the first
  // in list order among equal times); 0 and an empty text when nobody has won the game. The
  // outputs are set to those before the file is read, so they hold them after an error (8, 11).
  StoreResult<bool> BestAbs(std::string_view game, Currency& best, std::string& nick);

  // Every record in list order, for the command-line tool. Errors 8, 11.
  StoreResult<std::vector<ResultRecord>> RecordsGet();

  // Every record in list order, handed to `visit` one at a time as the file is read, so that
  // memory does not grow with the list. On a damaged file (error 11) some records may have been
  // visited. Errors 8, 11.
  StoreResult<bool> RecordsVisit(const std::function<void(const ResultRecord&)>& visit);

  // Writes every record of `oldNick` under `newNick`, each record otherwise byte for byte as it
  // was. True when some were renamed and written; false, writing nothing, when there were none.
  // Errors 8, 11, 12 (also when `newNick` is too long for the encoding) leave the file as it was.
  StoreResult<bool> GameRename(std::string_view oldNick, std::string_view newNick);

 private:
  StoreAccess access_;
};

}  // namespace zunta
