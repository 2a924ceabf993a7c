// The result store on a results file of a busy computer class: 100,000 records of 1,000
// pseudonyms in 100 games, and the player registry on a players file of 10,000 pupils. Each store
// member runs beside the plain file I/O of the same bytes, in the same run, so the two can be
// compared: the readers beside a read under the same lock and in the same windows, the changes
// beside the plain I/O of the same change, written ahead through a journal.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../core/players/store_bytes.h"
#include "core/players/player_registry.h"
#include "core/players/result_list.h"
#include "core/players/result_store.h"
#include "core/store/store_layout.h"
#include "core/text/code_page.h"
#include "core/text/text_order.h"
#include "temp_dir.h"

namespace {

using namespace zunta;
using namespace zunta::testing;

constexpr int kPlayers = 1000;
constexpr int kGames = 100;

std::string Nick(int player) {
  return "Игрок" + std::to_string(player);
}

std::string Game(int game) {
  char id[64];
  std::snprintf(id, sizeof id, "{6F9619FF-8B86-D011-B42D-00C04FC9%04X}", game);
  return id;
}

struct Pair {
  int player;
  int game;
};

// A results file, built byte by byte, and the pairs in the order of its records.
class ResultsFile {
 public:
  // `updated`: records as later wins leave them (double average, 32-bit wins); otherwise as a
  // first win writes them.
  explicit ResultsFile(bool updated) : path_((dir_ / "vgames.ctr").string()) {
    for (int player = 0; player < kPlayers; ++player) {
      for (int game = 0; game < kGames; ++game) order_.push_back({player, game});
    }
    std::shuffle(order_.begin(), order_.end(), std::mt19937(42));
    std::string bytes = Header() + ArrayHeader(0x200C, static_cast<int32_t>(order_.size() + 1));
    bytes += EmptyValue();
    for (const Pair& pair : order_) {
      recordOffsets_.push_back(bytes.size());
      const std::string nick = ToCodePage(Nick(pair.player));
      const int64_t best = 1000 + (pair.player * 7 + pair.game * 13) % 5000;
      bytes +=
          updated ? UpdatedRecord(nick, Game(pair.game), best, static_cast<double>(best + 50), 4, 3)
                  : NewRecord(nick, Game(pair.game), best, 4);
    }
    WriteFileBytes(path_, bytes);
    size_ = bytes.size();
  }

  const std::string& Path() const { return path_; }
  size_t Size() const { return size_; }
  const std::vector<Pair>& Order() const { return order_; }
  size_t RecordOffset(size_t index) const { return recordOffsets_[index]; }

 private:
  TempDir dir_;
  std::string path_;
  std::vector<Pair> order_;
  std::vector<size_t> recordOffsets_;
  size_t size_ = 0;
};

ResultsFile& SteadyFile() {
  static ResultsFile file(true);
  return file;
}

// Fresh memory for a plain read, beginning at a multiple of 64 bytes as the stores' buffers do:
// a read into memory that begins a few bytes past a page's start can take twice as long, which
// would make the baseline slower than it need be.
class PlainBuffer {
 public:
  explicit PlainBuffer(size_t size) : storage_(std::make_unique_for_overwrite<char[]>(size + 63)) {
    void* start = storage_.get();
    size_t room = size + 63;
    data_ = static_cast<char*>(std::align(64, size, start, room));
  }
  char* get() const { return data_; }

 private:
  std::unique_ptr<char[]> storage_;
  char* data_ = nullptr;
};

// The plain I/O of a read: size, read every byte into fresh memory. `size` is the file's size and
// `done` what arrived, so that a caller can tell a read that stopped short.
PlainBuffer PlainRead(int fd, size_t& size, size_t& done) {
  struct stat status {};
  fstat(fd, &status);
  size = static_cast<size_t>(status.st_size);
  PlainBuffer data(size);
  done = 0;
  while (done < size) {
    const ssize_t got = pread(fd, data.get() + done, size - done, static_cast<off_t>(done));
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  return data;
}

PlainBuffer PlainRead(int fd, size_t& size) {
  size_t done = 0;
  return PlainRead(fd, size, done);
}

void PlainWrite(int fd, const char* data, size_t size, size_t offset) {
  size_t done = 0;
  while (done < size) {
    const ssize_t put = pwrite(fd, data + done, size - done, static_cast<off_t>(offset + done));
    if (put <= 0) break;
    done += static_cast<size_t>(put);
  }
}

// The baseline of the readers: open, size, every byte of the same file read with bare system
// calls, close. A read that stops short would make it look fast, so it counts as a failure.
void BM_RawRead(benchmark::State& state) {
  const ResultsFile& file = SteadyFile();
  for (auto _ : state) {
    const int fd = open(file.Path().c_str(), O_RDONLY);
    size_t size = 0, done = 0;
    auto data = PlainRead(fd, size, done);
    close(fd);
    if (fd < 0 || size != file.Size() || done != size) {
      state.SkipWithError("the plain read did not read the whole file");
      break;
    }
    benchmark::DoNotOptimize(data.get()[size / 2]);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.Size()));
}
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);

