#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "core/files/file_system.h"

namespace zunta {

// Whether the network data folder can be reached, judged by listing it. A folder on a share that
// has stopped answering can keep a listing waiting for minutes, or for ever on a hard mount, so
// the listing runs on a thread of its own while the caller's `processMessages` keeps the windows
// alive; no answer within `timeout` counts as unreachable, and the listing is left to finish
// alone. Returns the first name the folder lists (hidden and system entries left out), "." for
// a folder that can be listed but holds nothing shown (a listing here has no "." entry of its
// own), or "" when the folder cannot be listed in time.
std::string ProbeNetFolder(std::shared_ptr<FileSystem> files, const std::string& folder,
                           std::chrono::milliseconds timeout,
                           const std::function<void()>& processMessages);

// The time a share is given to answer.
inline constexpr std::chrono::milliseconds kNetFolderTimeout{15000};

}  // namespace zunta
