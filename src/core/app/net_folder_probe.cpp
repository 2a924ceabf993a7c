#include "core/app/net_folder_probe.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace zunta {

namespace {

// What the listing thread hands back; shared, so that a thread left behind writes into memory
// that is still alive.
struct Answer {
  std::mutex mutex;
  std::condition_variable ready;
  bool done = false;
  std::string name;
};

std::string FirstShownName(FileSystem& files, const std::string& folder) {
  std::vector<FolderEntry> entries;
  if (files.ListFolder(folder, entries) != 0) return "";
  for (const FolderEntry& entry : entries) {
    if (entry.name.empty() || entry.name.front() == '.') continue;
    if (entry.kind == EntryKind::kFile || entry.kind == EntryKind::kFolder) return entry.name;
  }
  return ".";
}

}  // namespace

std::string ProbeNetFolder(std::shared_ptr<FileSystem> files, const std::string& folder,
                           std::chrono::milliseconds timeout,
                           const std::function<void()>& processMessages) {
  auto answer = std::make_shared<Answer>();
  std::thread([answer, files = std::move(files), folder] {
    std::string name = FirstShownName(*files, folder);
    const std::lock_guard<std::mutex> lock(answer->mutex);
    answer->name = std::move(name);
    answer->done = true;
    answer->ready.notify_all();
  }).detach();

  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::unique_lock<std::mutex> lock(answer->mutex);
  for (;;) {
    // Short waits, so that the windows stay drawn and the splash shows while the share thinks.
    const auto now = std::chrono::steady_clock::now();
    answer->ready.wait_until(lock, std::min(deadline, now + std::chrono::milliseconds(15)));
    if (answer->done) break;
    if (processMessages) {
      lock.unlock();
      processMessages();
      lock.lock();
    }
    if (!answer->done && std::chrono::steady_clock::now() >= deadline) return "";
  }
  return answer->name;
}

}  // namespace zunta
