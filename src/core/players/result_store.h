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
