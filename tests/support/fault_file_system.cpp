/*
 * Injects failures into file calls. The calls overridden here first ask the shared FaultPlan,
 * which records them and answers an error or 0; on 0 the call goes on to the real file system.
 * Opened files are wrapped with the same plan, so the n-th call of a kind is counted across the
 * file system and all its files together. WriteAt, Close and Publish still do some real work when
 * they fail.
 */
#include "fault_file_system.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <signal.h>
#endif

#include <algorithm>
#include <string_view>
#include <utility>

namespace zunta::testing {

namespace {

// Ends this process at once, as a power cut or a kill would: no destructor, no flush.
void KillThisProcess() {
#if defined(_WIN32)
  TerminateProcess(GetCurrentProcess(), 137);
#else
  raise(SIGKILL);
#endif
}

// Only the end of a name makes it a journal, so "s-journal.stale-7" falls through to the second
// test. A path that matches nothing, a folder's included, counts as kStore.
FileRole RoleOf(const std::string& path) {
  if (std::string_view(path).ends_with("-journal")) return FileRole::kJournal;
  if (path.find("-journal.stale-") != std::string::npos) return FileRole::kSetAside;
  if (std::string_view(path).ends_with(".tmp")) return FileRole::kTemporary;
  return FileRole::kStore;
}

class FaultyFile final : public ForwardingStoreFile {
 public:
  FaultyFile(std::shared_ptr<FaultPlan> plan, std::unique_ptr<StoreFile> real, std::string path)
      : ForwardingStoreFile(std::move(real)), plan_(std::move(plan)), path_(std::move(path)) {}

  int Size(uint64_t& size) override {
    if (const int error = plan_->Before(CallKind::kRead, "Size", path_)) return error;
    return Inner().Size(size);
  }
  int ReadAt(uint64_t offset, char* data, size_t size, size_t& done) override {
    // Cleared before the plan is asked, so that an injected failure does not leave the caller an
    // old count.
    done = 0;
    if (const int error = plan_->Before(CallKind::kRead, "ReadAt", path_)) return error;
    // The half is rounded down: a request for 1 byte becomes one for 0 bytes.
    return Inner().ReadAt(offset, data, plan_->ReadsShortened() ? size / 2 : size, done);
  }
  int WriteAt(uint64_t offset, std::string_view bytes) override {
    if (const int error = plan_->Before(CallKind::kWrite, "WriteAt", path_)) {
      Inner().WriteAt(offset, bytes.substr(0, WrittenBeforeFailing(offset, bytes.size())));
      if (error == FaultPlan::kKill) KillThisProcess();
      return error;
    }
    return Inner().WriteAt(offset, bytes);
  }
  int Truncate(uint64_t size) override {
    if (const int error = plan_->Before(CallKind::kWrite, "Truncate", path_)) return error;
    return Inner().Truncate(size);
  }
  int Flush() override {
    if (const int error = plan_->Before(CallKind::kFlush, "Flush", path_)) return error;
    return Inner().Flush();
  }
  int CopyRights(const FileFacts& facts) override {
    if (const int error = plan_->Before(CallKind::kFlush, "CopyRights", path_)) return error;
    return Inner().CopyRights(facts);
  }
  int Close() override {
    // The real file is closed before the plan is asked, so an injected error leaves no handle
    // open; that error then hides whatever the real close returned.
    const int closed = Inner().Close();
    if (const int error = plan_->Before(CallKind::kClose, "Close", path_)) return error;
    return closed;
  }

 private:
  // A write that fails stops halfway; within the file as it is, at a multiple of 512 bytes (a
  // full disk runs out at a block, a killed writer at a page), past its end anywhere.
  size_t WrittenBeforeFailing(uint64_t offset, size_t size) {
    uint64_t fileSize = 0;
    Inner().Size(fileSize);
    uint64_t stop = offset + size / 2;
    // With offset 1000 and size 1000 the halfway stop is 1500. In a file of 4096 bytes it is cut
    // to 1024, so 24 bytes are written; in one of 1200 bytes it stays, and 500 are. With size 40
    // in the larger file, 1020 would be cut to 512, before the offset, so max keeps it at 1000 and
    // nothing is written.
    if (stop < fileSize) stop = std::max<uint64_t>(offset, stop / 512 * 512);
    return static_cast<size_t>(stop - offset);
  }

