#include "core/players/class_files.h"

#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/files/folder_path.h"
#include "core/files/path_text.h"
#include "core/files/platform_file_system.h"
#include "core/files/program_files.h"
#include "core/players/play_log.h"
#include "core/players/play_record.h"
#include "core/players/player_registry.h"
#include "core/players/pseudonym_check.h"
#include "core/players/result_store.h"
#include "core/store/store_io.h"
#include "core/store/store_journal.h"
#include "core/text/text_order.h"

namespace zunta {

namespace {

namespace fs = std::filesystem;

// Archive folders of one day: 2025-01-05, then 2025-01-05-2 up to this.
constexpr int kArchivesPerDay = 999;

std::string Quoted(std::string_view text) {
  return "«" + std::string(text) + "»";
}

// The text without the blanks at its ends, as the players dialog takes a typed name; other white
// space stays, for the pseudonym check to refuse.
std::string TrimSpaces(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string ErrorWords(const StoreError& error) {
  return error.description + " (" + error.source + ")";
}

PupilChange Refusal(PupilProblem problem, std::string text, std::string detail = {}) {
  PupilChange change;
  change.Problem = problem;
  change.Text = std::move(text);
  change.Detail = std::move(detail);
  return change;
}

// Fills `change` with a store's failure on `file`; `done` says what was done before it.
void Failed(PupilChange& change, const std::string& file, const StoreError& error,
            const std::string& done = {}) {
  change.Problem = PupilProblem::StoreFailed;
  change.Error = error;
  change.FailedFile = file;
  change.Detail = ErrorWords(error);
  change.Text = "Файл " + Quoted(file) + " не удалось изменить: " + change.Detail + ".";
  if (!done.empty()) change.Text += " " + done;
}

// Why a pseudonym as typed cannot be used; nullopt when it can.
std::optional<PupilChange> NameRefusal(const std::string& nick) {
  if (nick.empty()) return Refusal(PupilProblem::EmptyName, "Псевдоним не задан.");
  if (SameText(nick, LRNUsers::kBuiltIn)) {
    return Refusal(PupilProblem::BuiltIn, "Встроенный псевдоним " + Quoted(LRNUsers::kBuiltIn) +
                                              " нельзя удалить, переименовать или дать ученику.");
  }
  if (std::optional<std::string> problem = PseudonymProblem(nick)) {
    return Refusal(PupilProblem::UnstorableName, *problem, *problem);
  }
  return std::nullopt;
}

// Where a pseudonym is found among the class's files.
struct Presence {
  bool players = false;
  bool results = false;
  bool log = false;
  bool Anywhere() const { return players || results || log; }
};

}  // namespace

ClassFiles::ClassFiles(std::string folder, LockWait wait, FileSystemMaker files)
    : folder_(WithTrailingSeparator(folder)),
      players_(folder_ + std::string(kPlayersFileName)),
      wait_(std::move(wait)),
      files_(std::move(files)) {}

std::string ClassFiles::ResultsPath() const {
  return folder_ + std::string(kResultsFileName);
}

std::string ClassFiles::LogPath() const {
  return PlayLog::PathBeside(ResultsPath());
}

std::unique_ptr<FileSystem> ClassFiles::NewFiles() const {
  return files_ ? files_() : NewPlatformFileSystem();
}

namespace {

// The class's three stores, pointed at their files.
struct Stores {
  LRNUsers users;
  LRNSesss results;
  PlayLog log;

  Stores(const ClassFiles& files, std::unique_ptr<FileSystem> a, std::unique_ptr<FileSystem> b,
         std::unique_ptr<FileSystem> c, const std::function<LockWait(const std::string&)>& wait)
      : users(std::move(a)), results(std::move(b)), log(std::move(c)) {
    users.SetPath(files.PlayersPath());
    results.SetPath(files.ResultsPath());
    log.SetPath(files.LogPath());
    users.SetLockWait(wait(users.Path()));
    results.SetLockWait(wait(results.Path()));
    log.SetLockWait(wait(log.Path()));
  }

  // A store file that is missing holds nobody; reading it must not make it.
  bool Exists(const std::string& path) {
    FileFacts facts;
    return PlatformFileSystem().Inspect(path, facts) != 0 || facts.kind != EntryKind::kMissing;
  }

