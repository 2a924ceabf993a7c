#include "core/app/data_locations.h"

#include <cerrno>

#if defined(_WIN32)
#include <windows.h>
// windows.h first: the shell's headers build on it.
#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>

#include "core/files/temporary_name.h"
#include "core/text/utf16.h"
#else
#include <unistd.h>
#endif

#include "core/files/folder_path.h"
#include "core/files/platform_file_system.h"
#include "core/files/program_files.h"

namespace zunta {

namespace {

constexpr const char* kUserFolderName = "zunta";

std::string In(const std::string& folder, std::string_view name) {
  return folder + std::string(name);
}

// True when the running user may create and remove files in folder.
bool MayCreateFilesIn(const std::string& folder) {
  if (folder.empty()) return false;
#if defined(_WIN32)
  // Access rights there are lists that no simple call answers: try it.
  FileSystem& files = PlatformFileSystem();
  const std::string probe = TemporaryNameBeside(folder + "probe");
  OpenResult created = files.CreateNew(probe);
  if (!created.file) return false;
  created.file.reset();
  files.Remove(probe);
  return true;
#else
  // The rights of the user (root included), the mount's read-only flag and ACLs, in one call.
  return access(folder.c_str(), W_OK | X_OK) == 0;
#endif
}

}  // namespace

std::string DataLocations::SettingsFile() const {
  return In(WritableFolder, kSettingsFileName);
}

std::string DataLocations::PlayersFile() const {
  return In(WritableFolder, kPlayersFileName);
}

std::string DataLocations::ResultsFile() const {
  return In(WritableFolder, kResultsFileName);
}

std::string DataLocations::NewGamesFolder() const {
  return UserDataFolder.empty() ? DataFolder : UserDataFolder;
}

#if defined(_WIN32)

namespace {

// The user's roaming application data folder ("C:\Users\name\AppData\Roaming"), which follows
// the user from machine to machine in a school's domain; "" when the system names none.
std::string RoamingAppData() {
  PWSTR folder = nullptr;
  std::string utf8;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &folder) == S_OK) {
    utf8 = FromUtf16(folder);
  }
  CoTaskMemFree(folder);
  return utf8;
}

}  // namespace

// Windows keeps a user's program data in the known folder, not by the desktop's base folder
// rules: the environment is not asked.
std::string UserProgramFolder(const XdgEnvironment&) {
  const std::string dataHome = RoamingAppData();
  if (dataHome.empty()) return {};
  return WithTrailingSeparator(WithTrailingSeparator(dataHome) + kUserFolderName);
}

#else

std::string UserProgramFolder(const XdgEnvironment& Environment) {
  const std::string dataHome = UserDataHome(Environment);
  if (dataHome.empty()) return {};
  return WithTrailingSeparator(WithTrailingSeparator(dataHome) + kUserFolderName);
}

#endif

DataLocations ChooseDataLocations(const std::string& AppFolder, const XdgEnvironment& Environment) {
  DataLocations locations;
  locations.AppFolder = AppFolder;
  if (!AppFolder.empty()) {
    locations.DataFolder = WithTrailingSeparator(In(AppFolder, kDataFolderName));
  }
  if (MayCreateFilesIn(AppFolder)) {
    locations.WritableFolder = AppFolder;
    return locations;
  }
  const std::string user = UserProgramFolder(Environment);
  if (user.empty()) {
    // Nowhere to keep anything: the program folder at least names the files the user sees.
    locations.WritableFolder = AppFolder;
    locations.Error = ENOENT;
    return locations;
  }
  locations.WritableFolder = user;
  locations.UserDataFolder = WithTrailingSeparator(In(user, kDataFolderName));
  locations.Error = PlatformFileSystem().CreateFolders(user);
  if (locations.Error == 0 && !MayCreateFilesIn(user)) locations.Error = EACCES;
  return locations;
}

std::string DataLocationsProblem(const DataLocations& Locations) {
  if (Locations.Error == 0) return {};
  if (Locations.WritableFolder.empty() || Locations.WritableFolder == Locations.AppFolder) {
    return "Папка программы закрыта для записи, а папка пользователя не найдена: настройки и "
           "результаты игр не будут сохранены.";
  }
  return "Не удаётся создать папку «" + Locations.WritableFolder +
         "» или записать в неё: настройки и результаты игр не будут сохранены.";
}

}  // namespace zunta
