#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/files/file_system.h"
#include "core/files/platform_file_system.h"
#include "forwarding_file_system.h"

namespace zunta::testing {

// The kinds of file calls that a fault can hit. kName covers the calls on names (looking at a
// path, resolving links, publishing, replacing, removing, listing, making folders).
enum class CallKind { kOpen, kRead, kWrite, kFlush, kClose, kName };

// Which file a call went to.
enum class FileRole { kStore, kJournal, kTemporary, kSetAside };

// One call that went through the faulty file system, in the order they came.
struct FileCall {
  CallKind kind;
  std::string name;  // "Open", "CreateNew", "Size", "ReadAt", "WriteAt", "Truncate", "Flush",
                     // "SyncFolder", "CopyRights", "Close", "Inspect", "ResolveLinks", "Publish",
                     // "Replace", "Remove", "ListFolder", "CreateFolders"
  FileRole role;     // for Publish and Replace, the role of the name they give
};

// What the faulty file system does and what it saw, shared with the files it opened. Faults are
// counted per kind from the Arm that set them: the n-th call of the armed kind fails with the
// armed error, and with `sticky` every later one of that kind too. A failing write writes part of
// its bytes before it fails, as a full disk does: the first half, cut back to a multiple of 512
// bytes of the file's offsets where it lies within the file (blocks are allocated, and pages
// copied, whole).
class FaultPlan {
 public:
  // Armed as the error, the call kills the process with SIGKILL instead of failing: a write first
  // writes the part that a failing write writes, as a write cut short by the kill.
  static constexpr int kKill = -1;

  // Sets one fault in place of any before.
  void Arm(CallKind kind, int n, int error, bool sticky);
  // Sets a further fault beside those set.
  void ArmAlso(CallKind kind, int n, int error, bool sticky = false);
  void Disarm() { faults_.clear(); }
  // Forgets the calls seen so far.
  void ClearCalls() { calls_.clear(); }
  // With `on`, every read gives only the first half of what it is asked for, without an error, as
  // a read of a file that something cut meanwhile does.
  void ShortenReads(bool on) { shortReads_ = on; }
  bool ReadsShortened() const { return shortReads_; }
  // Runs `hook` with every call and the path it goes to, before the call is made (also before a
  // fault is injected): a test's way to act at a given moment, as another instance would.
  void SetHook(std::function<void(const FileCall&, const std::string&)> hook) {
    hook_ = std::move(hook);
  }

  // Records a call and answers the error to inject, or 0 to let it through.
  int Before(CallKind kind, const char* name, const std::string& path);

  const std::vector<FileCall>& Calls() const { return calls_; }
  int CountOf(CallKind kind) const;
  // The first call that failed since Arm, if any.
  const FileCall* FirstFailed() const { return fired_ ? &firstFailed_ : nullptr; }

 private:
  struct Fault {
    CallKind kind;
    int n;
    int error;
    bool sticky;
    int seen = 0;
  };

  std::vector<FileCall> calls_;
  std::vector<Fault> faults_;
  std::function<void(const FileCall&, const std::string&)> hook_;
  bool shortReads_ = false;
  bool fired_ = false;
  FileCall firstFailed_{};
};

// A FileSystem that passes every call to `real` unless its plan says that the call fails. Folder
// syncs and copying rights count as flushes. A failing Publish removes its new file all the same
// and a failing Close closes the file all the same, as the seam's contract and close(2) have them.
class FaultyFileSystem final : public ForwardingFileSystem {
 public:
  explicit FaultyFileSystem(std::shared_ptr<FaultPlan> plan,
                            std::unique_ptr<FileSystem> real = NewPlatformFileSystem());

  OpenResult Open(const std::string& path, OpenMode mode) override;
  OpenResult CreateNew(const std::string& path) override;
  int Publish(const std::string& from, const std::string& to) override;
  int Remove(const std::string& path) override;
  int SyncFolder(const std::string& path) override;
  int Inspect(const std::string& path, FileFacts& facts) override;
  int ResolveLinks(const std::string& path, std::string& target) override;
  int Replace(const std::string& from, const std::string& to) override;
  int ListFolder(const std::string& path, std::vector<FolderEntry>& entries) override;
  int CreateFolders(const std::string& path) override;

 private:
  OpenResult Wrap(OpenResult opened, const std::string& path);

  std::shared_ptr<FaultPlan> plan_;
};

}  // namespace zunta::testing
