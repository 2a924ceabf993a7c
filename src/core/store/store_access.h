#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/files/file_system.h"
#include "core/store/lock_wait.h"
#include "core/store/patch.h"
#include "core/store/store_error.h"
#include "core/store/store_io.h"

namespace zunta {

// What the players and the results store share about reaching their file: the file system, the
// Path, the retrying opens with the store's attempt limit and message processing, the first
// steps of Init, of a reading member and of a change, and the writing of a change through the
// journal. Each store holds one; only the store's name, attempt limit and size limit differ.
class StoreAccess {
 public:
  // For ReadForInit: the whole file rather than its first bytes.
  static constexpr size_t kWholeFile = static_cast<size_t>(-1);

  // `storeName` is the source of errors 1 and 2; files beyond `sizeLimit` bytes are refused;
  // `readsWhole` tells a file's content that reads as one of the store's files.
  StoreAccess(std::unique_ptr<FileSystem> fileSystem, int64_t attemptLimit,
              std::string_view storeName, uint64_t sizeLimit, store_io::ContentCheck readsWhole);
  StoreAccess(const StoreAccess&) = delete;
  StoreAccess& operator=(const StoreAccess&) = delete;

  const std::string& Path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }
  void SetMessageProcessing(std::function<void()> processMessages) {
    wait_.processMessages = std::move(processMessages);
  }
  // How the retrying opens wait for a lock held elsewhere; its message processing replaces the
  // one set before.
  void SetLockWait(LockWait wait) { wait_ = std::move(wait); }
  const LockWait& Wait() const { return wait_; }
  FileSystem& Files() { return *fileSystem_; }
  uint64_t SizeLimit() const { return sizeLimit_; }

  // Errors 1 and 2, with the store's name as source.
  StoreError PathNotSet() const { return StoreError::PathNotSet(storeName_); }
  StoreError InvalidFile() const { return StoreError::InvalidFile(storeName_); }

  // The retrying opens: shared for reading, exclusive for a change (store_io::OpenWithRetries).
  OpenResult FileOpenRead();
  OpenResult FileOpenWrite();
  // One attempt, for the members that do not wait.
  OpenResult OpenOnce(OpenMode mode);

  // Init's first steps: error 1 without a Path; when no file is there, one is created with the
  // bytes that `newFile` gives (called only then); then the file is opened for reading and
  // `bytes` get its first `length` bytes as they stand (a header, which no change touches), or
  // for kWholeFile all of it as ReadStore gives it, and it is closed. Errors 1, 8, 11, 12.
  [[nodiscard]] std::optional<StoreError> ReadForInit(const std::function<std::string()>& newFile,
                                                      size_t length, store_io::FileBytes& bytes);

  // A reading member's first steps: the retrying open for reading, the whole file as ReadStore
  // gives it, and the close. Errors 8, 11.
  [[nodiscard]] std::optional<StoreError> ReadAll(store_io::FileBytes& bytes);

  // Whether anything lies at the journal's name beside the file (store_io::LookForJournal), for a
  // reader that reads the file itself when nothing does. Error 11 when it cannot be looked at.
  [[nodiscard]] std::optional<StoreError> LookForJournal(bool& present);

  // A change's first steps: the retrying open for a change, then ReadForChange. The file stays
  // open and locked in `opened`, for Commit or for a close without a change. Errors 8, 11, 12.
  [[nodiscard]] std::optional<StoreError> OpenForChange(OpenResult& opened,
                                                        store_io::FileBytes& bytes);

  // store_io::ReadStore and store_io::ReadForChange on this store's file, within its size limit.
  [[nodiscard]] std::optional<StoreError> ReadStore(const OpenResult& opened,
                                                    store_io::FileBytes& bytes);
  [[nodiscard]] std::optional<StoreError> ReadForChange(const OpenResult& opened,
                                                        store_io::FileBytes& bytes);

  // store_io::CommitChange on this store's file: writes the patches of a change of `before`
  // through the journal and closes the file. Error 12.
  [[nodiscard]] std::optional<StoreError> Commit(StoreFile& file, std::string_view before,
                                                 std::initializer_list<Patch> patches);

 private:
  std::unique_ptr<FileSystem> fileSystem_;
  const int64_t attemptLimit_;
  const std::string storeName_;
  const uint64_t sizeLimit_;
  const store_io::ContentCheck readsWhole_;
  LockWait wait_;
  std::string path_;
};

}  // namespace zunta