// The baseline of the readers as they read: open, size, the shared lock of the stores, every byte
// read into one window of the readers' size, a window at a time, close. What a reader cannot do
// without; a read that stops short counts as a failure.
void BM_RawLockedWindows(benchmark::State& state) {
  const ResultsFile& file = SteadyFile();
  for (auto _ : state) {
    const int fd = open(file.Path().c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    fstat(fd, &status);
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    const bool locked = fcntl(fd, F_OFD_SETLK, &lock) == 0;
    const auto size = static_cast<size_t>(status.st_size);
    PlainBuffer window(std::min(size, result_list::kScanWindow));
    size_t done = 0;
    while (done < size) {
      const size_t want = std::min(size - done, result_list::kScanWindow);
      const ssize_t got = pread(fd, window.get(), want, static_cast<off_t>(done));
      if (got <= 0) break;
      done += static_cast<size_t>(got);
      benchmark::DoNotOptimize(window.get()[static_cast<size_t>(got) - 1]);
    }
    close(fd);
    if (fd < 0 || !locked || size != file.Size() || done != size) {
      state.SkipWithError("the plain read did not read the whole file under its lock");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.Size()));
}
BENCHMARK(BM_RawLockedWindows)->Unit(benchmark::kMillisecond);

void BM_GetStat(benchmark::State& state) {
  const ResultsFile& file = SteadyFile();
  LRNSesss results;
  results.SetPath(file.Path());
  const Pair pair = file.Order()[file.Order().size() / 2];
  const std::string nick = Nick(pair.player), game = Game(pair.game);
  for (auto _ : state) {
    Currency best, average;
    int32_t grade = 0, wins = 0;
    if (!results.GetStat(nick, game, best, average, grade, wins).Ok() || wins != 3) {
      state.SkipWithError("GetStat failed");
      break;
    }
    benchmark::DoNotOptimize(best);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.Size()));
}
BENCHMARK(BM_GetStat)->Unit(benchmark::kMillisecond);

void BM_BestAbs(benchmark::State& state) {
  const ResultsFile& file = SteadyFile();
  LRNSesss results;
  results.SetPath(file.Path());
  const std::string game = Game(kGames / 2);
  for (auto _ : state) {
    Currency best;
    std::string nick;
    if (!results.BestAbs(game, best, nick).Ok() || nick.empty()) {
      state.SkipWithError("BestAbs failed");
      break;
    }
    benchmark::DoNotOptimize(best);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.Size()));
}
BENCHMARK(BM_BestAbs)->Unit(benchmark::kMillisecond);

// Every record of the list, as the command-line tool and the teacher's window take them.
void BM_RecordsGet(benchmark::State& state) {
  const ResultsFile& file = SteadyFile();
  LRNSesss results;
  results.SetPath(file.Path());
  for (auto _ : state) {
    const auto records = results.RecordsGet();
    if (!records.Ok() || records.Value().size() != file.Order().size()) {
      state.SkipWithError("RecordsGet failed");
      break;
    }
    benchmark::DoNotOptimize(records.Value().back().Wins);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.Size()));
}
BENCHMARK(BM_RecordsGet)->Unit(benchmark::kMillisecond);

// Bytes that a change writes at an offset of the file.
struct PlainPatch {
  const char* data;
  size_t size;
  size_t offset;
};

