#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/files/file_system.h"
#include "core/files/platform_file_system.h"
#include "core/players/play_record.h"
#include "core/players/result_store.h"
#include "core/store/store_access.h"
#include "core/store/store_result.h"

namespace zunta {

// The log of plays: one line per finished play, in vplays.csv beside the results file (the format
// is in play_record.h). The stores never read it, so programs that do not know it share the folder
// unchanged. It keeps nothing between calls. An append takes the file's exclusive lock with the
// stores' retrying open and writes the one line at the end; a crash in the middle leaves at most
// a cut last line, which readers pass over and the next append ends before writing its own.
// Changes of whole lines (renaming or removing a pupil's) go through the stores' journal, so that
// a crash leaves the old log or the new one. Errors are StoreErrors: 8 (cannot open), 11 (cannot
// read), 12 (cannot write), with the system's words in the source.
class PlayLog {
 public:
  // The log beside the results file `resultsPath`: its folder followed by vplays.csv.
  static std::string PathBeside(const std::string& resultsPath);

  explicit PlayLog(std::unique_ptr<FileSystem> fileSystem = NewPlatformFileSystem(),
                   int64_t attemptLimit = LRNSesss::kAttemptLimit);
  PlayLog(const PlayLog&) = delete;
  PlayLog& operator=(const PlayLog&) = delete;

  const std::string& Path() const { return access_.Path(); }
  void SetPath(std::string path) { access_.SetPath(std::move(path)); }
  // Called before every attempt of a retrying open, as the stores call it.
  void SetMessageProcessing(std::function<void()> processMessages) {
    access_.SetMessageProcessing(std::move(processMessages));
  }
  // How a call waits for the file while another instance holds it, as the stores wait.
  void SetLockWait(LockWait wait) { access_.SetLockWait(std::move(wait)); }

  // Appends the play, creating the file with its header when it is missing. True when written
  // and on the device. Errors 1 (no Path), 8, 11, 12; nothing of the line is left then, except
  // after a failing device, a cut line that readers pass over.
  StoreResult<bool> Append(const PlayRecord& play);

  // Calls `visit` for every play of the log in file order; rows that are not whole plays (the
  // header, a line cut by a crash, a line damaged or written by hand) are passed over. A missing
  // log is no error: no plays, false. True otherwise. Memory does not grow with the log: it is
  // read piece by piece under a shared lock (whole only while a journal waits beside it). Errors
  // 8, 11.
  StoreResult<bool> Read(const std::function<void(const PlayRecord&)>& visit);

  // Writes every play of `oldNick` (without regard to letter case) under `newNick`. The number of
  // plays changed; 0, writing nothing, when there were none or there is no log. Errors 8, 11, 12
  // leave the log as it was.
  StoreResult<int64_t> RenamePupil(std::string_view oldNick, std::string_view newNick);

  // Removes every play of `nick` (without regard to letter case). The number of plays removed;
  // 0, writing nothing, when there were none or there is no log. Errors 8, 11, 12 leave the log
  // as it was.
  StoreResult<int64_t> RemovePupil(std::string_view nick);

  // The longest line a reader takes; longer ones are passed over without being held.
  static constexpr size_t kLongestLine = 4096;

 private:
  // Rewrites every play for which `change` returns true (it may change the play, or clear its
  // Nick to remove it); other rows stay byte for byte. The number of plays changed.
  StoreResult<int64_t> RewritePlays(const std::function<bool(PlayRecord&)>& change);
  // Cuts the blank row that a shorter rewrite left at the end, when nobody has appended since.
  void CutPadding(uint64_t keptSize, uint64_t paddedSize);

  StoreAccess access_;
};

}  // namespace zunta
