#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/files/file_system.h"
#include "core/store/lock_wait.h"
#include "core/store/store_error.h"

namespace zunta {

// Why a change of the class's pupils was refused or failed; None when it was made.
enum class PupilProblem {
  None,
  EmptyName,       // a pseudonym is empty (or only blanks)
  BuiltIn,         // the built-in pseudonym «Зунта» cannot be removed, renamed or taken
  UnstorableName,  // the players file cannot hold the pseudonym as typed (Detail says why)
  NotFound,        // nobody of that pseudonym: not in the players file, the results or the log
  NameTaken,       // the new pseudonym exists already (players file, results or log)
  StoreFailed,     // a file could not be read or written (Error, FailedFile)
};

// What a removal or a renaming of a pupil did.
struct PupilChange {
  PupilProblem Problem = PupilProblem::None;
  std::string Text;    // in Russian, for the user: what was done, or why not
  std::string Detail;  // UnstorableName: the reason; StoreFailed: the error's text and source
  bool InPlayersFile = false;       // the pseudonym was in the players file
  bool Results = false;             // records of the results file were removed or renamed
  int64_t Plays = 0;                // lines of the log removed or renamed
  std::optional<StoreError> Error;  // StoreFailed: the store's error
  std::string FailedFile;           // StoreFailed: the file it concerned

  bool Ok() const { return Problem == PupilProblem::None; }
};

// Why an archiving failed; None when it was made.
enum class ArchiveProblem {
  None,
  NothingToArchive,  // the folder holds none of the three files
  CannotMakeFolder,  // the archive's folder could not be made (Error: the <cerrno> number)
  StoreBusy,         // a file could not be locked (StoreError in Store)
  CannotMove,        // a file could not be moved into the archive (Error); all are back
  CannotRenew,       // the files are archived, but a new, empty one could not be made
};

// What an archiving did.
struct ClassArchive {
  ArchiveProblem Problem = ArchiveProblem::None;
  std::string Text;                 // in Russian, for the user
  std::string Folder;               // the archive's folder, ending in a separator
  std::vector<std::string> Moved;   // the names of the files now in it
  int Error = 0;                    // the <cerrno> number behind a failure
  std::optional<StoreError> Store;  // StoreBusy, CannotRenew: the store's error
  std::string FailedFile;           // the file a failure concerned

  bool Ok() const { return Problem == ArchiveProblem::None; }
};

// The class's files in one folder (a program folder or a network folder): the players file
// vusers.ctr, the results file vgames.ctr and the log of plays vplays.csv, changed together as a
// teacher means it. Every change goes through the stores' own members (locks, retries, journal);
// nothing is kept between calls. Pseudonyms compare without regard to letter case, as the stores
// compare them, and are trimmed of blanks at both ends as the players dialog trims them.
class ClassFiles {
 public:
  using FileSystemMaker = std::function<std::unique_ptr<FileSystem>()>;

  // `folder` ends in a separator (one is added otherwise). `wait` is how every store call waits
  // for a file another instance holds; `files` makes the file system of each store (a test's
  // fake).
  explicit ClassFiles(std::string folder, LockWait wait = {}, FileSystemMaker files = {});
  // The wait for each file instead of the one wait, so that what it says can name the file.
  void SetWaitFor(std::function<LockWait(const std::string& file)> waitFor) {
    waitFor_ = std::move(waitFor);
  }

  const std::string& Folder() const { return folder_; }
  // Folder() + vusers.ctr, unless SetPlayersPath named another players file.
  const std::string& PlayersPath() const { return players_; }
  void SetPlayersPath(std::string path) { players_ = std::move(path); }
  std::string ResultsPath() const;
  std::string LogPath() const;

  // Removes a pupil: the pseudonym from the players file, every record of it from the results
  // file and every line of it from the log (a later pupil of the same name starts afresh). Done
  // in the order results, log, players file, so that a failure leaves the pupil listed and a
  // second try finishes it. NotFound when none of the three holds the pseudonym.
  PupilChange RemovePupil(std::string_view nick);

  // Renames a pupil: the players file gets `newNick` in place of `oldNick` (as the last used one
  // too), and every record and line of the log moves to the new name. Refused when the new name
  // is taken anywhere (but a change of letter case alone is allowed), when either is the built-in
  // one or cannot be stored, and when nobody has the old name. Done in the order players file
  // (the new name added), results, log, players file (the old name removed); a failure says what
  // was done.
  PupilChange RenamePupil(std::string_view oldNick, std::string_view newNick);

  // Ends a term: the three files move into Архив/<date>/ below the folder (the date of `when`, as
  // 2025-01-05; -2, -3, ... when that is taken), each with a journal that waits beside it, and an
  // empty class is left: a new players file with the built-in pseudonym only and a new results
  // file (the log comes with the first play). Every file is locked while it moves, and where the
  // file system can link a file under a second name the class's name never goes missing; the old
  // files stay whole in every case of failure.
  ClassArchive Archive(std::time_t when);

  // The name of the archive folder inside Folder().
  static constexpr std::string_view kArchiveFolderName = "Архив";

 private:
  std::unique_ptr<FileSystem> NewFiles() const;
  LockWait WaitFor(const std::string& file) const { return waitFor_ ? waitFor_(file) : wait_; }

  std::string folder_;
  std::string players_;
  LockWait wait_;
  std::function<LockWait(const std::string& file)> waitFor_;
  FileSystemMaker files_;
};

}  // namespace zunta