// The plain I/O of a change written ahead: the changed bytes to a new journal beside the file,
// journal and folder to the device, the bytes in place and to the device, the journal removed and
// the folder to the device again. What the stores' crash safety costs at the least.
void PlainJournaledWrite(const std::string& path, int fd,
                         std::initializer_list<PlainPatch> patches) {
  const std::string journalPath = path + "-journal";
  const std::string folder = path.substr(0, path.find_last_of('/') + 1);
  const int journal = open(journalPath.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  size_t at = 0;
  for (const PlainPatch& patch : patches) {
    PlainWrite(journal, patch.data, patch.size, at);
    at += patch.size;
  }
  fdatasync(journal);
  close(journal);
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  fsync(dir);
  for (const PlainPatch& patch : patches) PlainWrite(fd, patch.data, patch.size, patch.offset);
  fdatasync(fd);
  unlink(journalPath.c_str());
  fsync(dir);
  close(dir);
}

// The plain I/O of a change: read everything, then write `length` bytes of what was read back at
// `offset` (0 for all the rest of the file) and put them on the device, directly or written ahead
// through a journal as the stores do.
void PlainChange(benchmark::State& state, size_t offset, size_t length, bool journaled) {
  const ResultsFile& file = SteadyFile();
  for (auto _ : state) {
    const int fd = open(file.Path().c_str(), O_RDWR);
    size_t size = 0;
    auto data = PlainRead(fd, size);
    const size_t count = length != 0 ? length : size - offset;
    if (journaled) {
      PlainJournaledWrite(file.Path(), fd, {{data.get() + offset, count, offset}});
    } else {
      PlainWrite(fd, data.get() + offset, count, offset);
      fdatasync(fd);
    }
    close(fd);
  }
}

// The record in the middle of the steady file: where it starts and how long it is.
std::pair<size_t, size_t> MiddleRecord() {
  const ResultsFile& file = SteadyFile();
  const size_t offset = file.RecordOffset(file.Order().size() / 2);
  return {offset, file.RecordOffset(file.Order().size() / 2 + 1) - offset};
}

// A change that writes one record.
void BM_RawReadWriteRecord(benchmark::State& state) {
  const auto [offset, length] = MiddleRecord();
  PlainChange(state, offset, length, false);
}
BENCHMARK(BM_RawReadWriteRecord)->Unit(benchmark::kMillisecond);

// GameAdd on a pair that has won before: the record keeps its size and is written in place.
// Beside BM_RawReadWriteRecord.
void BM_GameAdd(benchmark::State& state) {
  const ResultsFile& file = SteadyFile();
  LRNSesss results;
  results.SetPath(file.Path());
  const Pair pair = file.Order()[file.Order().size() / 2];
  const std::string nick = Nick(pair.player), game = Game(pair.game);
  for (auto _ : state) {
    bool isBest = false;
    if (!results.GameAdd(nick, game, Currency::FromWhole(2000), 4, isBest).Ok()) {
      state.SkipWithError("GameAdd failed");
      break;
    }
  }
}
BENCHMARK(BM_GameAdd)->Unit(benchmark::kMillisecond);

// A change that writes the whole list back.
void BM_RawReadWriteList(benchmark::State& state) {
  PlainChange(state, 64, 0, false);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SteadyFile().Size() * 2));
}
BENCHMARK(BM_RawReadWriteList)->Unit(benchmark::kMillisecond);

// GameAdd on the first records of a file whose records have won once: each one grows on its
// first update and everything behind it moves, nearly the whole list. Beside
// BM_RawReadWriteList.
void BM_GameAddGrowing(benchmark::State& state) {
  static ResultsFile file(false);
  LRNSesss results;
  results.SetPath(file.Path());
  // Across the runs of this function too: each record grows once.
  static size_t next = 0;
  for (auto _ : state) {
    const Pair pair = file.Order()[next++ % file.Order().size()];
    bool isBest = false;
    if (!results.GameAdd(Nick(pair.player), Game(pair.game), Currency::FromWhole(2000), 4, isBest)
             .Ok()) {
      state.SkipWithError("GameAdd failed");
      break;
    }
  }
}
BENCHMARK(BM_GameAddGrowing)->Unit(benchmark::kMillisecond);

// GameAdd of a pair's first win: the record is appended behind the list.
void BM_GameAddAppend(benchmark::State& state) {
  static ResultsFile file(true);
  LRNSesss results;
  results.SetPath(file.Path());
  static int next = 0;
  for (auto _ : state) {
    bool isBest = false;
    if (!results
             .GameAdd("Новичок" + std::to_string(next++), Game(0), Currency::FromWhole(2000), 4,
                      isBest)
             .Ok()) {
      state.SkipWithError("GameAdd failed");
      break;
    }
  }
}
BENCHMARK(BM_GameAddAppend)->Unit(benchmark::kMillisecond);

// The plain I/O of a first win, written ahead: read everything, then a record as long as the
// middle one behind the list, and the list's element count, through a journal. Beside
// BM_GameAddAppend. The file grows as GameAddAppend's does.
void BM_RawJournaledAppend(benchmark::State& state) {
  static ResultsFile file(true);
  const auto [recordAt, length] = MiddleRecord();
  for (auto _ : state) {
    const int fd = open(file.Path().c_str(), O_RDWR);
    size_t size = 0;
    auto data = PlainRead(fd, size);
    const char* const record = data.get() + recordAt;
    PlainJournaledWrite(file.Path(), fd, {{record, length, size}, {data.get() + 68, 4, 68}});
    close(fd);
  }
}
BENCHMARK(BM_RawJournaledAppend)->Unit(benchmark::kMillisecond);

// BM_RawReadWriteRecord written ahead through a journal.
void BM_RawJournaledWriteRecord(benchmark::State& state) {
  const auto [offset, length] = MiddleRecord();
  PlainChange(state, offset, length, true);
}
BENCHMARK(BM_RawJournaledWriteRecord)->Unit(benchmark::kMillisecond);

