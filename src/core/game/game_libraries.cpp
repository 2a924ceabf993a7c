#include "core/game/game_libraries.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "core/files/path_text.h"
#include "core/text/text_order.h"

namespace zunta {

namespace {

constexpr int kHighestNumber = 999;
constexpr size_t kMaxNameBytes = 60;

// 1 to 999 when the name begins with three digits that make such a number, otherwise 0.
int NumberOf(std::string_view name) {
  if (name.size() < 3) return 0;
  int number = 0;
  for (size_t i = 0; i < 3; ++i) {
    const char c = name[i];
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number;
}

int Merge(const std::string& UserDataFolder, ZUNTAGame& Game, std::vector<GameEntry>& List,
          const std::function<void()>& ProcessMessages, std::vector<LibraryNote>* Skipped) {
  if (UserDataFolder.empty()) return static_cast<int>(List.size()) - 1;
  std::vector<GameEntry> own;
  std::vector<LibraryNote> ownNotes;
  if (Skipped != nullptr) {
    ScanGameLibrary(UserDataFolder, Game, own, ProcessMessages, ownNotes);
  } else {
    ScanGameLibrary(UserDataFolder, Game, own, ProcessMessages);
  }
  std::unordered_map<std::string, size_t> subtitles;
  for (size_t i = 1; i < List.size(); ++i) subtitles.emplace(TextKey(List[i].Subtitle), i);
  for (size_t i = 1; i < own.size(); ++i) {
    const auto [earlier, added] = subtitles.emplace(TextKey(own[i].Subtitle), List.size());
    if (added) {
      List.push_back(std::move(own[i]));
      continue;
    }
    if (Skipped != nullptr) {
      const std::string& folder = own[i].Folder;
      const std::string name = folder.substr(folder.find_last_of("/\\") + 1);
      ownNotes.push_back({name, folder, NumberOf(name), LibrarySkip::DuplicateSubtitle,
                          List[earlier->second].Folder});
    }
  }
  if (Skipped != nullptr) {
    // In the order of the numbers, as the scan gives its own notes; folders without one last.
    std::stable_sort(ownNotes.begin(), ownNotes.end(),
                     [](const LibraryNote& a, const LibraryNote& b) {
                       const int left = a.Number == 0 ? kHighestNumber + 1 : a.Number;
                       const int right = b.Number == 0 ? kHighestNumber + 1 : b.Number;
                       return left < right;
                     });
    Skipped->insert(Skipped->end(), ownNotes.begin(), ownNotes.end());
  }
  return static_cast<int>(List.size()) - 1;
}

// A byte kept in a folder name: ASCII letters, digits, '_' and '.', and every byte of a non-ASCII
// character, so that names in any script stay readable. The characters that some system refuses
// in a name are all ASCII.
bool Kept(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || c >= 0x80;
}

}  // namespace

int ScanGameLibraries(const std::string& DataFolder, const std::string& UserDataFolder,
                      ZUNTAGame& Game, std::vector<GameEntry>& List,
                      const std::function<void()>& ProcessMessages) {
  ScanGameLibrary(DataFolder, Game, List, ProcessMessages);
  return Merge(UserDataFolder, Game, List, ProcessMessages, nullptr);
}

int ScanGameLibraries(const std::string& DataFolder, const std::string& UserDataFolder,
                      ZUNTAGame& Game, std::vector<GameEntry>& List,
                      const std::function<void()>& ProcessMessages,
                      std::vector<LibraryNote>& Skipped) {
  ScanGameLibrary(DataFolder, Game, List, ProcessMessages, Skipped);
  return Merge(UserDataFolder, Game, List, ProcessMessages, &Skipped);
}

int AppendGameLibrary(const std::string& Folder, ZUNTAGame& Game, std::vector<GameEntry>& List,
                      const std::function<void()>& ProcessMessages) {
  if (List.empty()) List.assign(1, GameEntry{});
  return Merge(Folder, Game, List, ProcessMessages, nullptr);
}

int NextGameNumber(const std::vector<std::string>& Folders) {
  namespace fs = std::filesystem;
  int highest = 0;
  for (const std::string& folder : Folders) {
    if (folder.empty()) continue;
    std::error_code ec;
    for (fs::directory_iterator it(PathOf(folder), ec), end; !ec && it != end; it.increment(ec)) {
      highest = std::max(highest, NumberOf(TextOf(it->path().filename())));
    }
  }
  return highest >= kHighestNumber ? 0 : highest + 1;
}

std::string NewGameFolderName(int Number, std::string_view Name) {
  std::string cleaned;
  for (const char c : Name) {
    const auto byte = static_cast<unsigned char>(c);
    if (Kept(byte)) {
      cleaned.push_back(c);
    } else if (!cleaned.empty() && cleaned.back() != '-') {
      cleaned.push_back('-');
    }
  }
  // A folder name may not end in '.' under Windows, nor begin with one anywhere (hidden).
  while (!cleaned.empty() && (cleaned.back() == '-' || cleaned.back() == '.')) cleaned.pop_back();
  while (!cleaned.empty() && cleaned.front() == '.') cleaned.erase(0, 1);
  if (cleaned.size() > kMaxNameBytes) {
    size_t cut = kMaxNameBytes;
    // Back to the start of a character: continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(cleaned[cut]) & 0xC0) == 0x80) --cut;
    cleaned.resize(cut);
    while (!cleaned.empty() && (cleaned.back() == '-' || cleaned.back() == '.')) cleaned.pop_back();
  }
  if (cleaned.empty()) cleaned = "game";
  const int number = std::clamp(Number, 0, kHighestNumber);
  std::string digits = std::to_string(number);
  digits.insert(0, 3 - digits.size(), '0');
  return digits + "-" + cleaned;
}

}  // namespace zunta
