/*
 * Each call goes unchanged to an owned inner file system, and its result comes back as it is. A
 * derived fake overrides single calls and reaches the real behaviour through Inner().
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/files/file_system.h"
#include "core/files/platform_file_system.h"
#include "forwarding_store_file.h"

namespace zunta::testing {

// A FileSystem that passes every call to another one: a test's fake derives from it and
// overrides only the calls it changes or watches.
class ForwardingFileSystem : public FileSystem {
 public:
  // Must not be null, as each call dereferences it. The default lets a fake without a constructor
  // of its own work on the platform's files.
  explicit ForwardingFileSystem(std::unique_ptr<FileSystem> inner = NewPlatformFileSystem())
      : inner_(std::move(inner)) {}

  // The opened file is handed out unwrapped, so a fake that wants to see reads and writes must
  // wrap it here and in CreateNew.
  OpenResult Open(const std::string& path, OpenMode mode) override {
    return inner_->Open(path, mode);
  }
  OpenResult CreateNew(const std::string& path) override { return inner_->CreateNew(path); }
  int Publish(const std::string& from, const std::string& to) override {
    return inner_->Publish(from, to);
  }
  int Remove(const std::string& path) override { return inner_->Remove(path); }
  int SyncFolder(const std::string& path) override { return inner_->SyncFolder(path); }
  int Inspect(const std::string& path, FileFacts& facts) override {
    return inner_->Inspect(path, facts);
  }
  int ResolveLinks(const std::string& path, std::string& target) override {
    return inner_->ResolveLinks(path, target);
  }
  int Replace(const std::string& from, const std::string& to) override {
    return inner_->Replace(from, to);
  }
  int ListFolder(const std::string& path, std::vector<FolderEntry>& entries) override {
    return inner_->ListFolder(path, entries);
  }
  int CreateFolders(const std::string& path) override { return inner_->CreateFolders(path); }

 protected:
  // Overrides go through this, since calling the same method on themselves would recurse without
  // end.
  FileSystem& Inner() { return *inner_; }

 private:
  std::unique_ptr<FileSystem> inner_;
};

}  // namespace zunta::testing