// BM_RawReadWriteList written ahead through a journal.
void BM_RawJournaledWriteList(benchmark::State& state) {
  PlainChange(state, 64, 0, true);
}
BENCHMARK(BM_RawJournaledWriteList)->Unit(benchmark::kMillisecond);

constexpr int kPupils = 10000;

// A pupil's name of a class list: a surname and a first name from short lists, and a number
// where the two repeat, so that the names spread over the whole alphabet as a school's do.
std::string Pupil(int index) {
  static constexpr const char* kSurnames[] = {
      "Иванов",       "Смирнова",   "Кузнецов", "Попова",    "Васильев", "Петрова",   "Соколов",
      "Михайлова",    "Новиков",    "Фёдорова", "Морозов",   "Волкова",  "Алексеев",  "Лебедева",
      "Семёнов",      "Егорова",    "Павлов",   "Козлова",   "Степанов", "Николаева", "Орлов",
      "Андреева",     "Макаров",    "Никитина", "Захаров",   "Зайцева",  "Соловьёв",  "Борисова",
      "Яковлев",      "Григорьева", "Романов",  "Воробьёва", "Сергеев",  "Кузьмина",  "Фролов",
      "Александрова", "Дмитриев",   "Королёва", "Гусев",     "Киселёва"};
  static constexpr const char* kNames[] = {"Аня",  "Боря", "Вера", "Глеб", "Даша", "Егор", "Жанна",
                                           "Зоя",  "Илья", "Катя", "Лёва", "Маша", "Ника", "Олег",
                                           "Петя", "Рита", "Саша", "Тёма", "Уля",  "Фома", "Юля",
                                           "Яна",  "Эля",  "Коля", "Дима"};
  constexpr int kSurnameCount = static_cast<int>(std::size(kSurnames));
  constexpr int kNameCount = static_cast<int>(std::size(kNames));
  const int round = index / (kSurnameCount * kNameCount);
  std::string name = std::string(kSurnames[index % kSurnameCount]) + " " +
                     kNames[(index / kSurnameCount) % kNameCount];
  if (round > 0) name += " " + std::to_string(round + 1);
  return name;
}

// A players file of `kPupils` pupils in the order the registry keeps (each inserted before the
// first entry it sorts before), built byte by byte.
class PlayersFile {
 public:
  PlayersFile() : path_((dir_ / "vusers.ctr").string()) {
    std::vector<std::string> names;
    names.reserve(kPupils);
    for (int i = 0; i < kPupils; ++i) names.push_back(Pupil(i));
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return SortsBefore(a, b); });
    std::string list = ArrayHeader(0x2008, kPupils + 1) + U16(5) + std::string(kZunta);
    for (const std::string& name : names) {
      const std::string bytes = ToCodePage(name);
      list += U16(static_cast<uint16_t>(bytes.size())) + bytes;
    }
    listSize_ = list.size();
    WriteFileBytes(path_, Header() + list);
  }

  const std::string& Path() const { return path_; }
  size_t ListSize() const { return listSize_; }

 private:
  TempDir dir_;
  std::string path_;
  size_t listSize_ = 0;
};

// UserAdd of a new pupil into a class of 10,000: the name is compared with every entry and goes
// into its place, the whole list behind the header written again. Each run adds another pupil,
// so the class grows by a few dozen in all. Beside BM_RawJournaledUserAdd.
void BM_UserAdd(benchmark::State& state) {
  static PlayersFile file;
  LRNUsers users;
  users.SetPath(file.Path());
  static int next = 0;
  for (auto _ : state) {
    // A new name between the class's own: the place lies inside the list, not at its end.
    const int index = next++;
    const std::string nick = Pupil(index * 7919 % kPupils) + " новый " + std::to_string(index);
    const auto added = users.UserAdd(nick);
    if (!added.Ok() || !added.Value()) {
      state.SkipWithError("UserAdd failed");
      break;
    }
  }
}
BENCHMARK(BM_UserAdd)->Unit(benchmark::kMillisecond);

// The plain I/O of UserAdd: read the whole players file, then write its list with one more name
// back behind the header, written ahead through a journal.
void BM_RawJournaledUserAdd(benchmark::State& state) {
  static PlayersFile file;
  const std::string name = ToCodePage(Pupil(kPupils / 2) + " новый 1");
  for (auto _ : state) {
    const int fd = open(file.Path().c_str(), O_RDWR);
    size_t size = 0;
    auto data = PlainRead(fd, size);
    std::string list(data.get() + store_layout::kListOffset, file.ListSize());
    list += U16(static_cast<uint16_t>(name.size())) + name;
    PlainJournaledWrite(file.Path(), fd, {{list.data(), list.size(), store_layout::kListOffset}});
    close(fd);
  }
}
BENCHMARK(BM_RawJournaledUserAdd)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
