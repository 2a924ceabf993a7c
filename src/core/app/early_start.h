#pragma once

#include <exception>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/app/data_locations.h"
#include "core/app/xdg_folders.h"
#include "core/game/game_library.h"

namespace zunta {

// What start-up can do before the window system is up: choosing where the program's files live,
// and the scan of its game libraries, which runs on a thread of its own while Qt starts and the
// main window is made. Nothing the scan does shows, so the program behaves as if it scanned
// where it first needs the list.
class EarlyStart {
 public:
  // Chooses the locations for the program folder AppFolder (as ChooseDataLocations does, on the
  // calling thread) and begins the scan of their two libraries.
  EarlyStart(const std::string& AppFolder, const XdgEnvironment& Environment);
  // The list of games as a scan gives it, numbered from 1 with slot 0 empty.
  using Scan = std::function<std::vector<GameEntry>(const DataLocations&)>;
  // For locations chosen elsewhere (a test's), with the libraries' scan or another.
  explicit EarlyStart(DataLocations Locations, Scan scan = {});
  // Waits for the scan if it was never taken.
  ~EarlyStart();
  EarlyStart(const EarlyStart&) = delete;
  EarlyStart& operator=(const EarlyStart&) = delete;

  // For the running program: its own folder and the process's environment.
  static EarlyStart ForThisProgram();

  const DataLocations& Locations() const { return locations_; }

  // Waits for the scan and hands over its list, numbered from 1 with slot 0 empty, as
  // ScanGameLibraries gives it. Rethrows what the scan threw. Later calls give an empty list.
  std::vector<GameEntry> TakeGames();

 private:
  void Join();

  DataLocations locations_;
  std::vector<GameEntry> games_;
  std::exception_ptr failure_;
  std::thread worker_;
};

}  // namespace zunta
