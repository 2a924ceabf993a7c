#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/players/file_system.h"
#include "core/players/platform_file_system.h"

namespace zunta::testing {

// The kinds of file calls that a fault can hit.
enum class CallKind { kOpen, kRead, kWrite, kFlush };

// Which file a call went to.
enum class FileRole { kStore, kJournal, kTemporary };

// One call that went through the faulty file system.
struct FileCall {
  CallKind kind;
  std::string name;  // "Open", "CreateNew", "Size", "ReadAt", "WriteAt", "Truncate", "Flush",
                     // "SyncFolder"
  FileRole role;
};

// What the faulty file system does and what it saw, shared with the files it opened. Faults are
// counted per kind from the last Arm: the n-th call of the armed kind fails with the armed error,
// and with `sticky` every later one of that kind too. A failing write writes part of its bytes
// before it fails, as a full disk does: the first half, cut back to a multiple of 512 bytes of the
// file's offsets where it lies within the file (blocks are allocated, and pages copied, whole).
class FaultPlan {
 public:
  void Arm(CallKind kind, int n, int error, bool sticky);
  void Disarm() { armed_ = false; }
  // Forgets the calls seen so far.
  void ClearCalls() { calls_.clear(); }

  // Records a call and answers the error to inject, or 0 to let it through.
  int Before(CallKind kind, const char* name, const std::string& path);

  const std::vector<FileCall>& Calls() const { return calls_; }
  int CountOf(CallKind kind) const;
  // The first call that failed since Arm, if any.
  const FileCall* FirstFailed() const { return fired_ ? &firstFailed_ : nullptr; }

 private:
  std::vector<FileCall> calls_;
  bool armed_ = false;
  CallKind kind_ = CallKind::kOpen;
  int n_ = 0;
  int error_ = 0;
  bool sticky_ = false;
  int seen_ = 0;
  bool fired_ = false;
  FileCall firstFailed_{};
};

// A FileSystem that passes every call to `real` unless its plan says that the call fails. Folder
// syncs count as flushes; creating, linking and removing names are never failed.
class FaultyFileSystem final : public FileSystem {
 public:
  explicit FaultyFileSystem(std::shared_ptr<FaultPlan> plan,
                            std::unique_ptr<FileSystem> real = NewPlatformFileSystem());

  OpenResult Open(const std::string& path, OpenMode mode) override;
  OpenResult CreateNew(const std::string& path) override;
  int Publish(const std::string& from, const std::string& to) override;
  int Remove(const std::string& path) override;
  int SyncFolder(const std::string& path) override;

 private:
  OpenResult Wrap(OpenResult opened, const std::string& path);

  std::shared_ptr<FaultPlan> plan_;
  std::unique_ptr<FileSystem> real_;
};

}  // namespace zunta::testing