  // Shared ownership keeps the plan alive for as long as a file is open, even after the file
  // system itself is gone.
  std::shared_ptr<FaultPlan> plan_;
  std::string path_;
};

}  // namespace

// The recorded calls stay, so CountOf still includes those made before arming, while each new
// fault counts from zero.
void FaultPlan::Arm(CallKind kind, int n, int error, bool sticky) {
  faults_.clear();
  fired_ = false;
  ArmAlso(kind, n, error, sticky);
}

void FaultPlan::ArmAlso(CallKind kind, int n, int error, bool sticky) {
  faults_.push_back({kind, n, error, sticky});
}

int FaultPlan::Before(CallKind kind, const char* name, const std::string& path) {
  calls_.push_back({kind, name, RoleOf(path)});
  // The hook runs before the faults are looked at, so a fault that it arms with n = 1 hits this
  // very call.
  if (hook_) hook_(calls_.back(), path);
  int error = 0;
  for (Fault& fault : faults_) {
    if (fault.kind != kind) continue;
    // Counted even when an earlier fault has already supplied the error. With write faults at n =
    // 1 and n = 2, the first write advances both, and the second write then sets off the second
    // fault. If two hit the same call, the one armed first wins.
    ++fault.seen;
    if (error == 0 && (fault.seen == fault.n || (fault.seen > fault.n && fault.sticky))) {
      error = fault.error;
    }
  }
  if (error != 0 && !fired_) {
    fired_ = true;
    firstFailed_ = calls_.back();
  }
  // A write is let through with kKill as its error, so that WriteAt can put down the partial bytes
  // before it ends the process.
  if (error == kKill && kind != CallKind::kWrite) KillThisProcess();
  return error;
}

int FaultPlan::CountOf(CallKind kind) const {
  int count = 0;
  for (const FileCall& call : calls_) count += call.kind == kind ? 1 : 0;
  return count;
}

FaultyFileSystem::FaultyFileSystem(std::shared_ptr<FaultPlan> plan,
                                   std::unique_ptr<FileSystem> real)
    : ForwardingFileSystem(std::move(real)), plan_(std::move(plan)) {}

OpenResult FaultyFileSystem::Wrap(OpenResult opened, const std::string& path) {
  // A failed open has no file to wrap and passes through with its error unchanged.
  if (opened.file) opened.file = std::make_unique<FaultyFile>(plan_, std::move(opened.file), path);
  return opened;
}

OpenResult FaultyFileSystem::Open(const std::string& path, OpenMode mode) {
  if (const int error = plan_->Before(CallKind::kOpen, "Open", path)) return {nullptr, error};
  return Wrap(Inner().Open(path, mode), path);
}

OpenResult FaultyFileSystem::CreateNew(const std::string& path) {
  if (const int error = plan_->Before(CallKind::kOpen, "CreateNew", path)) {
    return {nullptr, error};
  }
  return Wrap(Inner().CreateNew(path), path);
}

int FaultyFileSystem::Publish(const std::string& from, const std::string& to) {
  if (const int error = plan_->Before(CallKind::kName, "Publish", to)) {
    // A publish removes the name `from` in every case.
    Inner().Remove(from);
    return error;
  }
  return Inner().Publish(from, to);
}

int FaultyFileSystem::Remove(const std::string& path) {
  if (const int error = plan_->Before(CallKind::kName, "Remove", path)) return error;
  return Inner().Remove(path);
}

int FaultyFileSystem::SyncFolder(const std::string& path) {
  if (const int error = plan_->Before(CallKind::kFlush, "SyncFolder", path)) return error;
  return Inner().SyncFolder(path);
}

int FaultyFileSystem::Inspect(const std::string& path, FileFacts& facts) {
  if (const int error = plan_->Before(CallKind::kName, "Inspect", path)) return error;
  return Inner().Inspect(path, facts);
}

int FaultyFileSystem::ResolveLinks(const std::string& path, std::string& target) {
  if (const int error = plan_->Before(CallKind::kName, "ResolveLinks", path)) return error;
  return Inner().ResolveLinks(path, target);
}

int FaultyFileSystem::Replace(const std::string& from, const std::string& to) {
  // Unlike a failing Publish, this leaves `from` in place.
  if (const int error = plan_->Before(CallKind::kName, "Replace", to)) return error;
  return Inner().Replace(from, to);
}

int FaultyFileSystem::ListFolder(const std::string& path, std::vector<FolderEntry>& entries) {
  if (const int error = plan_->Before(CallKind::kName, "ListFolder", path)) return error;
  return Inner().ListFolder(path, entries);
}

int FaultyFileSystem::CreateFolders(const std::string& path) {
  // One call for the plan, however many folders the real call makes.
  if (const int error = plan_->Before(CallKind::kName, "CreateFolders", path)) return error;
  return Inner().CreateFolders(path);
}

}  // namespace zunta::testing
