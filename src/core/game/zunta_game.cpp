#include "core/game/zunta_game.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/files/application_id.h"
#include "core/game/game_file_format.h"
#include "core/game/game_file_writer.h"
#include "core/text/rounding.h"

namespace zunta {

namespace {

const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

// The credits a game shows until its author names people of its own.
constexpr std::string_view kDefaultAuthor = "Ольга Берестова";
constexpr std::string_view kDefaultSoundAuthors = "Павел Ключников, Ирина Лаптева";

int32_t ToWholeNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return 0;
  if (!std::isfinite(value)) return 0;
  const int64_t whole = RoundHalfEven(value);
  if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max()) {
    return 0;
  }
  return static_cast<int32_t>(whole);
}

// The array's elements at their own indices 0 to its upper bound (at least atLeast of them);
// indices below the lower bound stay empty.
std::vector<GameFileSpan> Indexed(GameFileArray&& array, size_t atLeast) {
  const auto lower = static_cast<size_t>(array.LowerBound);
  if (lower == 0 && array.Elements.size() >= atLeast) return std::move(array.Elements);
  std::vector<GameFileSpan> indexed(std::max(lower + array.Elements.size(), atLeast));
  std::copy(array.Elements.begin(), array.Elements.end(), indexed.begin() + lower);
  return indexed;
}

}  // namespace

ZUNTAGame::ZUNTAGame() {
  Clear();
}

int32_t ZUNTAGame::TSize() const {
  return ToWholeNumber(Text(GameText::TSize));
}

int32_t ZUNTAGame::TCharset() const {
  return ToWholeNumber(Text(GameText::TCharset));
}

const std::string& ZUNTAGame::Text(GameText Which) const {
  const auto index = static_cast<size_t>(Which);
  return index < texts_.size() ? texts_[index] : EmptyText();
}

const std::string& ZUNTAGame::Task(int32_t Index) const {
  if (Index <= 0 || Index > Count()) return EmptyText();
  DecodeTasks();
  return tasks_[static_cast<size_t>(Index)];
}

void ZUNTAGame::DecodeTasks() const {
  if (storedTasks_.empty()) return;
  const std::string_view file(storedFile_);
  for (size_t k = 1; k < storedTasks_.size(); ++k) {
    tasks_[k] = DecodeStoredText(file.substr(storedTasks_[k].Offset, storedTasks_[k].Length));
  }
  storedTasks_ = {};
  storedFile_ = {};
}

std::string ZUNTAGame::TaskAssemble(int32_t Index) const {
  const std::string& task = Task(Index);
  std::string line;
  line.reserve(task.size());
  for (size_t i = 0; i < task.size(); ++i) {
    if (task[i] == '\r' && i + 1 < task.size() && task[i + 1] == '\n') {
      line.push_back(' ');
      ++i;
    } else {
      line.push_back(task[i]);
    }
  }
  return line;
}

void ZUNTAGame::SetTSize(int32_t Value) {
  SetText(GameText::TSize, std::to_string(Value));
}

void ZUNTAGame::SetTCharset(int32_t Value) {
  SetText(GameText::TCharset, std::to_string(Value));
}

void ZUNTAGame::SetText(GameText Which, std::string_view Value) {
  const auto index = static_cast<size_t>(Which);
  if (index < texts_.size() && texts_[index] == Value) return;
  if (index >= texts_.size()) {
    if (Value.empty()) return;  // a missing text already reads as ""
    texts_.resize(index + 1);
  }
  texts_[index] = Value;
  saved_ = false;
}

void ZUNTAGame::SetTime5(float Value) {
  if (std::memcmp(&Value, &time5_, sizeof Value) == 0) return;
  time5_ = Value;
  saved_ = false;
}

void ZUNTAGame::SetID(std::string_view Value) {
  if (id_ == Value) return;
  id_ = Value;
  saved_ = false;
}

void ZUNTAGame::AddTask(std::string_view Text) {
  DecodeTasks();
  tasks_.emplace_back(Text);
  saved_ = false;
}

void ZUNTAGame::Clear() {
  // Assigning in place keeps the texts' storage: the library scan clears the record 999 times.
  texts_.resize(kTextCount);
  for (std::string& text : texts_) text.clear();
  texts_[static_cast<size_t>(GameText::Author)] = kDefaultAuthor;
  texts_[static_cast<size_t>(GameText::SoundAuthors)] = kDefaultSoundAuthors;
  texts_[static_cast<size_t>(GameText::TFont)] = "Times New Roman";
  texts_[static_cast<size_t>(GameText::TSize)] = "16";
  texts_[static_cast<size_t>(GameText::TCharset)] = "204";
  tasks_.assign(1, std::string());
  storedTasks_ = {};
  storedFile_ = {};
  path_.clear();
  time5_ = 1.0f;
  saved_ = true;
}

bool ZUNTAGame::Read(const std::string& Path) {
  GameFileError ignored;
  return Read(Path, ignored);
}

bool ZUNTAGame::Read(const std::string& Path, GameFileError& Error) {
  GameFileReader reader;
  // The header check comes first and touches nothing.
  if (!reader.Load(Path) || !reader.CheckHeader()) {
    Error = reader.Error();
    return false;
  }
  // Time5 and ID are taken as soon as they are read, before the arrays are known to be sound;
  // everything else changes only once the whole file has been read.
  const auto failed = [&] {
    Error = reader.Error();
    return false;
  };
  float time5 = 0;
  if (!reader.ReadTime5(time5)) return failed();
  time5_ = time5;
  if (!reader.ReadId(id_)) return failed();
  GameFileArray texts;
  GameFileArray tasks;
  if (!reader.ReadArray("texts", texts) || !reader.ReadArray("tasks", tasks)) return failed();
  saved_ = true;
  path_ = Path;
  const std::vector<GameFileSpan> textSpans = Indexed(std::move(texts), 0);
  texts_.resize(textSpans.size());
  for (size_t i = 0; i < textSpans.size(); ++i) {
    DecodeStoredText(reader.Bytes(textSpans[i]), texts_[i]);
  }
  storedTasks_ = Indexed(std::move(tasks), 1);
  tasks_.clear();
  tasks_.resize(storedTasks_.size());
  storedFile_ = reader.ReleaseBytes();
  if (storedTasks_.size() == 1) storedTasks_ = {};  // no tasks: nothing to decode
  Error = {};
  return true;
}

bool ZUNTAGame::Store(const std::string& Path) {
  if (Path.empty()) return false;
  DecodeTasks();
  std::vector<std::string> storedTexts;
  storedTexts.reserve(texts_.size());
  for (const auto& text : texts_) storedTexts.push_back(EncodeStoredText(text));
  std::vector<std::string> storedTasks;
  storedTasks.reserve(tasks_.size());
  for (const auto& task : tasks_) storedTasks.push_back(EncodeStoredText(task));
  for (const auto* list : {&storedTexts, &storedTasks}) {
    for (size_t i = 1; i < list->size(); ++i) {
      if ((*list)[i].size() > kMaxStoredTextBytes) return false;
    }
  }
  if (id_.empty()) SetID(NewApplicationId());
  if (!ReplaceFileWith(Path, BuildGameFile(time5_, id_, storedTexts, storedTasks))) return false;
  saved_ = true;
  path_ = Path;
  return true;
}

}  // namespace zunta
