/*
 * Writes one game into a private subfolder of the library, lets the library scan judge it there,
 * then renames it to its final numbered name. The constructor does the writing and scanning and
 * stops at the first step that fails, leaving its number in error_. Place works from the entry the
 * constructor kept in checked_, and the destructor uses made_ to decide whether there is a folder
 * to clear away.
 */
#include "core/game/game_staging.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/files/folder_path.h"
#include "core/files/path_text.h"
#include "core/files/platform_file_system.h"
#include "core/files/program_files.h"
#include "core/files/temporary_name.h"
#include "core/files/whole_file.h"
#include "core/game/game_libraries.h"

namespace zunta {

namespace {

namespace fs = std::filesystem;

// Another writer may take the same number at the same moment; it then has the next one.
constexpr int kNamingAttempts = 16;

}  // namespace

GameStaging::GameStaging(const std::string& Library, std::string_view Bytes, std::string_view Name,
                         ZUNTAGame& Game)
    : library_(WithTrailingSeparator(Library)), name_(Name) {
  if ((error_ = PlatformFileSystem().CreateFolders(library_)) != 0) return;
  hidden_ = TemporaryNameBeside(library_ + "incoming");
  std::error_code ec;
  // With the folder already there, create_directory returns false and leaves ec clear, hence
  // EEXIST below. made_ is then false, so the destructor leaves a folder it did not create alone.
  made_ = fs::create_directory(PathOf(hidden_), ec);
  if (!made_) {
    error_ = ec ? ec.value() : EEXIST;
    return;
  }
  staged_ = WithTrailingSeparator(hidden_) + NewGameFolderName(1, name_);
  if ((error_ = PlatformFileSystem().CreateFolders(staged_)) != 0) return;
  if ((error_ = ReplaceWholeFile(staged_ + kFolderSeparator + std::string(kGameFileName), Bytes)) !=
      0) {
    return;
  }
  written_ = true;
  std::vector<GameEntry> listed;
  std::vector<LibraryNote> notes;
  ScanGameLibrary(WithTrailingSeparator(hidden_), Game, listed, {}, notes);
  // The one staged game is read from index 1, so a size of 2 means the scan listed it.
  if (listed.size() == 2) {
    checked_ = listed[1];
  } else if (!notes.empty()) {
    skip_ = notes.front().Skip;
  }
}

GameStaging::~GameStaging() {
  std::error_code ec;
  if (made_) fs::remove_all(PathOf(hidden_), ec);
}

std::optional<GameEntry> GameStaging::Place(const std::vector<std::string>& AlsoNumbered) {
  if (!checked_) return std::nullopt;
  std::vector<std::string> numbered = AlsoNumbered;
  numbered.push_back(library_);
  for (int attempt = 0; attempt < kNamingAttempts; ++attempt) {
    // Worked out afresh on each attempt, because losing a name means the library has changed.
    const int number = NextGameNumber(numbered);
    if (number == 0) {
      error_ = 0;
      return std::nullopt;
    }
    const std::string placed = library_ + NewGameFolderName(number, name_);
    std::error_code ec;
    // rename() replaces an empty folder: only a name that nothing has is taken.
    if (fs::exists(PathOf(placed), ec) || ec) continue;
    fs::rename(PathOf(staged_), PathOf(placed), ec);
    if (ec) {
      if (ec == std::errc::file_exists || ec == std::errc::directory_not_empty) continue;
      error_ = ec.value();
      return std::nullopt;
    }
    PlatformFileSystem().SyncFolder(placed);
    // checked_ still names the hidden folder, so the copy returned gets the new one.
    GameEntry entry = *checked_;
    entry.Folder = placed;
    return entry;
  }
  error_ = EEXIST;
  return std::nullopt;
}

}  // namespace zunta
