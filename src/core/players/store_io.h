#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/players/file_system.h"
#include "core/players/store_error.h"

// The steps that both stores take with their files.
namespace zunta::store_io {

// Store files beyond these sizes are refused as damaged rather than read into memory. A decoded
// players list takes some sixteen times its bytes, hence its smaller limit.
inline constexpr uint64_t kMaxFileBytes = uint64_t{256} << 20;
inline constexpr uint64_t kMaxPlayersFileBytes = uint64_t{4} << 20;

// The retrying open: before every attempt `processMessages` runs (when set), then one attempt is
// made. A missing file or folder ends it at once; other failures are retried until more than
// `attemptLimit` attempts have failed. A success, also on the last permitted attempt, returns the
// file; otherwise `error` holds the last attempt's error number.
OpenResult OpenWithRetries(FileSystem& fileSystem, const std::string& path, OpenMode mode,
                           int64_t attemptLimit, const std::function<void()>& processMessages);

// A whole file's content, read once.
class FileBytes {
 public:
  std::string_view View() const { return {data_.get(), size_}; }

 private:
  friend int ReadWholeFile(StoreFile& file, FileBytes& bytes, uint64_t limit);
  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
};

// Reads the whole file into `bytes`: 0, or the error number (EFBIG beyond `limit` bytes).
int ReadWholeFile(StoreFile& file, FileBytes& bytes, uint64_t limit = kMaxFileBytes);

// Reads the whole of a file that a retrying open gave: nullopt, or StoreError 8 when the open
// failed, 11 when the read did.
std::optional<StoreError> ReadOpened(const OpenResult& opened, FileBytes& bytes,
                                     uint64_t limit = kMaxFileBytes);

// Writes each part at its offset, in the order given, then puts the data on the device and
// closes the file. nullopt, or StoreError 12.
struct Part {
  uint64_t offset;
  std::string_view bytes;
};
std::optional<StoreError> WriteFlushClose(StoreFile& file, std::initializer_list<Part> parts);

// Closes a file that was only read: nullopt, or StoreError 11.
std::optional<StoreError> CloseAfterReading(StoreFile& file);

// Creates the store file `path` with `contents` so that no other instance ever sees it partly
// written: written under a temporary name beside it, then published. nullopt also when another
// instance created the file first; otherwise StoreError 8 (cannot create) or 12 (cannot write).
std::optional<StoreError> CreateStoreFile(FileSystem& fileSystem, const std::string& path,
                                          std::string_view contents);

}  // namespace zunta::store_io
