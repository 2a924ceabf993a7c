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
#include "core/store/store_access.h"
#include "core/store/store_io.h"
#include "core/store/store_result.h"

namespace zunta {

// The player registry: the players' pseudonyms and the last used one, in the players file
// (vusers.ctr). Entry 0 of the list is always the built-in pseudonym "Зунта". It keeps nothing
// that matters between calls: each member reads the file again, under a lock, so instances on
// several machines can share one file. A change holds one exclusive open across its read and its
// write, and its data is on the device before the lock goes. Pseudonyms compare without regard to
// letter case. Texts are UTF-8.
class LRNUsers {
 public:
  // How many failed attempts the retrying opens accept before they give up with error 8.
  static constexpr int64_t kAttemptLimit = 200000;
  // The longest pseudonym that Current stores, in characters.
  static constexpr size_t kCurrentLength = 16;
  // The built-in pseudonym.
  static constexpr std::string_view kBuiltIn = "Зунта";

  explicit LRNUsers(std::unique_ptr<FileSystem> fileSystem = NewPlatformFileSystem(),
                    int64_t attemptLimit = kAttemptLimit);
  LRNUsers(const LRNUsers&) = delete;
  LRNUsers& operator=(const LRNUsers&) = delete;

  // The full name of the players file; empty until set.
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

  // The number of pseudonyms besides the built-in one. Never fails: when the file cannot be read
  // it answers from the list of the last successful read (0 before any).
  int32_t Count();

  // The stored last pseudonym, or an empty text when none is stored or the file cannot be read.
  std::string Current();
  // Stores the last pseudonym, cut to its first 16 characters, in one attempt; failures are
  // ignored, and a file that is not a sound players file is left alone.
  void SetCurrent(std::string_view nick);

  // Creates the file when it is missing, then checks it. Errors 1 (no Path), 2 (wrong magic, a
  // list that cannot be read, or entry 0 other than exactly "Зунта"), 8, 11, 12. True otherwise.
  StoreResult<bool> Init();

  // Adds a pseudonym unless it exists in any letter case (the built-in one included): true when
  // added and written, false when it exists (nothing written). It goes before the first entry
  // after entry 0 that it sorts before, or at the end when there is none or it sorts before the
  // built-in pseudonym. Errors 8, 11 (also for a damaged file), 12 leave the file as it was.
  StoreResult<bool> UserAdd(std::string_view nick);

  // Removes a pseudonym (any letter case). False without touching the file for the built-in one;
  // false, writing nothing, when it is absent. The file keeps its length. Errors 8, 11, 12.
  StoreResult<bool> UserRemove(std::string_view nick);

  // The list, entry 0 the built-in pseudonym. Errors 8, 11.
  StoreResult<std::vector<std::string>> UsersGet();

 private:
  // The bytes of a new file: the header and the one-entry list. Resets the working list, as
  // creating the file does.
  std::string FileCreate();
  // OpenForChange, then the list in its code page with entry 0 set to the built-in pseudonym; the
  // caller remembers it as the working list once it knows what the file holds. Error 11 for a
  // damaged list.
  [[nodiscard]] std::optional<StoreError> ReadListForChange(OpenResult& opened,
                                                            store_io::FileBytes& bytes,
                                                            std::vector<std::string>& list);
  // Writes a changed list through the journal and closes the file.
  [[nodiscard]] std::optional<StoreError> CommitList(StoreFile& file,
                                                     const store_io::FileBytes& before,
                                                     const std::vector<std::string>& list);
  // Takes a list read from the file as the working list, entry 0 set to the built-in pseudonym.
  void Remember(std::vector<std::string> codePageList);
  // The working list in UTF-8, and its number of pseudonyms besides the built-in one.
  std::vector<std::string> RememberedList() const;
  int32_t RememberedCount() const;

  StoreAccess access_;
  // The working copy of the list from the last successful read, as the file's code-page bytes
  // (converted only when asked for); empty before any read.
  std::vector<std::string> UserList;
};

}  // namespace zunta
