#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "forwarding_file_system.h"

namespace zunta::testing {

// A network share that has stopped answering: listing a folder waits until the test releases it,
// then lists nothing. Everything else passes to the real files.
class SilentShare final : public ForwardingFileSystem {
 public:
  int ListFolder(const std::string&, std::vector<FolderEntry>& entries) override {
    std::unique_lock<std::mutex> lock(mutex_);
    released_.wait(lock, [&] { return release_; });
    entries.clear();
    return 0;
  }
  void Release() {
    const std::lock_guard<std::mutex> lock(mutex_);
    release_ = true;
    released_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
};

}  // namespace zunta::testing
