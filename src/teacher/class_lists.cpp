/*
 * Gathers a class folder's players and results into one ClassLists. Both files are looked for
 * first, and a file that is there is then read through its store, players before results. The
 * first store error ends the reading, with a message in Problem and no lists.
 */
#include "teacher/class_lists.h"

#include "core/files/file_system.h"
#include "core/files/platform_file_system.h"
#include "core/players/player_registry.h"
#include "core/players/result_store.h"

namespace zunta {

namespace {

std::string ReadProblem(const std::string& path, const StoreError& error) {
  return "Файл " + path + " не удалось прочитать: ошибка " + std::to_string(error.number) + ", " +
         error.description + " (" + error.source + ").";
}

// Whether `path` names anything (a file, a folder).
bool PathExists(const std::string& path) {
  FileFacts facts;
  return PlatformFileSystem().Inspect(path, facts) == 0 && facts.kind != EntryKind::kMissing;
}

}  // namespace

ClassLists ReadClassLists(const ClassFolder& folder) {
  ClassLists files;
  // Without a players file the list is this one name; a file that is read replaces the whole list.
  files.Players = {std::string(LRNUsers::kBuiltIn)};
  const std::string playersPath = folder.PlayersFile();
  const std::string resultsPath = folder.ResultsFile();
  files.HasPlayersFile = PathExists(playersPath);
  files.HasResultsFile = PathExists(resultsPath);
  if (files.HasPlayersFile) {
    LRNUsers users;
    users.SetPath(playersPath);
    auto got = users.UsersGet();
    if (!got.Ok()) {
      files.Problem = ReadProblem(playersPath, got.Error());
      files.Players.clear();
      return files;
    }
    files.Players = got.Value();
  }
  if (files.HasResultsFile) {
    LRNSesss results;
    results.SetPath(resultsPath);
    auto got = results.RecordsGet();
    if (!got.Ok()) {
      files.Problem = ReadProblem(resultsPath, got.Error());
      // The players may have been read by now and are dropped, so that no half-read class is
      // returned; Records is still empty.
      files.Players.clear();
      return files;
    }
    files.Records = got.Value();
  }
  return files;
}

}  // namespace zunta
