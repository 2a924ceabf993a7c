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
#include "core/players/result_store.h"
#include "core/store/store_access.h"
#include "core/store/store_result.h"
#include "core/text/currency.h"

namespace zunta {

// A won play that waits on this machine until the shared results file takes it.
struct PendingWin {
  std::string Id;  // 32 hexadecimal digits, to find the entry again after the file was reopened
  std::string Nick;
  std::string Game;
  Currency Time;  // hundredths of a second
  int32_t Result = 0;
  // Set while the play is being written into the shared file: the pair's figures there before and
  // after that write, so that a later flush can tell whether the write went in before a crash.
  bool Writing = false;
  PairFigures Before;
  PairFigures After;
};

// The wins of this machine that the shared results file could not take when they were played
// (a locked, read-only or unreachable file), in the machine's own folder (vpending.ctr beside
// its settings), written with the stores' journal, locks and bounded waits, so that a crash or
// a kill never leaves it half written. Texts are UTF-8.
class PendingResults {
 public:
  static constexpr int64_t kAttemptLimit = 200000;
  // The file's name in the machine's own folder.
  static constexpr std::string_view kFileName = "vpending.ctr";

  explicit PendingResults(std::unique_ptr<FileSystem> fileSystem = NewPlatformFileSystem(),
                          int64_t attemptLimit = kAttemptLimit);
  PendingResults(const PendingResults&) = delete;
  PendingResults& operator=(const PendingResults&) = delete;

  const std::string& Path() const { return access_.Path(); }
  void SetPath(std::string path) { access_.SetPath(std::move(path)); }
  void SetLockWait(LockWait wait) { access_.SetLockWait(std::move(wait)); }

  // Keeps a won play, creating the file when it is missing. Errors 1 (no Path), 2 (the file is not
  // a pending file), 8, 11, 12; the file is then as it was.
  StoreResult<bool> Add(std::string_view nick, std::string_view game, Currency time,
                        int32_t result);

  // The waiting wins in the order they were played; none when the file is missing. A change
  // that a crash cut short is finished first. Errors 2, 8, 11, 12.
  StoreResult<std::vector<PendingWin>> Wins();

  // Marks the win `id` as being written, with the pair's figures before and after the write.
  // False when no such win waits any more (another instance of this machine took it). Errors as
  // Add's.
  StoreResult<bool> MarkWriting(std::string_view id, const PairFigures& before,
                                const PairFigures& after);
  // Takes the win `id` out; false when it is not there. Errors as Add's.
  StoreResult<bool> Remove(std::string_view id);

 private:
  // Opens the file for a change, creating it first when `create` and it is missing, and reads its
  // list. Errors 2, 8, 11, 12.
  [[nodiscard]] std::optional<StoreError> OpenList(bool create, OpenResult& opened,
                                                   store_io::FileBytes& bytes,
                                                   std::vector<PendingWin>& wins);
  // Writes the list through the journal and closes the file.
  [[nodiscard]] std::optional<StoreError> CommitList(StoreFile& file,
                                                     const store_io::FileBytes& before,
                                                     const std::vector<PendingWin>& wins);
  // Changes the list: `change` edits it and says whether anything changed. Errors as Add's.
  StoreResult<bool> Change(bool create,
                           const std::function<bool(std::vector<PendingWin>&)>& change);

  StoreAccess access_;
};

// The pending file's content, for its readers and tests: the magic, zeros to offset 64, then the
// list. nullopt when `content` is not a pending file.
std::optional<std::vector<PendingWin>> ReadPendingList(std::string_view content);
std::string EncodePendingFile(const std::vector<PendingWin>& wins);

}  // namespace zunta
