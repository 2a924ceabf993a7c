#include "core/app/opened_game.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "core/files/folder_path.h"
#include "core/files/platform_file_system.h"
#include "core/files/program_files.h"
#include "core/files/temporary_name.h"
#include "core/files/whole_file.h"
#include "core/game/game_file_reader.h"
#include "core/game/game_libraries.h"
#include "core/text/code_page.h"
#include "core/text/text_order.h"
#include "core/text/utf8.h"

namespace zunta {

namespace {

namespace fs = std::filesystem;

// Another instance may take the same number at the same moment; it then has the next one.
constexpr int kNamingAttempts = 16;

fs::path PathOf(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string TextOf(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// A name as the user reads it. A file system keeps names as bytes, and a name made on a Windows
// machine or by an old archiver may be Windows-1251 rather than UTF-8: such a name is shown in
// that code page, while the file is still opened by its own bytes.
std::string Readable(const std::string& name) {
  for (size_t at = 0; at < name.size();) {
    if (NextCodePoint(name, at) == kMalformedUtf8) return FromCodePage(name);
  }
  return name;
}

std::string Quoted(const std::string& text) {
  return "«" + Readable(text) + "»";
}

std::string RefusalFor(LibrarySkip skip, const std::string& file) {
  switch (skip) {
    case LibrarySkip::NoTasks:
      return "В игре " + Quoted(file) + " нет ни одного определения.";
    case LibrarySkip::NoId:
      return "У игры " + Quoted(file) + " нет идентификатора, под которым хранятся результаты.";
    case LibrarySkip::NoSubtitle:
      return "У игры " + Quoted(file) + " нет названия.";
    default:
      return "Файл " + Quoted(file) +
             " не открывается как игра ZUNTA: он повреждён или это файл другого рода.";
  }
}

// The name part of a new folder: the file's own name, or for an index.vlk its folder's name
// without the number in front.
std::string NameHint(const fs::path& file) {
  if (!SameText(TextOf(file.filename()), kGameFileName)) return Readable(TextOf(file.stem()));
  std::string folder = Readable(TextOf(file.parent_path().filename()));
  size_t skip = 0;
  while (skip < folder.size() && folder[skip] >= '0' && folder[skip] <= '9') ++skip;
  return folder.substr(skip);
}

// A hidden folder beside the library's folders, removed with what is left in it when it goes.
class Staging {
 public:
  explicit Staging(const std::string& folder)
      : path_(PathOf(TemporaryNameBeside(folder + "incoming"))) {
    std::error_code ec;
    made_ = fs::create_directory(path_, ec);
  }
  ~Staging() {
    std::error_code ec;
    if (made_) fs::remove_all(path_, ec);
  }
  Staging(const Staging&) = delete;
  Staging& operator=(const Staging&) = delete;

  bool Made() const { return made_; }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
  bool made_ = false;
};

class GameOpening {
 public:
  GameOpening(const DataLocations& locations, ZUNTAGame& game, std::vector<GameEntry>& list)
      : locations_(locations), game_(game), list_(list) {}

  OpenedGame Open(const std::string& given) {
    fs::path file = PathOf(given);
    std::error_code ec;
    if (fs::is_directory(file, ec)) file /= PathOf(std::string(kGameFileName));
    if (!fs::is_regular_file(file, ec)) return Refused("Файл " + Quoted(given) + " не найден.");
    if (const int listed = ListedAs(file)) return {listed, false, {}};

    const WholeFile bytes = ReadWholeFile(TextOf(file), GameFileReader::kMaxFileBytes);
    if (bytes.Status != WholeFileStatus::Ok)
      return Refused(RefusalFor(LibrarySkip::Unreadable, given));
    const std::string target = locations_.NewGamesFolder();
    if (target.empty() || PlatformFileSystem().CreateFolders(target) != 0) return CopyFailed(given);
    const Staging staging(target);
    if (!staging.Made()) return CopyFailed(given);

    // The copy is judged by the scan itself, where it lies, under a name the scan takes.
    const fs::path staged = staging.Path() / PathOf(NewGameFolderName(1, NameHint(file)));
    if (PlatformFileSystem().CreateFolders(TextOf(staged)) != 0 ||
        ReplaceWholeFile(TextOf(staged / PathOf(std::string(kGameFileName))), bytes.Bytes) != 0) {
      return CopyFailed(given);
    }
    std::vector<GameEntry> checked;
    std::vector<LibraryNote> notes;
    ScanGameLibrary(WithTrailingSeparator(TextOf(staging.Path())), game_, checked, {}, notes);
    if (checked.size() != 2) {
      return Refused(
          RefusalFor(notes.empty() ? LibrarySkip::Unreadable : notes.front().Skip, given));
    }
    const GameEntry& candidate = checked[1];
    if (const size_t same = WithSubtitle(candidate.Subtitle)) {
      if (SameBytes(list_[same], bytes.Bytes)) return {static_cast<int>(same), false, {}};
      return Refused("В библиотеке уже есть другая игра с названием " +
                     Quoted(list_[same].Subtitle) + ".");
    }
    return Place(staged, file, candidate, given);
  }

 private:
  static OpenedGame Refused(std::string message) { return {0, false, std::move(message)}; }

  OpenedGame CopyFailed(const std::string& given) const {
    return Refused("Игру " + Quoted(given) + " не удалось скопировать в папку " +
                   Quoted(locations_.NewGamesFolder()) + ".");
  }

  static fs::path GameFileOf(const GameEntry& entry) {
    return PathOf(entry.Folder) / PathOf(std::string(kGameFileName));
  }

  int ListedAs(const fs::path& file) const {
    for (size_t i = 1; i < list_.size(); ++i) {
      std::error_code ec;
      if (fs::equivalent(file, GameFileOf(list_[i]), ec)) return static_cast<int>(i);
    }
    return 0;
  }

  size_t WithSubtitle(const std::string& subtitle) const {
    for (size_t i = 1; i < list_.size(); ++i) {
      if (SameText(list_[i].Subtitle, subtitle)) return i;
    }
    return 0;
  }

  static bool SameBytes(const GameEntry& entry, const std::string& bytes) {
    const WholeFile listed = ReadWholeFile(TextOf(GameFileOf(entry)), bytes.size());
    return listed.Status == WholeFileStatus::Ok && listed.Bytes == bytes;
  }

  // Gives the checked copy its folder name with the next free number, and lists it.
  OpenedGame Place(const fs::path& staged, const fs::path& file, const GameEntry& candidate,
                   const std::string& given) {
    const std::string target = locations_.NewGamesFolder();
    for (int attempt = 0; attempt < kNamingAttempts; ++attempt) {
      const int number = NextGameNumber({locations_.DataFolder, locations_.UserDataFolder});
      if (number == 0) return Refused("В библиотеке нет свободного номера для новой игры.");
      const std::string name = NewGameFolderName(number, NameHint(file));
      const fs::path placed = PathOf(target) / PathOf(name);
      std::error_code ec;
      // rename() replaces an empty folder: only a name that nothing has is taken.
      if (fs::exists(placed, ec) || ec) continue;
      fs::rename(staged, placed, ec);
      if (ec) {
        if (ec == std::errc::file_exists || ec == std::errc::directory_not_empty) continue;
        return CopyFailed(given);
      }
      PlatformFileSystem().SyncFolder(TextOf(placed));
      list_.push_back({TextOf(placed), candidate.ID, candidate.Subtitle});
      return {static_cast<int>(list_.size()) - 1, true, {}};
    }
    return CopyFailed(given);
  }

  const DataLocations& locations_;
  ZUNTAGame& game_;
  std::vector<GameEntry>& list_;
};

}  // namespace

std::string GameFileArgument(const std::vector<std::string>& Arguments) {
  for (size_t i = 0; i < Arguments.size(); ++i) {
    const std::string& argument = Arguments[i];
    if (argument == "--") return i + 1 < Arguments.size() ? Arguments[i + 1] : std::string();
    if (!argument.empty() && argument.front() != '-') return argument;
  }
  return {};
}

OpenedGame OpenGameFile(const std::string& Path, const DataLocations& Locations, ZUNTAGame& Game,
                        std::vector<GameEntry>& List) {
  if (Path.empty()) return {};
  if (List.empty()) List.assign(1, GameEntry{});
  return GameOpening(Locations, Game, List).Open(Path);
}

}  // namespace zunta
