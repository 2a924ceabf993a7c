/*
 * Holds one game record and decodes its texts and tasks only when they are asked for. Read checks
 * the file, then keeps its bytes and element positions and sets flags for what still waits in
 * them. Text, Texts and Task decode what they need, clear the flags and let the bytes go once
 * nothing waits. So const accessors change shared mutable members, and code that touches texts_ or
 * tasks_ must decode first or drop the flags, as Clear does. Store decodes everything, encodes it
 * again and replaces the file in one call.
 */
#include "core/game/zunta_game.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/files/application_id.h"
#include "core/files/platform_file_system.h"
#include "core/files/whole_file.h"
#include "core/game/game_file_format.h"
#include "core/game/game_file_writer.h"
#include "core/text/rounding.h"

namespace zunta {

namespace {

const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

// Arrays up to this many elements keep their storage for the next Read.
constexpr size_t kKeptStarts = 4096;

// The credits a game shows until its author names people of its own.
constexpr std::string_view kDefaultAuthor = "Ольга Берестова";
constexpr std::string_view kDefaultSoundAuthors = "Павел Ключников, Ирина Лаптева";

// Parses the text as a double and rounds it, so " 12.5 " gives 12 and "13.5" gives 14, while
// "16pt" gives 0 because from_chars must consume everything.
int32_t ToWholeNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return 0;
  // from_chars also accepts "inf" and "nan", which have no whole number to round to.
  if (!std::isfinite(value)) return 0;
  const int64_t whole = RoundHalfEven(value);
  if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max()) {
    return 0;
  }
  return static_cast<int32_t>(whole);
}

