/*
 * Turns a path from the command line into an index of the game list, adding or replacing a game
 * when needed. GameFileArgument picks the path, and OpenGameFile builds a GameOpening for one
 * call. Its Open first looks for the file among the listed games, and only then reads, stages and
 * checks the bytes. A checked candidate becomes a new version of a replaceable game, is settled
 * against a listed game with its subtitle, or is placed as a new one. Entries are changed or
 * appended only after the disk write has succeeded.
 */
#include "core/app/opened_game.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "core/files/folder_path.h"
#include "core/files/path_text.h"
#include "core/files/platform_file_system.h"
#include "core/files/program_files.h"
#include "core/files/whole_file.h"
#include "core/game/game_file_reader.h"
#include "core/game/game_libraries.h"
#include "core/game/game_staging.h"
#include "core/text/readable_name.h"
#include "core/text/text_order.h"

namespace zunta {

namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& text) {
  return "«" + ReadableName(text) + "»";
}

// Keeps references only, so it must not outlive the arguments of the call that made it.
class GameOpening {
 public:
  GameOpening(const DataLocations& locations, ZUNTAGame& game, std::vector<GameEntry>& list,
              const GameReplacing& replacing)
      : locations_(locations), game_(game), list_(list), replacing_(replacing) {}

  OpenedGame Open(const std::string& given) {
    fs::path file = PathOf(given);
    std::error_code ec;
    if (fs::is_directory(file, ec)) file /= PathOf(std::string(kGameFileName));
    if (!fs::is_regular_file(file, ec)) return Refused("Файл " + Quoted(given) + " не найден.");
    // Asked before the file is read, so a listed game opens without being staged or compared by
    // subtitle.
    if (const int listed = ListedAs(file)) return {listed, false, false, {}};

    const WholeFile bytes = ReadWholeFile(TextOf(file), GameFileReader::kMaxFileBytes);
    if (bytes.Status != WholeFileStatus::Ok) {
      return Refused(NotListedText(LibrarySkip::Unreadable, given));
    }
    const std::string target = locations_.NewGamesFolder();
    if (target.empty()) return CopyFailed(given);
    // The copy is judged by the scan itself, where it lies, under a name the scan takes.
    GameStaging staging(target, bytes.Bytes, GameNameHint(TextOf(file)), game_);
    if (!staging.Written()) return CopyFailed(given);
    if (!staging.Checked()) return Refused(NotListedText(staging.Skip(), given));
    const GameEntry& candidate = *staging.Checked();
    // The identifier is tried before the subtitle, so a new version may bring a new subtitle.
    // Without Ask the 0 skips this step.
    if (const size_t earlier = replacing_.Ask ? Replaceable(candidate.ID) : 0) {
      return NewVersion(earlier, candidate, bytes.Bytes, given);
    }
    // Slot 0 is never searched, so an `except` of 0 leaves no game out.
    if (const size_t same = WithSubtitle(candidate.Subtitle, 0)) {
      if (SameBytes(list_[same], bytes.Bytes)) return {static_cast<int>(same), false, false, {}};
      if (SameText(list_[same].ID, candidate.ID)) {
        return Refused("Игру " + Quoted(list_[same].Subtitle) +
                       " нельзя заменить новой версией: она лежит в папке " +
                       Quoted(list_[same].Folder) + ", которую нельзя изменять.");
      }
      return Refused("В библиотеке уже есть другая игра с названием " +
                     Quoted(list_[same].Subtitle) + ".");
    }
    const std::optional<GameEntry> placed =
        staging.Place({locations_.DataFolder, locations_.UserDataFolder});
    if (!placed) {
      // No entry and no error code means the numbers ran out; any other failure is reported as a
      // failed copy.
      if (staging.Error() == 0) {
        return Refused("В библиотеке нет свободного номера для новой игры.");
      }
      return CopyFailed(given);
    }
    list_.push_back(*placed);
    return {static_cast<int>(list_.size()) - 1, true, false, {}};
  }

 private:
  static OpenedGame Refused(std::string message) { return {0, false, false, std::move(message)}; }

  OpenedGame CopyFailed(const std::string& given) const {
    return Refused("Игру " + Quoted(given) + " не удалось скопировать в папку " +
                   Quoted(locations_.NewGamesFolder()) + ".");
  }

