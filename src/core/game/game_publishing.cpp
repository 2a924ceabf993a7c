/*
 * Takes one game file through a chain of checks into a library folder and turns each outcome into
 * a GamePublication with a Russian text for the user. PublishGame reads the bytes, has GameStaging
 * write and check a copy, then scans the library and compares identifier and subtitle with what is
 * listed. A match by identifier leads to replacing the file in place; otherwise Place gives the
 * staged copy its folder. The scratch record Game serves both the staging and the scan.
 */
#include "core/game/game_publishing.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/files/folder_path.h"
#include "core/files/path_text.h"
#include "core/files/platform_file_system.h"
#include "core/files/program_files.h"
#include "core/files/temporary_name.h"
#include "core/files/whole_file.h"
#include "core/game/game_file_reader.h"
#include "core/game/game_staging.h"
#include "core/text/readable_name.h"
#include "core/text/text_order.h"

namespace zunta {

namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& text) {
  return "«" + ReadableName(text) + "»";
}

std::string GameFileOf(const std::string& folder) {
  return WithTrailingSeparator(folder) + std::string(kGameFileName);
}

std::string Reason(int error) {
  return std::generic_category().message(error);
}

// Leaves Skip, Other and Error at their defaults; the caller fills in the one that goes with its
// problem.
GamePublication Refused(PublishProblem problem, std::string text) {
  GamePublication publication;
  publication.Problem = problem;
  publication.Text = std::move(text);
  return publication;
}

}  // namespace

std::string ReplaceQuestionText(const GameEntry& Listed) {
  return "Заменить игру " + Quoted(Listed.Subtitle) + " новой версией?";
}

std::string NotListedText(LibrarySkip Skip, const std::string& GameFile) {
  switch (Skip) {
    case LibrarySkip::NoTasks:
      return "В игре " + Quoted(GameFile) + " нет ни одного определения.";
    case LibrarySkip::NoId:
      return "У игры " + Quoted(GameFile) + " нет идентификатора, под которым хранятся результаты.";
    case LibrarySkip::NoSubtitle:
      return "У игры " + Quoted(GameFile) + " нет названия.";
    default:
      return "Файл " + Quoted(GameFile) +
             " не открывается как игра ZUNTA: он повреждён или это файл другого рода.";
  }
}

std::string GameNameHint(const std::string& GameFile) {
  const fs::path file = PathOf(GameFile);
  // The usual game file name says nothing about the game, so the folder's name stands in for it:
  // index.vlk in the folder 012abc gives abc.
  if (!SameText(TextOf(file.filename()), kGameFileName)) return ReadableName(TextOf(file.stem()));
  std::string folder = ReadableName(TextOf(file.parent_path().filename()));
  size_t skip = 0;
  while (skip < folder.size() && folder[skip] >= '0' && folder[skip] <= '9') ++skip;
  return folder.substr(skip);
}

bool MayWriteLibrary(const std::string& Library) {
  const std::string probe = TemporaryNameBeside(WithTrailingSeparator(Library) + "probe");
  OpenResult made = PlatformFileSystem().CreateNew(probe);
  if (!made.file) return false;
  // Closed before it is removed, because Windows may refuse to delete a file that is still open.
  static_cast<void>(made.file->Close());
  PlatformFileSystem().Remove(probe);
  return true;
}

int ReplaceGameFile(const std::string& Folder, std::string_view Bytes) {
  return ReplaceWholeFile(GameFileOf(Folder), Bytes);
}

