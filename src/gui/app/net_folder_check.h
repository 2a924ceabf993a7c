#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "core/app/net_folder_probe.h"

class QWidget;

namespace zunta {

struct ApplicationState;
class FileSystem;

// Looks whether the network folder can be reached, with the splash shown and the windows served
// while it waits, for at most `timeout`. Success sets NetGame; failure turns the network switch
// off (in memory), says "Сетевой адрес игры сейчас недоступен.", which folder it was and that
// the results are written on this computer meanwhile, and clears NetGame. Returns the first name
// the folder lists, "" when it cannot be reached. `tell`, when set, says the message instead of
// a message box.
std::string CheckNetFolder(ApplicationState& state, const std::string& folder,
                           std::shared_ptr<FileSystem> files = nullptr,
                           std::chrono::milliseconds timeout = kNetFolderTimeout,
                           const std::function<void(const QString&)>& tell = {});

}  // namespace zunta