  static fs::path GameFileOf(const GameEntry& entry) {
    return PathOf(entry.Folder) / PathOf(std::string(kGameFileName));
  }

  // Compares the files themselves, not their path texts, so a relative path or a link finds its
  // entry too. An entry whose file is gone gives an error, which counts as no match.
  int ListedAs(const fs::path& file) const {
    for (size_t i = 1; i < list_.size(); ++i) {
      std::error_code ec;
      if (fs::equivalent(file, GameFileOf(list_[i]), ec)) return static_cast<int>(i);
    }
    return 0;
  }

  // The first listed game other than `except` with this subtitle; 0 when none.
  size_t WithSubtitle(const std::string& subtitle, size_t except) const {
    for (size_t i = 1; i < list_.size(); ++i) {
      if (i != except && SameText(list_[i].Subtitle, subtitle)) return i;
    }
    return 0;
  }

  // The first listed game with this identifier in a library where games may be replaced.
  size_t Replaceable(const std::string& id) const {
    std::vector<std::string> libraries = replacing_.Libraries;
    libraries.push_back(WithTrailingSeparator(locations_.NewGamesFolder()));
    for (size_t i = 1; i < list_.size(); ++i) {
      // The search goes on past a match outside these libraries, as a later entry with the same
      // identifier may lie inside one.
      if (!SameText(list_[i].ID, id)) continue;
      for (const std::string& library : libraries) {
        // The separator at the end keeps a sibling folder out: "/a/Data/" begins "/a/Data/001-x"
        // but not "/a/Data2/001-x".
        if (!library.empty() && list_[i].Folder.starts_with(WithTrailingSeparator(library))) {
          return i;
        }
      }
    }
    return 0;
  }

  static bool SameBytes(const GameEntry& entry, const std::string& bytes) {
    // The size of the new bytes is limit enough: a longer listed file cannot be equal.
    const WholeFile listed = ReadWholeFile(TextOf(GameFileOf(entry)), bytes.size());
    return listed.Status == WholeFileStatus::Ok && listed.Bytes == bytes;
  }

  // A file with the identifier of the listed game `earlier`, whose library may be written.
  OpenedGame NewVersion(size_t earlier, const GameEntry& candidate, const std::string& bytes,
                        const std::string& given) {
    const auto index = static_cast<int>(earlier);
    if (SameBytes(list_[earlier], bytes)) return {index, false, false, {}};
    // Leaves `earlier` out, since a new version usually keeps its own subtitle. Checked before
    // Ask, so nobody is asked about a replacement that would be refused.
    if (const size_t other = WithSubtitle(candidate.Subtitle, earlier)) {
      return Refused("В библиотеке уже есть другая игра с названием " +
                     Quoted(list_[other].Subtitle) + ".");
    }
    if (!replacing_.Ask(list_[earlier], candidate)) return {index, false, false, {}};
    if (ReplaceGameFile(list_[earlier].Folder, bytes) != 0) {
      return Refused("Игру " + Quoted(list_[earlier].Subtitle) +
                     " не удалось заменить новой версией из файла " + Quoted(given) + ".");
    }
    // Folder and index stay the same, so indexes held elsewhere remain valid.
    list_[earlier].Subtitle = candidate.Subtitle;
    return {index, false, true, {}};
  }

  const DataLocations& locations_;
  ZUNTAGame& game_;
  std::vector<GameEntry>& list_;
  const GameReplacing& replacing_;
};

}  // namespace

// {"-x", "a.vlk"} gives "a.vlk", and {"--", "-a.vlk"} gives "-a.vlk"; a "--" at the end gives "".
// Empty arguments are passed over.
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
  // The temporary GameReplacing lives until the call returns, long enough for the reference
  // GameOpening keeps.
  return OpenGameFile(Path, Locations, Game, List, GameReplacing{});
}

OpenedGame OpenGameFile(const std::string& Path, const DataLocations& Locations, ZUNTAGame& Game,
                        std::vector<GameEntry>& List, const GameReplacing& Replacing) {
  if (Path.empty()) return {};
  // Fills slot 0 of an empty list, so that the first game added gets index 1 and not the 0 that
  // means none.
  if (List.empty()) List.assign(1, GameEntry{});
  return GameOpening(Locations, Game, List, Replacing).Open(Path);
}

}  // namespace zunta