GamePublication PublishGame(const std::string& GameFile, const std::string& Library,
                            const ReplaceQuestion& Ask, ZUNTAGame& Game) {
  std::string file = GameFile;
  std::error_code ec;
  // The overload with an error code does not throw, so a path that does not exist counts as no
  // folder and is left for the read below to report as missing.
  if (fs::is_directory(PathOf(file), ec)) file = GameFileOf(file);
  const WholeFile bytes = ReadWholeFile(file, GameFileReader::kMaxFileBytes);
  if (bytes.Status == WholeFileStatus::Missing) {
    return Refused(PublishProblem::Missing, "Файл " + Quoted(GameFile) + " не найден.");
  }
  if (bytes.Status != WholeFileStatus::Ok) {
    GamePublication refused =
        Refused(PublishProblem::Unreadable,
                "Файл " + Quoted(GameFile) + " не удалось прочитать: " + Reason(bytes.Error) + ".");
    refused.Error = bytes.Error;
    return refused;
  }
  const std::string library = WithTrailingSeparator(Library);
  // The hint is made from file, not GameFile: a folder given by the user has become its game file
  // by now, so the folder's name is used.
  GameStaging staging(library, bytes.Bytes, GameNameHint(file), Game);
  if (!staging.Written()) {
    GamePublication refused = Refused(PublishProblem::CannotWrite,
                                      "В папку " + Quoted(library) + " не удалось записать игру: " +
                                          Reason(staging.Error()) + ".");
    refused.Error = staging.Error();
    return refused;
  }
  if (!staging.Checked()) {
    GamePublication refused = Refused(
        staging.Skip() == LibrarySkip::Unreadable || staging.Skip() == LibrarySkip::NoGameFile
            ? PublishProblem::Unreadable
            : PublishProblem::NotListable,
        NotListedText(staging.Skip(), GameFile));
    refused.Skip = staging.Skip();
    return refused;
  }
  // Copied out before the scan, which works with the same scratch record.
  const GameEntry incoming = *staging.Checked();

  std::vector<GameEntry> listed;
  ScanGameLibrary(library, Game, listed, {});
  std::optional<GameEntry> sameId;
  std::optional<GameEntry> sameSubtitle;
  for (size_t i = 1; i < listed.size(); ++i) {
    // The first match in scan order wins; sameId and sameSubtitle may end up as the same entry.
    if (!sameId && SameText(listed[i].ID, incoming.ID)) sameId = listed[i];
    if (!sameSubtitle && SameText(listed[i].Subtitle, incoming.Subtitle)) {
      sameSubtitle = listed[i];
    }
  }
  // A new version that keeps its subtitle finds its own predecessor, so a match in the folder
  // about to be replaced is no clash; a match in another folder is.
  if (sameSubtitle && (!sameId || sameSubtitle->Folder != sameId->Folder)) {
    GamePublication refused =
        Refused(PublishProblem::SubtitleTaken, "В библиотеке уже есть другая игра с названием " +
                                                   Quoted(sameSubtitle->Subtitle) + " (" +
                                                   Quoted(sameSubtitle->Folder) + ").");
    refused.Other = *sameSubtitle;
    return refused;
  }
  GamePublication publication;
  if (sameId) {
    // Capped at the incoming size, since a longer file cannot be equal. A status other than Ok
    // counts as different and leads on to the question.
    const WholeFile present = ReadWholeFile(GameFileOf(sameId->Folder), bytes.Bytes.size());
    publication.Game = *sameId;
    if (present.Status == WholeFileStatus::Ok && present.Bytes == bytes.Bytes) {
      publication.Unchanged = true;
      publication.Text =
          "Игра " + Quoted(sameId->Subtitle) + " уже есть в папке " + Quoted(sameId->Folder) + ".";
      return publication;
    }
    // An empty Ask counts as a no, so nothing is overwritten without an answer.
    if (!Ask || !Ask(*sameId, incoming)) {
      GamePublication declined =
          Refused(PublishProblem::Declined,
                  "Игра " + Quoted(sameId->Subtitle) + " оставлена без изменений.");
      declined.Other = *sameId;
      return declined;
    }
    // Writes the bytes read at the start; the staged copy is not placed on this path, so no new
    // number is taken.
    if (const int error = ReplaceGameFile(sameId->Folder, bytes.Bytes); error != 0) {
      GamePublication refused =
          Refused(PublishProblem::CannotWrite, "Игру " + Quoted(sameId->Subtitle) +
                                                   " не удалось заменить: " + Reason(error) + ".");
      refused.Error = error;
      return refused;
    }
    publication.Replaced = true;
    publication.Game.Subtitle = incoming.Subtitle;
    publication.Text = "Игра " + Quoted(incoming.Subtitle) + " в папке " + Quoted(sameId->Folder) +
                       " заменена новой версией.";
    return publication;
  }
  const std::optional<GameEntry> placed = staging.Place();
  if (!placed) {
    // Place returns nothing for two reasons, told apart by Error: 0 means that the numbers ran
    // out, another value is the reason of a failed write.
    if (staging.Error() == 0) {
      return Refused(PublishProblem::NoFreeNumber,
                     "В папке " + Quoted(library) + " нет свободного номера для новой игры.");
    }
    GamePublication refused = Refused(PublishProblem::CannotWrite,
                                      "В папку " + Quoted(library) + " не удалось записать игру: " +
                                          Reason(staging.Error()) + ".");
    refused.Error = staging.Error();
    return refused;
  }
  publication.Game = *placed;
  publication.Text =
      "Игра " + Quoted(placed->Subtitle) + " добавлена в папку " + Quoted(placed->Folder) + ".";
  return publication;
}

}  // namespace zunta
