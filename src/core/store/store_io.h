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
#include "core/store/read_buffer.h"
#include "core/store/store_error.h"

// The steps that both stores take with their files.
namespace zunta::store_io {

// Store files beyond these sizes are refused as damaged rather than read into memory. A decoded
// players list takes some sixteen times its bytes, hence its smaller limit.
inline constexpr uint64_t kMaxFileBytes = uint64_t{256} << 20;
inline constexpr uint64_t kMaxPlayersFileBytes = uint64_t{4} << 20;

// The retrying open: before every attempt `wait.processMessages` runs (when set), then one attempt
// is made. Only a lock held elsewhere (IsLockConflict) is retried, after a pause that grows from
// tens of microseconds to a few milliseconds, until more than `attemptLimit` attempts have failed
// or the lock has been waited for longer than `wait.limit`; any other failure (a missing file, a
// folder or a pipe at the path, denied rights, a read-only file system, a name too long) ends it
// at once. A wait that lasts `wait.noticeAfter` is announced through `wait.waiting` (true), and
// its end too (false). A success, also on the last permitted attempt, returns the file; otherwise
// `error` holds the last attempt's error number (EAGAIN for a lock that was never let go).
OpenResult OpenWithRetries(FileSystem& fileSystem, const std::string& path, OpenMode mode,
                           int64_t attemptLimit, const LockWait& wait);

// A whole file's content, read once.
class FileBytes {
 public:
  std::string_view View() const { return {data_.Data(), data_.Size()}; }
  // Replaces the content with a copy of `bytes`.
  void Assign(std::string_view bytes);

 private:
  friend int ReadWholeFile(StoreFile& file, FileBytes& bytes, uint64_t limit);
  ReadBuffer data_;
};

// Reads the whole file into `bytes`: 0, or the error number (EFBIG beyond `limit` bytes, EIO when
// it ends before the size it had).
int ReadWholeFile(StoreFile& file, FileBytes& bytes, uint64_t limit = kMaxFileBytes);

// Reads the whole of a file that a retrying open gave: nullopt, or StoreError 8 when the open
// failed, 11 when the read did. It reads the file as it is; the stores read through ReadStore or
// ReadForChange, which also look at the journal.
[[nodiscard]] std::optional<StoreError> ReadOpened(const OpenResult& opened, FileBytes& bytes,
                                                   uint64_t limit = kMaxFileBytes);

// Reads the first `length` bytes of a file that a retrying open gave (fewer when it is shorter),
// as they stand: nullopt, or StoreError 8 when the open failed, 11 when the read did.
[[nodiscard]] std::optional<StoreError> ReadHead(const OpenResult& opened, size_t length,
                                                 FileBytes& bytes);

// Whether anything lies at the journal's name beside the store file `path`: 0 with `present` set,
// or the error number that keeps it from being looked at. Under a lock of the file, no journal
// can come or go meanwhile.
int LookForJournal(FileSystem& fileSystem, const std::string& path, bool& present);

// Whether a store file's whole content reads as a file of its store (its magic and its list).
using ContentCheck = std::function<bool(std::string_view content)>;

// A journal found beside a store file is applied when it fits the file (StoreJournal::Fits), or,
// should a failing device have torn a write inside one of its pieces, when the file does not read
// (`readsWhole`) without it and does with it. Any other whole journal is stale: it belongs to
// another state of the file (put back from a copy since) and is never written over it.

// For a member that only reads (a shared or no lock): the whole store file at `path` as the last
// finished change left it. A whole journal beside it, left by a writer that was stopped after it
// had sealed its change, is applied in memory when it belongs to the file, since the file may be
// half written; the next change mends the file itself. A journal that is not whole is ignored
// (its writer had not yet touched the file), and so is a stale one, which the next change sets
// aside. nullopt, or StoreError 8 (the open failed) or 11 (a read failed, or the journal cannot
// be looked at).
[[nodiscard]] std::optional<StoreError> ReadStore(FileSystem& fileSystem, const std::string& path,
                                                  const OpenResult& opened,
                                                  const ContentCheck& readsWhole, FileBytes& bytes,
                                                  uint64_t limit);

// For a change, on a file opened kWriteExclusive: reads the whole file, and finishes in it the
// change that a whole journal beside it holds, or removes a journal that is not whole. nullopt,
// or StoreError 8 (the open failed), 11 (a read failed) or 12: the journal's change could not be
// finished or the journal not removed (the file is then left for the next one), or the journal
// is stale. A stale journal is kept as "<journal>.stale-<n>" beside the file, the first number
// free, and the error's source names it; the file stays as it is, and the next change goes on
// from it.
[[nodiscard]] std::optional<StoreError> ReadForChange(FileSystem& fileSystem,
                                                      const std::string& path,
                                                      const OpenResult& opened,
                                                      const ContentCheck& readsWhole,
                                                      FileBytes& bytes, uint64_t limit);

// Writes a change into the store file at `path`, open kWriteExclusive, whose whole content
// ReadForChange gave as `before`, and closes it; the lock is held to the end. The patches go to the
// journal first, which is sealed and put on the device with its folder entry; then into the file,
// which is put on the device; then the journal is removed. So a crash at any moment leaves the
// file as `before` or, through the journal, as changed, never half of it.
// nullopt when the change is in the file. Otherwise StoreError 12: when writing the file failed
// the change is taken back, and when even that fails the journal stays, and every reader and the
// next change see the file as changed. An error therefore never leaves a half-written list, but
// may leave the change made (also when only removing the journal failed).
[[nodiscard]] std::optional<StoreError> CommitChange(FileSystem& fileSystem,
                                                     const std::string& path, StoreFile& file,
                                                     std::string_view before,
                                                     std::initializer_list<Patch> patches);

// Writes each patch at its offset, in the order given, then puts the data on the device and
// closes the file. nullopt, or StoreError 12. Not crash-safe: only for a file no one else sees yet.
[[nodiscard]] std::optional<StoreError> WriteFlushClose(StoreFile& file,
                                                        std::initializer_list<Patch> patches);

// Closes a file that was only read: nullopt, or StoreError 11.
[[nodiscard]] std::optional<StoreError> CloseAfterReading(StoreFile& file);

// Creates the store file `path` with `contents` so that no other instance ever sees it partly
// written: written under a temporary name beside it, then published. nullopt also when another
// instance created the file first; otherwise StoreError 8 (cannot create) or 12 (cannot write).
[[nodiscard]] std::optional<StoreError> CreateStoreFile(FileSystem& fileSystem,
                                                        const std::string& path,
                                                        std::string_view contents);

}  // namespace zunta::store_io