  // Where `nick` is found; a failing read is the error, with the file it concerned.
  std::optional<StoreError> Find(std::string_view nick, Presence& found, std::string& file) {
    if (Exists(users.Path())) {
      const auto list = users.UsersGet();
      if (!list.Ok()) {
        file = users.Path();
        return list.Error();
      }
      for (size_t i = 1; i < list.Value().size(); ++i) {
        if (SameText(list.Value()[i], nick)) found.players = true;
      }
    }
    if (Exists(results.Path())) {
      const auto read = results.RecordsVisit([&](const ResultRecord& record) {
        if (!found.results && SameText(record.Nick, nick)) found.results = true;
      });
      if (!read.Ok()) {
        file = results.Path();
        return read.Error();
      }
    }
    const auto read = log.Read([&](const PlayRecord& play) {
      if (!found.log && SameText(play.Nick, nick)) found.log = true;
    });
    if (!read.Ok()) {
      file = log.Path();
      return read.Error();
    }
    return std::nullopt;
  }
};

}  // namespace

PupilChange ClassFiles::RemovePupil(std::string_view typed) {
  const std::string nick = TrimSpaces(typed);
  if (auto refusal = NameRefusal(nick)) return *refusal;
  Stores stores(*this, NewFiles(), NewFiles(), NewFiles(),
                [this](const std::string& file) { return WaitFor(file); });
  PupilChange change;
  if (stores.Exists(ResultsPath())) {
    const auto removed = stores.results.GameRemove(nick);
    if (!removed.Ok()) {
      Failed(change, ResultsPath(), removed.Error());
      return change;
    }
    change.Results = removed.Value();
  }
  const auto lines = stores.log.RemovePupil(nick);
  if (!lines.Ok()) {
    Failed(change, LogPath(), lines.Error(),
           change.Results ? "Результаты ученика уже удалены." : "");
    return change;
  }
  change.Plays = lines.Value();
  if (stores.Exists(PlayersPath())) {
    const auto removed = stores.users.UserRemove(nick);
    if (!removed.Ok()) {
      Failed(change, PlayersPath(), removed.Error(),
             change.Results || change.Plays > 0 ? "Результаты ученика уже удалены." : "");
      return change;
    }
    change.InPlayersFile = removed.Value();
  }
  if (!change.InPlayersFile && !change.Results && change.Plays == 0) {
    return Refusal(PupilProblem::NotFound,
                   "Ученика " + Quoted(nick) + " нет ни в списке игроков, ни в результатах.");
  }
  change.Text = "Ученик " + Quoted(nick) + " удалён вместе с результатами.";
  return change;
}

PupilChange ClassFiles::RenamePupil(std::string_view typedOld, std::string_view typedNew) {
  const std::string oldNick = TrimSpaces(typedOld);
  const std::string newNick = TrimSpaces(typedNew);
  if (auto refusal = NameRefusal(oldNick)) return *refusal;
  if (auto refusal = NameRefusal(newNick)) return *refusal;
  const bool caseOnly = SameText(oldNick, newNick);
  if (oldNick == newNick) {
    return Refusal(PupilProblem::NameTaken,
                   "Новый псевдоним " + Quoted(newNick) + " совпадает со старым.");
  }
  Stores stores(*this, NewFiles(), NewFiles(), NewFiles(),
                [this](const std::string& file) { return WaitFor(file); });
  PupilChange change;
  Presence old;
  std::string file;
  if (auto failure = stores.Find(oldNick, old, file)) {
    Failed(change, file, *failure);
    return change;
  }
  if (!old.Anywhere()) {
    return Refusal(PupilProblem::NotFound,
                   "Ученика " + Quoted(oldNick) + " нет ни в списке игроков, ни в результатах.");
  }
  if (!caseOnly) {
    Presence taken;
    if (auto failure = stores.Find(newNick, taken, file)) {
      Failed(change, file, *failure);
      return change;
    }
    if (taken.Anywhere()) {
      return Refusal(PupilProblem::NameTaken,
                     "Псевдоним " + Quoted(newNick) + " уже есть: выберите другой.");
    }
  }
  change.InPlayersFile = old.players;
  const std::string current = old.players ? stores.users.Current() : std::string();

  // A change of letter case alone cannot add the new spelling beside the old one: the old one goes
  // first, and the new one follows at once.
  if (old.players) {
    if (caseOnly) {
      const auto removed = stores.users.UserRemove(oldNick);
      if (!removed.Ok()) {
        Failed(change, PlayersPath(), removed.Error());
        return change;
      }
    }
    const auto added = stores.users.UserAdd(newNick);
    if (!added.Ok()) {
      Failed(change, PlayersPath(), added.Error(),
             caseOnly ? "Псевдоним " + Quoted(oldNick) + " уже удалён из списка игроков." : "");
      return change;
    }
  }
  const std::string added =
      old.players ? "Псевдоним " + Quoted(newNick) + " уже добавлен в список игроков." : "";
  if (old.results) {
    const auto renamed = stores.results.GameRename(oldNick, newNick);
    if (!renamed.Ok()) {
      Failed(change, ResultsPath(), renamed.Error(), added);
      return change;
    }
    change.Results = renamed.Value();
  }
  const std::string moved = change.Results ? " Результаты уже перенесены." : "";
  if (old.log) {
    const auto lines = stores.log.RenamePupil(oldNick, newNick);
    if (!lines.Ok()) {
      Failed(change, LogPath(), lines.Error(), added + moved);
      return change;
    }
    change.Plays = lines.Value();
  }
  if (old.players && !caseOnly) {
    const auto removed = stores.users.UserRemove(oldNick);
    if (!removed.Ok()) {
      Failed(change, PlayersPath(), removed.Error(),
             "Результаты уже перенесены, но старый псевдоним " + Quoted(oldNick) +
                 " остался в списке игроков.");
      return change;
    }
  }
  if (old.players && SameText(current, oldNick)) stores.users.SetCurrent(newNick);
  change.Text = "Ученик " + Quoted(oldNick) + " переименован в " + Quoted(newNick) + ".";
  return change;
}

namespace {

// One of the class's files on its way into the archive, locked all the while.
struct ArchivedFile {
  std::string name;
  std::string path;
  std::string target;
  OpenResult lock;
  bool linked = false;        // the archive holds a second name of it; its own name stays
  bool moved = false;         // it was moved into the archive
  bool journalMoved = false;  // its journal was moved with it
};

std::string ArchiveDate(std::time_t when) {
  return play_log_format::TimeStamp(when).substr(0, 10);
}

// How often the archive tries to give a class's name its new file, or to remove it, in all.
constexpr int kRenewAttempts = 3;

// Runs `step`, which replaces or removes the class's name of `file`. The archive's lock on the
// file is kept for it where the system allows that (POSIX does); Windows refuses to replace a
// file while any open of it lasts, the archive's own included, so a refused step is tried again
// once the lock has gone and any instance that opened the file meanwhile has let it go. What such
// an instance changed meanwhile is in the archived file: the term that ends took it.
int StepWithTheLockLetGo(FileSystem& files, ArchivedFile& file, const LockWait& wait,
                         const std::function<int()>& step) {
  int error = step();
  for (int attempt = 1; error != 0 && attempt < kRenewAttempts; ++attempt) {
    file.lock.file.reset();
    OpenResult free = store_io::OpenWithRetries(files, file.path, OpenMode::kWriteExclusive,
                                                LRNSesss::kAttemptLimit, wait);
    free.file.reset();
    error = step();
  }
  return error;
}

}  // namespace

ClassArchive ClassFiles::Archive(std::time_t when) {
  ClassArchive archive;
  const std::unique_ptr<FileSystem> files = NewFiles();
  const std::array<std::string, 3> names = {std::string(kPlayersFileName),
                                            std::string(kResultsFileName),
                                            std::string(play_log_format::kFileName)};
  std::vector<ArchivedFile> found;
  for (const std::string& name : names) {
    FileFacts facts;
    const std::string path = folder_ + name;
    if (files->Inspect(path, facts) == 0 && facts.kind == EntryKind::kMissing) continue;
    found.push_back({name, path, "", {}, false, false, false});
  }
  if (found.empty()) {
    archive.Problem = ArchiveProblem::NothingToArchive;
    archive.Text = "В папке " + Quoted(folder_) + " нет файлов класса.";
    return archive;
  }

  // The folder of the day, or the first free one after it.
  const std::string base = folder_ + std::string(kArchiveFolderName) + kFolderSeparator;
  if (const int error = files->CreateFolders(base); error != 0) {
    archive.Problem = ArchiveProblem::CannotMakeFolder;
    archive.Error = error;
    archive.Text = "Не удалось создать папку " + Quoted(base) + ": " + FailureSource(error) + ".";
    return archive;
  }
  for (int number = 1; number <= kArchivesPerDay && archive.Folder.empty(); ++number) {
    const std::string name =
        ArchiveDate(when) + (number == 1 ? std::string() : "-" + std::to_string(number));
    std::error_code ec;
    if (fs::create_directory(PathOf(base + name), ec)) {
      archive.Folder = base + name + kFolderSeparator;
    } else if (ec) {
      archive.Error = ec.value();
      break;
    }
  }
  if (archive.Folder.empty()) {
    archive.Problem = ArchiveProblem::CannotMakeFolder;
    archive.Text = "Не удалось создать папку архива в " + Quoted(base) +
                   (archive.Error != 0 ? ": " + FailureSource(archive.Error) : "") + ".";
    return archive;
  }

  // Every file locked before any moves, so that no change is halfway while it does.
  for (ArchivedFile& file : found) {
    file.target = archive.Folder + file.name;
    file.lock = store_io::OpenWithRetries(*files, file.path, OpenMode::kWriteExclusive,
                                          LRNSesss::kAttemptLimit, WaitFor(file.path));
    if (!file.lock.file) {
      archive.Problem = ArchiveProblem::StoreBusy;
      archive.Store = StoreError::CannotOpen(file.lock.error);
      archive.FailedFile = file.path;
      archive.Text = "Файл " + Quoted(file.path) +
                     " не удалось открыть: " + ErrorWords(*archive.Store) +
                     ". Файлы класса остались на месте.";
      std::error_code ec;
      fs::remove(PathOf(archive.Folder), ec);
      return archive;
    }
  }

  // Each file gets its name in the archive; its own name stays where a second name can be made.
  const auto undo = [&] {
    // Windows keeps a removed name until every open of its file is closed, and the archive's
    // folder with it: the locks go first.
    for (ArchivedFile& file : found) file.lock.file.reset();
    for (ArchivedFile& file : found) {
      if (file.linked) files->Remove(file.target);
      if (file.moved) files->Publish(file.target, file.path);
      if (file.journalMoved) {
        files->Publish(StoreJournal::PathFor(file.target), StoreJournal::PathFor(file.path));
      }
    }
    std::error_code ec;
    fs::remove(PathOf(archive.Folder), ec);
  };
  for (ArchivedFile& file : found) {
    bool journal = false;
    int error = store_io::LookForJournal(*files, file.path, journal);
    // A change cut off by a crash waits in its journal: it belongs to the file and goes with it.
    if (error == 0 && journal) {
      error = files->Publish(StoreJournal::PathFor(file.path), StoreJournal::PathFor(file.target));
      file.journalMoved = error == 0;
    }
    if (error == 0) {
      std::error_code ec;
      fs::create_hard_link(PathOf(file.path), PathOf(file.target), ec);
      file.linked = !ec;
      if (!file.linked) {
        error = files->Publish(file.path, file.target);
        file.moved = error == 0;
      }
    }
    if (error != 0) {
      undo();
      archive.Problem = ArchiveProblem::CannotMove;
      archive.Error = error;
      archive.FailedFile = file.path;
      archive.Text = "Файл " + Quoted(file.path) +
                     " не удалось перенести в архив: " + FailureSource(error) +
                     ". Файлы класса остались на месте.";
      archive.Folder.clear();
      return archive;
    }
    archive.Moved.push_back(file.name);
  }
  files->SyncFolder(archive.Folder + names[0]);

  // The empty class: new stores made beside the archived ones, then put in place in one step.
  for (ArchivedFile& file : found) {
    std::optional<StoreError> failure;
    if (file.name == names[2]) {
      if (file.linked) {
        const int error =
            StepWithTheLockLetGo(*files, file, wait_, [&] { return files->Remove(file.path); });
        if (error != 0) failure = StoreError::CannotWrite(error);
      }
    } else {
      const std::string staged = archive.Folder + ".new-" + file.name;
      StoreResult<bool> made = true;
      if (file.name == names[0]) {
        LRNUsers users(NewFiles());
        users.SetPath(staged);
        made = users.Init();
      } else {
        LRNSesss results(NewFiles());
        results.SetPath(staged);
        made = results.Init();
      }
      if (!made.Ok()) {
        failure = made.Error();
      } else if (const int error = StepWithTheLockLetGo(
                     *files, file, wait_, [&] { return files->Replace(staged, file.path); });
                 error != 0) {
        failure = StoreError::CannotWrite(error);
      }
      if (failure) files->Remove(staged);
    }
    if (failure && !archive.Store) {
      archive.Problem = ArchiveProblem::CannotRenew;
      archive.Store = failure;
      archive.FailedFile = file.path;
    }
  }
  // A class that had no players or results file yet gets them too.
  LRNUsers users(NewFiles());
  users.SetPath(PlayersPath());
  LRNSesss results(NewFiles());
  results.SetPath(ResultsPath());
  for (const auto& [path, init] : {std::pair<std::string, std::function<StoreResult<bool>()>>{
                                       PlayersPath(), [&] { return users.Init(); }},
                                   {ResultsPath(), [&] { return results.Init(); }}}) {
    if (auto made = init(); !made.Ok() && !archive.Store) {
      archive.Problem = ArchiveProblem::CannotRenew;
      archive.Store = made.Error();
      archive.FailedFile = path;
    }
  }
  files->SyncFolder(PlayersPath());
  for (ArchivedFile& file : found) {
    if (file.lock.file) static_cast<void>(file.lock.file->Close());
  }
  if (archive.Problem == ArchiveProblem::CannotRenew) {
    archive.Text = "Файлы класса перенесены в папку " + Quoted(archive.Folder) +
                   ", но новый файл " + Quoted(archive.FailedFile) +
                   " не удалось создать: " + ErrorWords(*archive.Store) + ".";
    return archive;
  }
  archive.Text = "Файлы класса перенесены в папку " + Quoted(archive.Folder) +
                 ". Класс начинается заново: в списке игроков только " +
                 Quoted(LRNUsers::kBuiltIn) + ".";
  return archive;
}

}  // namespace zunta
