/*
 * Ties one store's path, wait settings and limits to the store_io functions, so that a store
 * passes only what differs from call to call. A reading member opens the file shared, reads it and
 * closes it again. A change opens it exclusively through OpenForChange and hands the same open
 * file to Commit. Failures come back as a StoreError, and an empty optional means success.
 */
#include "core/store/store_access.h"

#include <utility>

namespace zunta {

StoreAccess::StoreAccess(std::unique_ptr<FileSystem> fileSystem, int64_t attemptLimit,
                         std::string_view storeName, uint64_t sizeLimit,
                         store_io::ContentCheck readsWhole)
    : fileSystem_(std::move(fileSystem)),
      attemptLimit_(attemptLimit),
      storeName_(storeName),
      sizeLimit_(sizeLimit),
      readsWhole_(std::move(readsWhole)) {}

OpenResult StoreAccess::FileOpenRead() {
  return store_io::OpenWithRetries(*fileSystem_, path_, OpenMode::kReadShared, attemptLimit_,
                                   wait_);
}

OpenResult StoreAccess::FileOpenWrite() {
  return store_io::OpenWithRetries(*fileSystem_, path_, OpenMode::kWriteExclusive, attemptLimit_,
                                   wait_);
}

OpenResult StoreAccess::OpenOnce(OpenMode mode) {
  return fileSystem_->Open(path_, mode);
}

std::optional<StoreError> StoreAccess::ReadForInit(const std::function<std::string()>& newFile,
                                                   size_t length, store_io::FileBytes& bytes) {
  if (path_.empty()) return PathNotSet();
  OpenResult opened = FileOpenRead();
  // Only a missing file is created. Any other failed open goes on to the read below, which must
  // turn it into an error, as the close at the end uses opened.file unchecked.
  if (!opened.file && IsNotFound(opened.error)) {
    if (auto failure = store_io::CreateStoreFile(*fileSystem_, path_, newFile())) return failure;
    // Tried once more only: if the file is missing again, that counts as a failure and not as a
    // reason for another creation.
    opened = FileOpenRead();
  }
  if (length == kWholeFile) {
    if (auto failure = ReadStore(opened, bytes)) return failure;
  } else if (auto failure = store_io::ReadHead(opened, length, bytes)) {
    return failure;
  }
  return store_io::CloseAfterReading(*opened.file);
}

std::optional<StoreError> StoreAccess::ReadAll(store_io::FileBytes& bytes) {
  const OpenResult opened = FileOpenRead();
  if (auto failure = ReadStore(opened, bytes)) return failure;
  return store_io::CloseAfterReading(*opened.file);
}

// A missing journal is no failure; `present` tells that apart.
std::optional<StoreError> StoreAccess::LookForJournal(bool& present) {
  if (const int error = store_io::LookForJournal(*fileSystem_, path_, present); error != 0) {
    return StoreError::CannotRead(error);
  }
  return std::nullopt;
}

// The exclusive open comes before the read, so that the patches are worked out from bytes that no
// other instance can change in the meantime.
std::optional<StoreError> StoreAccess::OpenForChange(OpenResult& opened,
                                                     store_io::FileBytes& bytes) {
  opened = FileOpenWrite();
  return ReadForChange(opened, bytes);
}

std::optional<StoreError> StoreAccess::ReadStore(const OpenResult& opened,
                                                 store_io::FileBytes& bytes) {
  return store_io::ReadStore(*fileSystem_, path_, opened, readsWhole_, bytes, sizeLimit_);
}

std::optional<StoreError> StoreAccess::ReadForChange(const OpenResult& opened,
                                                     store_io::FileBytes& bytes) {
  return store_io::ReadForChange(*fileSystem_, path_, opened, readsWhole_, bytes, sizeLimit_);
}

// `before` has to be the content that OpenForChange read. The patches only point to their bytes,
// which must stay alive until this returns.
std::optional<StoreError> StoreAccess::Commit(StoreFile& file, std::string_view before,
                                              std::initializer_list<Patch> patches) {
  return store_io::CommitChange(*fileSystem_, path_, file, before, patches);
}

}  // namespace zunta
