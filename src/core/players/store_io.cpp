/*
 * Opens, reads, writes and creates store files, and turns the error number of a failed step into a
 * StoreError that tells which kind of step failed. An OpenResult can go to ReadOpened unchecked,
 * because a failed open is reported there. CreateStoreFile writes through WriteFlushClose, so new
 * files and changed ones reach the device by the same steps.
 */
#include "core/players/store_io.h"

#include <cerrno>
#include <cstdio>
#include <random>

namespace zunta::store_io {

OpenResult OpenWithRetries(FileSystem& fileSystem, const std::string& path, OpenMode mode,
                           int64_t attemptLimit, const std::function<void()>& processMessages) {
  int64_t failed = 0;
  while (true) {
    if (processMessages) processMessages();
    OpenResult attempt = fileSystem.Open(path, mode);
    if (attempt.file) return attempt;
    if (IsNotFound(attempt.error)) return attempt;
    ++failed;
    // Tested after counting, so a limit of 2 allows three attempts and a limit of 0 still allows
    // one.
    if (failed > attemptLimit) return attempt;
  }
}

int ReadWholeFile(StoreFile& file, FileBytes& bytes, uint64_t limit) {
  uint64_t size = 0;
  if (const int error = file.Size(size); error != 0) return error;
  // Refused before the buffer is allocated, so an oversized file costs no memory.
  if (size > limit) return EFBIG;
  // Not zero-filled: every byte is read over, and only the bytes that arrived are kept.
  auto data = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(size));
  size_t done = 0;
  if (const int error = file.ReadAt(0, data.get(), static_cast<size_t>(size), done); error != 0) {
    return error;
  }
  // `bytes` changes only after a successful read, so a failure leaves its earlier content. The
  // view ends at `done`, which may be less than `size`.
  bytes.data_ = std::move(data);
  bytes.size_ = done;
  return 0;
}

std::optional<StoreError> ReadOpened(const OpenResult& opened, FileBytes& bytes, uint64_t limit) {
  if (!opened.file) return StoreError::OfFailure(StoreError::kCannotOpen, opened.error);
  if (const int error = ReadWholeFile(*opened.file, bytes, limit); error != 0) {
    return StoreError::OfFailure(StoreError::kCannotRead, error);
  }
  return std::nullopt;
}

std::optional<StoreError> WriteFlushClose(StoreFile& file, std::initializer_list<Part> parts) {
  for (const Part& part : parts) {
    if (const int error = file.WriteAt(part.offset, part.bytes); error != 0) {
      return StoreError::OfFailure(StoreError::kCannotWrite, error);
    }
  }
  if (const int error = file.Flush(); error != 0) {
    return StoreError::OfFailure(StoreError::kCannotWrite, error);
  }
  // A close error counts as a failed write, since some file systems report lost data only here.
  if (const int error = file.Close(); error != 0) {
    return StoreError::OfFailure(StoreError::kCannotWrite, error);
  }
  return std::nullopt;
}

std::optional<StoreError> CloseAfterReading(StoreFile& file) {
  if (const int error = file.Close(); error != 0) {
    return StoreError::OfFailure(StoreError::kCannotRead, error);
  }
  return std::nullopt;
}

namespace {

// The name stays in the folder of `path`, as a second name for a file must lie on the same file
// system. The suffix takes 21 characters and its end zero, so it fits the 32.
std::string TemporaryNameBeside(const std::string& path) {
  std::random_device random;
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".new-%08x%08x", random(), random());
  return path + suffix;
}

}  // namespace

std::optional<StoreError> CreateStoreFile(FileSystem& fileSystem, const std::string& path,
                                          std::string_view contents) {
  const std::string temporary = TemporaryNameBeside(path);
  OpenResult made = fileSystem.CreateNew(temporary);
  if (!made.file) return StoreError::OfFailure(StoreError::kCannotOpen, made.error);
  if (auto failure = WriteFlushClose(*made.file, {{0, contents}})) {
    // No later call would reuse this random name, so the file would otherwise stay in the folder.
    fileSystem.Remove(temporary);
    return failure;
  }
  const int published = fileSystem.Publish(temporary, path);
  // EEXIST means another instance published first: its file stands, `contents` is dropped, and the
  // caller still gets success.
  if (published == 0 || published == EEXIST) return std::nullopt;

  // The file system cannot give a file a second name: create it in place. Its lock is taken at
  // once, so only a reader that opens in the same instant can see it still empty.
  OpenResult direct = fileSystem.CreateNew(path);
  if (!direct.file) {
    // Another instance may have created the file since the publish attempt.
    if (direct.error == EEXIST) return std::nullopt;
    return StoreError::OfFailure(StoreError::kCannotOpen, direct.error);
  }
  return WriteFlushClose(*direct.file, {{0, contents}});
}

}  // namespace zunta::store_io