// Empties an array that no longer holds anything waiting, keeping the storage of an ordinary
// game's for the next Read.
void Recycle(GameFileArray& array) {
  if (array.Starts.capacity() > kKeptStarts) {
    array = {};
  } else {
    array.Starts.clear();
  }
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

// A waiting text is decoded alone. An index past the end of texts_ may belong to the file's
// further texts, so everything is decoded before the text counts as missing. The reference points
// into texts_ and does not survive that vector growing.
const std::string& ZUNTAGame::Text(GameText Which) const {
  const auto index = static_cast<size_t>(Which);
  if (index < kTextCount && (textsWaiting_ & (1u << index)) != 0) {
    DecodeText(index);
  } else if (index >= texts_.size()) {
    DecodeTexts();
  }
  return index < texts_.size() ? texts_[index] : EmptyText();
}

const std::vector<std::string>& ZUNTAGame::Texts() const {
  DecodeTexts();
  return texts_;
}

// While the tasks wait, tasks_ holds just the unused element 0, so the count comes from the file's
// array and nothing is decoded.
int32_t ZUNTAGame::Count() const {
  if (tasksStored_) return static_cast<int32_t>(storedTasks_.UpperBound());
  return static_cast<int32_t>(tasks_.size()) - 1;
}

const std::string& ZUNTAGame::Task(int32_t Index) const {
  if (Index <= 0 || Index > Count()) return EmptyText();
  DecodeTasks();
  return tasks_[static_cast<size_t>(Index)];
}

// The bit of index must be set. Elements count from the array's lower bound: with bounds 1 to 9,
// text 6 is element 5.
void ZUNTAGame::DecodeText(size_t index) const {
  const auto lower = static_cast<size_t>(storedTexts_.LowerBound);
  DecodeStoredText(storedTexts_.Element(storedFile_, index - lower), texts_[index]);
  textsWaiting_ &= static_cast<uint16_t>(~(1u << index));
  // While textsStored_ is set, the texts beyond the first ten still need storedTexts_, so it is
  // kept for DecodeTexts.
  if (textsWaiting_ == 0 && !textsStored_) {
    Recycle(storedTexts_);
    ReleaseStoredFile();
  }
}

void ZUNTAGame::DecodeTexts() const {
  for (size_t i = 0; textsWaiting_ != 0 && i < kTextCount; ++i) {
    if ((textsWaiting_ & (1u << i)) != 0) DecodeText(i);
  }
  if (!textsStored_) return;
  const auto lower = static_cast<size_t>(storedTexts_.LowerBound);
  const auto upper = static_cast<size_t>(storedTexts_.UpperBound());
  texts_.resize(upper + 1);
  for (size_t i = kTextCount; i <= upper; ++i) {
    if (i >= lower) DecodeStoredText(storedTexts_.Element(storedFile_, i - lower), texts_[i]);
  }
  textsStored_ = false;
  Recycle(storedTexts_);
  ReleaseStoredFile();
}

void ZUNTAGame::DecodeTasks() const {
  if (!tasksStored_) return;
  const auto lower = static_cast<size_t>(storedTasks_.LowerBound);
  const auto upper = static_cast<size_t>(storedTasks_.UpperBound());
  tasks_.resize(upper + 1);
  // Index 0 is not a task: it stays empty whatever the file holds there.
  for (size_t i = std::max<size_t>(lower, 1); i <= upper; ++i) {
    DecodeStoredText(storedTasks_.Element(storedFile_, i - lower), tasks_[i]);
  }
  tasksStored_ = false;
  Recycle(storedTasks_);
  ReleaseStoredFile();
}

bool ZUNTAGame::Waiting() const {
  return textsWaiting_ != 0 || textsStored_ || tasksStored_;
}

// Texts and tasks share one buffer, so whichever is decoded last gives it up.
void ZUNTAGame::ReleaseStoredFile() const {
  if (Waiting()) return;
  // The storage of an ordinary game file stays for the next Read: the library scan reads 999.
  if (storedFile_.capacity() > kKeptBufferBytes) {
    storedFile_ = {};
  } else {
    storedFile_.clear();
  }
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
  // Text decodes a waiting text and clears its bit first; otherwise a later read of it would
  // overwrite the new value with the file's.
  if (Text(Which) == Value && index < texts_.size()) return;
  if (index >= texts_.size()) {
    if (Value.empty()) return;  // a missing text already reads as ""
    // With texts 0 to 5, setting text 8 grows the vector to nine elements and leaves 6 and 7
    // empty.
    texts_.resize(index + 1);
  }
  texts_[index] = Value;
  saved_ = false;
}

void ZUNTAGame::SetTime5(float Value) {
  // Unlike ==, comparing bytes finds a NaN equal to itself and 0.0 different from -0.0.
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
  // A task appended before the file's tasks are decoded would land at index 1 and be overwritten
  // by them.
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
  // What waited is dropped undecoded. The flags go first, since ReleaseStoredFile does nothing
  // while one is set.
  textsWaiting_ = 0;
  textsStored_ = false;
  tasksStored_ = false;
  Recycle(storedTexts_);
  Recycle(storedTasks_);
  ReleaseStoredFile();
  path_.clear();
  time5_ = 1.0f;
  saved_ = true;
}

bool ZUNTAGame::Read(const std::string& Path) {
  GameFileError ignored;
  return Read(Path, ignored);
}

bool ZUNTAGame::Read(const std::string& Path, GameFileError& Error) {
  return Read(PlatformFileSystem(), Path, Error);
}

bool ZUNTAGame::Read(FileSystem& Files, const std::string& Path, GameFileError& Error) {
  GameFileReader reader;
  // While anything waits, the old buffer and arrays stay with the record, so that a failed read
  // leaves its texts and tasks decodable.
  if (!Waiting()) reader.Reuse(std::move(storedFile_));
  // The header check comes first and touches nothing.
  if (!reader.Load(Files, Path) || !reader.CheckHeader()) {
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
  // Arrays that hold nothing waiting lend their storage to the read.
  GameFileArray texts = Waiting() ? GameFileArray{} : std::move(storedTexts_);
  GameFileArray tasks = Waiting() ? GameFileArray{} : std::move(storedTasks_);
  if (!reader.ReadArray("texts", texts) || !reader.ReadArray("tasks", tasks)) return failed();
  // Nothing below returns false, so the old record is given up from here on.
  saved_ = true;
  path_ = Path;
  // The texts wait in the file's bytes like the tasks: the library scan looks at one of them.
  const auto textLower = static_cast<size_t>(texts.LowerBound);
  const auto textEnd = static_cast<size_t>(texts.UpperBound() + 1);
  texts_.resize(std::min<size_t>(textEnd, kTextCount));
  textsWaiting_ = 0;
  // With bounds 1 to 12, texts_ has ten elements, bits 1 to 9 get set and textsStored_ becomes
  // true; text 0 lies below the lower bound and stays empty.
  for (size_t i = 0; i < texts_.size(); ++i) {
    texts_[i].clear();
    if (i >= textLower) textsWaiting_ |= static_cast<uint16_t>(1u << i);
  }
  textsStored_ = textEnd > kTextCount;
  storedTexts_ = std::move(texts);
  tasks_.assign(1, std::string());
  tasksStored_ = tasks.UpperBound() >= 1;
  storedTasks_ = std::move(tasks);
  storedFile_ = reader.ReleaseBytes();
  if (textsWaiting_ == 0 && !textsStored_) Recycle(storedTexts_);
  if (!tasksStored_) Recycle(storedTasks_);
  ReleaseStoredFile();
  Error = {};
  return true;
}

bool ZUNTAGame::Store(const std::string& Path) {
  return Store(PlatformFileSystem(), Path);
}

bool ZUNTAGame::Store(FileSystem& Files, const std::string& Path) {
  if (Path.empty()) return false;
  // Elements still waiting are not in texts_ and tasks_ yet and would be written empty or lost.
  DecodeTexts();
  DecodeTasks();
  std::vector<std::string> storedTexts;
  storedTexts.reserve(texts_.size());
  for (const auto& text : texts_) storedTexts.push_back(EncodeStoredText(text));
  std::vector<std::string> storedTasks;
  storedTasks.reserve(tasks_.size());
  for (const auto& task : tasks_) storedTasks.push_back(EncodeStoredText(task));
  for (const auto* list : {&storedTexts, &storedTasks}) {
    // The limit applies to encoded bytes, and element 0 is skipped because it is written empty.
    // Checking before an ID is made means an overlong text changes neither the ID nor the file.
    for (size_t i = 1; i < list->size(); ++i) {
      if ((*list)[i].size() > kMaxStoredTextBytes) return false;
    }
  }
  // The new ID stays in the record even when the write fails, so the next attempt uses the same
  // one.
  if (id_.empty()) SetID(NewApplicationId());
  if (ReplaceWholeFile(Files, Path, BuildGameFile(time5_, id_, storedTexts, storedTasks)) != 0) {
    return false;
  }
  saved_ = true;
  path_ = Path;
  return true;
}

}  // namespace zunta
