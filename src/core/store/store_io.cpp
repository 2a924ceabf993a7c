#include "core/store/store_io.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <span>
#include <thread>
#include <vector>

#include "core/files/temporary_name.h"
#include "core/store/store_journal.h"

namespace zunta::store_io {

namespace {

// A waiting instance sleeps between two attempts, so that it neither takes a core from the
// instance it waits for nor sends a file server a request every few microseconds. The first
// pauses are short, since most locks are held for a single change of a millisecond or two; each
// failed attempt doubles the pause up to a few milliseconds, which bounds how late a waiter
// notices that the file is free. Every attempt thus lasts longer than one without a pause, and
// an attempt limit means at least as long a wait as it would without them.
constexpr std::chrono::microseconds kFirstPause{20};
constexpr std::chrono::microseconds kLongestPause{4000};

}  // namespace

OpenResult OpenWithRetries(FileSystem& fileSystem, const std::string& path, OpenMode mode,
                           int64_t attemptLimit, const LockWait& wait) {
  const auto now = [&wait] { return wait.now ? wait.now() : LockWait::Clock::now(); };
  int64_t failed = 0;
  std::chrono::microseconds pause = kFirstPause;
  std::optional<LockWait::Clock::time_point> since;  // the first attempt that met the lock
  bool announced = false;
  const auto answer = [&](OpenResult attempt) {
    if (announced && wait.waiting) wait.waiting(false);
    return attempt;
  };
  while (true) {
    if (wait.processMessages) wait.processMessages();
    OpenResult attempt = fileSystem.Open(path, mode);
    // Only a lock held elsewhere can clear by waiting: any other failure (a missing file, a
    // folder, denied rights, a read-only disk) would come back on every attempt.
    if (attempt.file || !IsLockConflict(attempt.error)) return answer(std::move(attempt));
    ++failed;
    const LockWait::Clock::time_point at = now();
    if (!since) since = at;
    const LockWait::Clock::duration waited = at - *since;
    if (failed > attemptLimit || waited >= wait.limit || (wait.deadline && at >= *wait.deadline)) {
      return answer(std::move(attempt));
    }
    if (!announced && waited >= wait.noticeAfter) {
      announced = true;
      if (wait.waiting) wait.waiting(true);
    }
    if (wait.pause) {
      wait.pause(pause);
    } else {
      std::this_thread::sleep_for(pause);
    }
    pause = std::min(pause * 2, kLongestPause);
  }
}

void FileBytes::Assign(std::string_view bytes) {
  ReadBuffer data(bytes.size());
  if (!bytes.empty()) std::memcpy(data.Data(), bytes.data(), bytes.size());
  data_ = std::move(data);
}

int ReadWholeFile(StoreFile& file, FileBytes& bytes, uint64_t limit) {
  uint64_t size = 0;
  if (const int error = file.Size(size); error != 0) return error;
  if (size > limit) return EFBIG;
  ReadBuffer data(static_cast<size_t>(size));
  size_t done = 0;
  if (const int error = file.ReadAt(0, data.Data(), data.Size(), done); error != 0) return error;
  // The file is locked against every instance; one that still ends early was cut by something
  // else, and what was read cannot be trusted to be any state of it.
  if (done != size) return EIO;
  bytes.data_ = std::move(data);
  return 0;
}

std::optional<StoreError> ReadOpened(const OpenResult& opened, FileBytes& bytes, uint64_t limit) {
  if (!opened.file) return StoreError::CannotOpen(opened.error);
  if (const int error = ReadWholeFile(*opened.file, bytes, limit); error != 0) {
    return StoreError::CannotRead(error);
  }
  return std::nullopt;
}

std::optional<StoreError> ReadHead(const OpenResult& opened, size_t length, FileBytes& bytes) {
  if (!opened.file) return StoreError::CannotOpen(opened.error);
  const auto head = std::make_unique_for_overwrite<char[]>(length);
  size_t done = 0;
  if (const int error = opened.file->ReadAt(0, head.get(), length, done); error != 0) {
    return StoreError::CannotRead(error);
  }
  bytes.Assign(std::string_view(head.get(), done));
  return std::nullopt;
}

namespace {

// How many journals set aside may lie beside a store file before no more are kept.
constexpr int kMaxStaleJournals = 1000;

// What lies at the journal's name beside a store file.
struct FoundJournal {
  bool present = false;  // there is a file by that name (whole or not)
  FileBytes bytes;       // its content, when it is no larger than a journal can be
  bool readable = false;
};

// Looks for the journal of the store file `path`: 0, or the error number that keeps it from being
// looked at. Something at that name that is not a regular file, or is too large, is no journal.
int FindJournal(FileSystem& fileSystem, const std::string& path, uint64_t limit,
                FoundJournal& found) {
  OpenResult opened = fileSystem.Open(StoreJournal::PathFor(path), OpenMode::kReadUnlocked);
  if (!opened.file) {
    if (IsNotFound(opened.error)) return 0;
    found.present = true;
    return opened.error == EISDIR || opened.error == EINVAL ? 0 : opened.error;
  }
  found.present = true;
  const int error = ReadWholeFile(*opened.file, found.bytes, StoreJournal::MaxSize(limit));
  if (error == EFBIG) return 0;
  if (error != 0) return error;
  found.readable = true;
  opened.file->Close();
  return 0;
}

}  // namespace

int LookForJournal(FileSystem& fileSystem, const std::string& path, bool& present) {
  const OpenResult opened = fileSystem.Open(StoreJournal::PathFor(path), OpenMode::kReadUnlocked);
  present = !IsNotFound(opened.error);
  if (opened.file) return opened.file->Close();
  return opened.error == EISDIR || opened.error == EINVAL || IsNotFound(opened.error)
             ? 0
             : opened.error;
}

namespace {

std::optional<StoreJournal> DecodeFound(const FoundJournal& found, uint64_t limit) {
  if (!found.readable) return std::nullopt;
  return StoreJournal::Decode(found.bytes.View(), limit);
}

// `content` with the journal's change in it, when the journal belongs to it; nullopt for a stale
// journal.
std::optional<std::string> Mended(const StoreJournal& journal, std::string_view content,
                                  const ContentCheck& readsWhole) {
  if (journal.Fits(content)) return journal.AppliedTo(content);
  if (readsWhole(content)) return std::nullopt;
  std::string applied = journal.AppliedTo(content);
  if (!readsWhole(applied)) return std::nullopt;
  return applied;
}

// Writes patches into the file and puts them on the device: 0 or the error.
int WritePatches(StoreFile& file, std::span<const Patch> patches) {
  for (const Patch& patch : patches) {
    if (const int error = file.WriteAt(patch.offset, patch.bytes); error != 0) return error;
  }
  return file.Flush();
}

// Removes the journal of `path` and puts its folder on the device: 0 or the error.
int RemoveJournal(FileSystem& fileSystem, const std::string& path) {
  if (const int error = fileSystem.Remove(StoreJournal::PathFor(path)); error != 0) return error;
  return fileSystem.SyncFolder(path);
}

// Writes `bytes` as the new file `path` and puts them on the device: 0 or the error, or EEXIST
// when the name is taken.
int WriteNewFile(FileSystem& fileSystem, const std::string& path, std::string_view bytes) {
  OpenResult made = fileSystem.CreateNew(path);
  if (!made.file) return made.error;
  int error = made.file->WriteAt(0, bytes);
  if (error == 0) error = made.file->Flush();
  const int closed = made.file->Close();
  return error != 0 ? error : closed;
}

// Writes and seals the journal of a change, with its folder entry on the device: 0 or the error;
// on an error no journal is left that could be taken for whole.
int WriteJournal(FileSystem& fileSystem, const std::string& path, std::string_view journal) {
  const std::string journalPath = StoreJournal::PathFor(path);
  int error = WriteNewFile(fileSystem, journalPath, journal);
  // A journal's name that is taken is a journal that another change left: never touch it here.
  if (error == EEXIST) return error;
  // Without its folder entry on the device, a power cut could forget the journal of a change
  // that had already begun to reach the file.
  if (error == 0) error = fileSystem.SyncFolder(path);
  if (error != 0) static_cast<void>(fileSystem.Remove(journalPath));
  return error;
}

// Keeps a journal that does not belong to the file under a name of its own beside it (the
// journal's name and ".stale-1", or the first number free) and takes it from the journal's name,
// so that the file goes on as it is and the journal stays for a closer look. Answers the error to
// report: its source says where the journal went, or is the number of the failure that kept it.
StoreError SetAside(FileSystem& fileSystem, const std::string& path, std::string_view journal) {
  const std::string journalPath = StoreJournal::PathFor(path);
  for (int n = 1; n <= kMaxStaleJournals; ++n) {
    const std::string aside = journalPath + ".stale-" + std::to_string(n);
    const int written = WriteNewFile(fileSystem, aside, journal);
    if (written == EEXIST) continue;
    if (written != 0) {
      static_cast<void>(fileSystem.Remove(aside));
      return StoreError::CannotWrite(written);
    }
    // Until the journal's name is free the copy is only a spare, and goes again.
    if (const int error = fileSystem.Remove(journalPath); error != 0) {
      static_cast<void>(fileSystem.Remove(aside));
      return StoreError::CannotWrite(error);
    }
    if (const int error = fileSystem.SyncFolder(path); error != 0) {
      return StoreError::CannotWrite(error);
    }
    return StoreError::CannotWrite("a journal that does not fit the file was set aside as " +
                                   aside);
  }
  return StoreError::CannotWrite(EEXIST);
}

// Puts back the bytes that a change's patches overwrote and cuts off what it appended: 0 or the
// error of the first step that failed.
int TakeBack(StoreFile& file, std::string_view before, std::initializer_list<Patch> patches,
             uint64_t finalLength) {
  for (const Patch& patch : patches) {
    if (patch.offset >= before.size()) continue;
    const size_t length = std::min<size_t>(patch.bytes.size(), before.size() - patch.offset);
    const int error = file.WriteAt(patch.offset, before.substr(patch.offset, length));
    if (error != 0) return error;
  }
  if (finalLength > before.size()) {
    if (const int error = file.Truncate(before.size()); error != 0) return error;
  }
  return file.Flush();
}

}  // namespace

std::optional<StoreError> ReadStore(FileSystem& fileSystem, const std::string& path,
                                    const OpenResult& opened, const ContentCheck& readsWhole,
                                    FileBytes& bytes, uint64_t limit) {
  if (auto failure = ReadOpened(opened, bytes, limit)) return failure;
  FoundJournal found;
  if (const int error = FindJournal(fileSystem, path, limit, found); error != 0) {
    return StoreError::CannotRead(error);
  }
  if (!found.present) return std::nullopt;
  // A stale journal is left for the next change to set aside.
  const std::optional<StoreJournal> journal = DecodeFound(found, limit);
  if (!journal) return std::nullopt;
  if (std::optional<std::string> applied = Mended(*journal, bytes.View(), readsWhole)) {
    bytes.Assign(*applied);
  }
  return std::nullopt;
}

std::optional<StoreError> ReadForChange(FileSystem& fileSystem, const std::string& path,
                                        const OpenResult& opened, const ContentCheck& readsWhole,
                                        FileBytes& bytes, uint64_t limit) {
  if (auto failure = ReadOpened(opened, bytes, limit)) return failure;
  FoundJournal found;
  if (const int error = FindJournal(fileSystem, path, limit, found); error != 0) {
    return StoreError::CannotRead(error);
  }
  if (!found.present) return std::nullopt;
  if (const std::optional<StoreJournal> journal = DecodeFound(found, limit)) {
    std::optional<std::string> applied = Mended(*journal, bytes.View(), readsWhole);
    // A stale journal belongs to another state of the file (put back from a copy since):
    // writing it would undo that. The change is refused and the journal kept aside, so that the
    // next change goes on from the file as it is.
    if (!applied) return SetAside(fileSystem, path, found.bytes.View());
    if (const int error = WritePatches(*opened.file, journal->Patches()); error != 0) {
      return StoreError::CannotWrite(error);
    }
    bytes.Assign(*applied);
  }
  if (const int error = RemoveJournal(fileSystem, path); error != 0) {
    return StoreError::CannotWrite(error);
  }
  return std::nullopt;
}

std::optional<StoreError> CommitChange(FileSystem& fileSystem, const std::string& path,
                                       StoreFile& file, std::string_view before,
                                       std::initializer_list<Patch> patches) {
  const std::span<const Patch> all(patches.begin(), patches.size());
  const uint64_t finalLength = LengthAfter(before.size(), all);
  if (const int error = WriteJournal(fileSystem, path, StoreJournal::Encode(before, all));
      error != 0) {
    return StoreError::CannotWrite(error);
  }
  if (const int error = WritePatches(file, all); error != 0) {
    // The journal is the change's only record now: it goes only once the file is as before.
    if (TakeBack(file, before, patches, finalLength) == 0) {
      static_cast<void>(RemoveJournal(fileSystem, path));
    }
    return StoreError::CannotWrite(error);
  }
  // The change is in the file and on the device. A journal that cannot be removed does no harm,
  // as finishing it again writes the same bytes, but the next change would stumble on it.
  if (const int error = RemoveJournal(fileSystem, path); error != 0)
    return StoreError::CannotWrite(error);
  if (const int error = file.Close(); error != 0) return StoreError::CannotWrite(error);
  return std::nullopt;
}

std::optional<StoreError> WriteFlushClose(StoreFile& file, std::initializer_list<Patch> patches) {
  for (const Patch& patch : patches) {
    if (const int error = file.WriteAt(patch.offset, patch.bytes); error != 0) {
      return StoreError::CannotWrite(error);
    }
  }
  if (const int error = file.Flush(); error != 0) {
    return StoreError::CannotWrite(error);
  }
  if (const int error = file.Close(); error != 0) {
    return StoreError::CannotWrite(error);
  }
  return std::nullopt;
}

std::optional<StoreError> CloseAfterReading(StoreFile& file) {
  if (const int error = file.Close(); error != 0) {
    return StoreError::CannotRead(error);
  }
  return std::nullopt;
}

std::optional<StoreError> CreateStoreFile(FileSystem& fileSystem, const std::string& path,
                                          std::string_view contents) {
  const std::string temporary = TemporaryNameBeside(path);
  OpenResult made = fileSystem.CreateNew(temporary);
  if (!made.file) return StoreError::CannotOpen(made.error);
  if (auto failure = WriteFlushClose(*made.file, {{0, contents}})) {
    fileSystem.Remove(temporary);
    return failure;
  }
  const int published = fileSystem.Publish(temporary, path);
  if (published == 0 || published == EEXIST) return std::nullopt;

  // The file system cannot give a file a second name: create it in place. Its lock is taken at
  // once, so only a reader that opens in the same instant can see it still empty.
  OpenResult direct = fileSystem.CreateNew(path);
  if (!direct.file) {
    if (direct.error == EEXIST) return std::nullopt;
    return StoreError::CannotOpen(direct.error);
  }
  if (auto failure = WriteFlushClose(*direct.file, {{0, contents}})) {
    // A half-made file in its place would read as a foreign one for good; without one, the next
    // Init makes it again.
    static_cast<void>(fileSystem.Remove(path));
    return failure;
  }
  return std::nullopt;
}

}  // namespace zunta::store_io
