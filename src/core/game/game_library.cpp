#include "core/game/game_library.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "core/files/folder_path.h"
#include "core/files/platform_file_system.h"
#include "core/files/program_files.h"
#include "core/text/text_order.h"

namespace zunta {

namespace {

constexpr int kHighestNumber = 999;

// The names the data folder lists that may be games (folders and regular files, links followed,
// not beginning with '.'), in the order the system lists them. A folder that cannot be listed
// lists nothing.
std::vector<FolderEntry> ListDataFolder(FileSystem& files, const std::string& dataFolder) {
  std::vector<FolderEntry> names;
  if (files.ListFolder(dataFolder, names) != 0) return {};
  std::erase_if(names, [](const FolderEntry& entry) {
    return entry.name.empty() || entry.name.front() == '.' ||
           (entry.kind != EntryKind::kFolder && entry.kind != EntryKind::kFile);
  });
  return names;
}

// 1 to 999 when the name begins with three digits that make such a number, otherwise 0.
int NumberOf(const std::string& name) {
  if (name.size() < 3) return 0;
  int number = 0;
  for (int i = 0; i < 3; ++i) {
    const char c = name[static_cast<size_t>(i)];
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number;
}

class LibraryScan {
 public:
  LibraryScan(FileSystem& files, const std::string& dataFolder, ZUNTAGame& game,
              std::vector<GameEntry>& list, std::vector<LibraryNote>* skipped)
      : files_(files), folderText_(dataFolder), game_(game), list_(list), skipped_(skipped) {
    folderText_ = WithTrailingSeparator(folderText_);
  }

  int Run(const std::string& dataFolder, const std::function<void()>& processMessages) {
    list_.assign(1, GameEntry{});
    std::vector<FolderEntry> names = ListDataFolder(files_, dataFolder);
    // "The first name" of a number is the smallest by its bytes, the same on every file system.
    // The notes go in that order too; without them the smallest is found without sorting.
    if (skipped_) {
      std::sort(names.begin(), names.end(),
                [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    }
    list_.reserve(std::min<size_t>(names.size(), kHighestNumber) + 1);
    subtitles_.reserve(std::min<size_t>(names.size(), kHighestNumber));
    std::array<const FolderEntry*, kHighestNumber + 1> first{};
    std::vector<LibraryNote> unnumbered;
    std::vector<std::vector<LibraryNote>> shadowed(skipped_ ? kHighestNumber + 1 : 0);
    for (const FolderEntry& listed : names) {
      const int number = NumberOf(listed.name);
      if (number == 0) {
        if (skipped_ && listed.kind == EntryKind::kFolder) {
          unnumbered.push_back(Note(listed, 0, LibrarySkip::BadName));
        }
      } else if (const FolderEntry* earlier = first[static_cast<size_t>(number)];
                 earlier == nullptr || listed.name < earlier->name) {
        // Sorted (with notes), a later name is never smaller: nothing is shadowed here then.
        first[static_cast<size_t>(number)] = &listed;
      } else if (skipped_) {
        shadowed[static_cast<size_t>(number)].push_back(
            Note(listed, number, LibrarySkip::Shadowed, first[static_cast<size_t>(number)]->name));
      }
    }
    for (int number = 1; number <= kHighestNumber; ++number) {
      if (const FolderEntry* listed = first[static_cast<size_t>(number)]) Look(*listed, number);
      if (skipped_) {
        for (auto& note : shadowed[static_cast<size_t>(number)]) {
          skipped_->push_back(std::move(note));
        }
      }
      if (processMessages) processMessages();
    }
    if (skipped_) {
      for (auto& note : unnumbered) skipped_->push_back(std::move(note));
    }
    return static_cast<int>(list_.size()) - 1;
  }

 private:
  LibraryNote Note(const FolderEntry& listed, int number, LibrarySkip skip,
                   std::string detail = {}) const {
    return {listed.name, folderText_ + listed.name, number, skip, std::move(detail)};
  }

  void Skip(const FolderEntry& listed, int number, LibrarySkip skip, std::string detail = {}) {
    if (skipped_) skipped_->push_back(Note(listed, number, skip, std::move(detail)));
  }

  void Look(const FolderEntry& listed, int number) {
    if (listed.kind != EntryKind::kFolder) return Skip(listed, number, LibrarySkip::NotAFolder);
    // One buffer for the game file's path: the scan builds 999 of them.
    file_.assign(folderText_).append(listed.name).append(1, kFolderSeparator).append(kGameFileName);
    game_.Clear();
    GameFileError error;
    if (!game_.Read(files_, file_, error)) {
      // A failed read leaves Clear's empty task list, so the game has no tasks either way.
      if (error.Fault == GameFileFault::NoFile) {
        return Skip(listed, number, LibrarySkip::NoGameFile, error.Reason);
      }
      return Skip(listed, number, LibrarySkip::Unreadable, error.Reason);
    }
    const std::vector<LibrarySkip> problems = ListingProblems(game_);
    if (!problems.empty()) return Skip(listed, number, problems.front());
    // Equal keys are exactly the SameText test, in one lookup instead of one comparison with
    // every game listed so far.
    const auto [earlier, added] = subtitles_.emplace(TextKey(game_.Subtitle()), list_.size());
    if (!added) {
      return Skip(listed, number, LibrarySkip::DuplicateSubtitle, list_[earlier->second].Folder);
    }
    list_.push_back(
        {file_.substr(0, file_.size() - kGameFileName.size() - 1), game_.ID(), game_.Subtitle()});
  }

  FileSystem& files_;
  std::string folderText_;
  std::string file_;
  ZUNTAGame& game_;
  std::vector<GameEntry>& list_;
  std::vector<LibraryNote>* skipped_;
  std::unordered_map<std::string, size_t> subtitles_;  // subtitle's TextKey to its entry
};

}  // namespace

std::vector<LibrarySkip> ListingProblems(const ZUNTAGame& Game) {
  std::vector<LibrarySkip> problems;
  if (Game.Count() == 0) problems.push_back(LibrarySkip::NoTasks);
  const std::string& id = Game.ID();
  if (std::all_of(id.begin(), id.end(), [](char c) { return c == ' '; })) {
    problems.push_back(LibrarySkip::NoId);
  }
  if (Game.Subtitle().empty()) problems.push_back(LibrarySkip::NoSubtitle);
  return problems;
}

int ScanGameLibrary(const std::string& DataFolder, ZUNTAGame& Game, std::vector<GameEntry>& List,
                    const std::function<void()>& ProcessMessages) {
  return ScanGameLibrary(PlatformFileSystem(), DataFolder, Game, List, ProcessMessages);
}

int ScanGameLibrary(FileSystem& Files, const std::string& DataFolder, ZUNTAGame& Game,
                    std::vector<GameEntry>& List, const std::function<void()>& ProcessMessages) {
  return LibraryScan(Files, DataFolder, Game, List, nullptr).Run(DataFolder, ProcessMessages);
}

int ScanGameLibrary(const std::string& DataFolder, ZUNTAGame& Game, std::vector<GameEntry>& List,
                    const std::function<void()>& ProcessMessages,
                    std::vector<LibraryNote>& Skipped) {
  return ScanGameLibrary(PlatformFileSystem(), DataFolder, Game, List, ProcessMessages, Skipped);
}

int ScanGameLibrary(FileSystem& Files, const std::string& DataFolder, ZUNTAGame& Game,
                    std::vector<GameEntry>& List, const std::function<void()>& ProcessMessages,
                    std::vector<LibraryNote>& Skipped) {
  return LibraryScan(Files, DataFolder, Game, List, &Skipped).Run(DataFolder, ProcessMessages);
}

}  // namespace zunta
