#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/players/player_registry.h"
#include "core/players/result_store.h"
#include "fault_file_system.h"
#include "journal_bytes.h"
#include "system_support.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using namespace zunta::testing;
namespace fs = std::filesystem;

constexpr std::string_view kLada = "\xCB\xE0\xE4\xE0";  // Лада
constexpr std::string_view kGame = "{G}";

enum class Layout { kPlayers, kResults };

// What lies on disk: the store file and its journal, each nullopt when absent.
struct Disk {
  std::optional<std::string> file;
  std::optional<std::string> journal;
  bool operator==(const Disk&) const = default;
};

// What a member did: the error it raised, or what it answered, as text.
struct Outcome {
  std::optional<StoreError> error;
  std::string value;
};

using Run = std::function<Outcome(std::unique_ptr<FileSystem>, const std::string& path)>;

struct Operation {
  const char* name;
  Layout layout;
  Run run;
  bool changes;  // writes when it succeeds
  // Members that swallow failures answer this instead; nullopt for members that raise.
  std::optional<std::string> failedValue;
};

std::string Join(const std::vector<std::string>& texts) {
  std::string out;
  for (const auto& text : texts) out += text + ",";
  return out;
}

std::string Figures(Currency best, Currency average, int32_t grade, int32_t wins) {
  return std::to_string(best.Raw()) + "/" + std::to_string(average.Raw()) + "/" +
         std::to_string(grade) + "/" + std::to_string(wins);
}

template <typename T>
Outcome From(const StoreResult<T>& result, std::string value) {
  if (!result.Ok()) return {result.Error(), {}};
  return {std::nullopt, std::move(value)};
}

std::vector<Operation> Operations() {
  using FsPtr = std::unique_ptr<FileSystem>;
  const auto users = [](const char* name, bool changes, auto member,
                        std::optional<std::string> failedValue = std::nullopt) {
    return Operation{name, Layout::kPlayers,
                     [member](FsPtr fileSystem, const std::string& path) {
                       LRNUsers store(std::move(fileSystem), 0);
                       store.SetPath(path);
                       return member(store);
                     },
                     changes, failedValue};
  };
  const auto results = [](const char* name, bool changes, auto member) {
    return Operation{name, Layout::kResults,
                     [member](FsPtr fileSystem, const std::string& path) {
                       LRNSesss store(std::move(fileSystem), 0);
                       store.SetPath(path);
                       return member(store);
                     },
                     changes, std::nullopt};
  };
  const auto gameAdd = [](std::string nick, std::string game, int64_t time) {
    return [=](LRNSesss& store) {
      bool isBest = false;
      const auto added = store.GameAdd(nick, game, Currency::FromWhole(time), 4, isBest);
      return From(added, added.Ok() ? std::to_string(added.Value()) + std::to_string(isBest) : "");
    };
  };
  return {
      users("Init", true, [](LRNUsers& s) { return From(s.Init(), "true"); }),
      users("UsersGet", false,
            [](LRNUsers& s) {
              const auto list = s.UsersGet();
              return From(list, list.Ok() ? Join(list.Value()) : "");
            }),
      users(
          "Count", false,
          [](LRNUsers& s) {
            return Outcome{std::nullopt, std::to_string(s.Count())};
          },
          "0"),
      users(
          "Current", false,
          [](LRNUsers& s) {
            return Outcome{std::nullopt, s.Current()};
          },
          ""),
      users(
          "SetCurrent", true,
          [](LRNUsers& s) {
            s.SetCurrent("Лада");
            return Outcome{};
          },
          ""),
      users("UserAdd new", true,
            [](LRNUsers& s) {
              const auto added = s.UserAdd("Юра");
              return From(added, added.Ok() ? std::to_string(added.Value()) : "");
            }),
      users("UserAdd present", true,
            [](LRNUsers& s) {
              const auto added = s.UserAdd("кира");
              return From(added, added.Ok() ? std::to_string(added.Value()) : "");
            }),
      users("UserRemove", true,
            [](LRNUsers& s) {
              const auto removed = s.UserRemove("Мила");
              return From(removed, removed.Ok() ? std::to_string(removed.Value()) : "");
            }),
      results("Init", true, [](LRNSesss& s) { return From(s.Init(), "true"); }),
      results("GetStat", false,
              [](LRNSesss& s) {
                Currency best, average;
                int32_t grade = 0, wins = 0;
                const auto stat = s.GetStat("Кира", "{G}", best, average, grade, wins);
                return From(stat, Figures(best, average, grade, wins));
              }),
      results("BestAbs", false,
              [](LRNSesss& s) {
                Currency best;
                std::string nick;
                const auto record = s.BestAbs("{G}", best, nick);
                return From(record, std::to_string(best.Raw()) + nick);
              }),
      results("RecordsGet", false,
              [](LRNSesss& s) {
                const auto records = s.RecordsGet();
                std::string value;
                if (records.Ok()) {
                  for (const auto& r : records.Value()) {
                    value += r.Nick + "/" + r.Game + "/" +
                             Figures(r.Best, r.Average, r.Result, r.Wins) + ",";
                  }
                }
                return From(records, value);
              }),
      results("GameAdd growing", true, gameAdd("Кира", "{G}", 450)),
      results("GameAdd in place", true, gameAdd("Мила", "{G}", 300)),
      results("GameAdd first win", true, gameAdd("Юра", "{H}", 600)),
      results("GameRemove", true,
              [](LRNSesss& s) {
                const auto removed = s.GameRemove("Кира");
                return From(removed, removed.Ok() ? std::to_string(removed.Value()) : "");
              }),
  };
}

// The states a test starts from.
enum class Start { kClean, kCrashed, kMissing };

std::string TornWrite(std::string file, size_t offset, std::string_view bytes) {
  const std::string_view half = bytes.substr(0, bytes.size() / 2);
  if (file.size() < offset + half.size()) file.resize(offset + half.size(), '\0');
  file.replace(offset, half.size(), half);
  return file;
}

Disk StartingDisk(Layout layout, Start start) {
  if (start == Start::kMissing) return {};
  if (layout == Layout::kPlayers) {
    const std::string clean = Header(TextValue(kKira)) + TextArray({kZunta, kKira, kMila});
    if (start == Start::kClean) return {clean, std::nullopt};
    const std::string list = TextArray({kZunta, kKira, kLada, kMila});
    return {TornWrite(clean, 64, list), JournalBytes(clean, {{64, list}})};
  }
  const std::string mila = UpdatedRecord(kMila, kGame, 400, 425.0, 2, 3);
  const std::string clean =
      Header() + ValueArray({EmptyValue(), NewRecord(kKira, kGame, 500, 3), mila});
  if (start == Start::kClean) return {clean, std::nullopt};
  const std::string tail = UpdatedRecord(kKira, kGame, 450, 475.0, 4, 2) + mila;
  const size_t kiraAt = 64 + 12 + 2;
  return {TornWrite(clean, kiraAt, tail), JournalBytes(clean, {{kiraAt, tail}})};
}

// The error numbers that a failing call may give, 0 where the member goes on without one:
// opening the store file is 8; looking at or reading anything is 11; making the journal, writing,
// flushing and removing are 12. A new file that cannot be linked into place is made in place. A
// close reports 11 after reading and 12 after writing.
std::vector<int> ExpectedNumbers(const FileCall& call) {
  switch (call.kind) {
    case CallKind::kOpen:
      if (call.role == FileRole::kJournal) return {call.name == "CreateNew" ? 12 : 11};
      if (call.role == FileRole::kSetAside) return {12};
      return {8};
    case CallKind::kRead:
      return {11};
    case CallKind::kWrite:
    case CallKind::kFlush:
      return {12};
    case CallKind::kName:
      // A new file that cannot be linked into place is made in place; a removal that fails is 12.
      return {call.name == "Publish" ? 0 : 12};
    case CallKind::kClose:
      // A journal that was only read is closed without a word; the store's close after it
      // then gives 11 when it fails too.
      if (call.role == FileRole::kJournal) return {0, 11, 12};
      if (call.role == FileRole::kStore) return {11, 12};
      return {12};
  }
  return {};
}

const char* KindName(CallKind kind) {
  switch (kind) {
    case CallKind::kOpen:
      return "open";
    case CallKind::kRead:
      return "read";
    case CallKind::kWrite:
      return "write";
    case CallKind::kFlush:
      return "flush";
    case CallKind::kClose:
      return "close";
    case CallKind::kName:
      return "name";
  }
  return "?";
}

struct Scenario {
  Operation operation;
  Start start;
};

std::string ScenarioText(const Scenario& scenario) {
  std::string name =
      std::string(scenario.operation.layout == Layout::kPlayers ? "Players" : "Results") +
      scenario.operation.name;
  name += scenario.start == Start::kClean     ? "OnAFile"
          : scenario.start == Start::kCrashed ? "AfterACrash"
                                              : "WithoutAFile";
  std::string out;
  for (const char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c))) out.push_back(c);
  }
  return out;
}

void PrintTo(const Scenario& scenario, std::ostream* out) {
  *out << ScenarioText(scenario);
}

class FaultInjectionTest : public ::testing::TestWithParam<Scenario> {
 protected:
  Disk Take() const {
    Disk disk;
    if (fs::exists(file)) disk.file = ReadFileBytes(file);
    if (fs::exists(journal)) disk.journal = ReadFileBytes(journal);
    return disk;
  }

  void Put(const Disk& disk) const {
    for (const auto& entry : fs::directory_iterator(dir.Path())) fs::remove_all(entry.path());
    if (disk.file) WriteFileBytes(file, *disk.file);
    if (disk.journal) WriteFileBytes(journal, *disk.journal);
  }

  // The content as a store without faults reads it.
  std::string Content() const {
    if (!fs::exists(file)) return "missing";
    if (GetParam().operation.layout == Layout::kPlayers) {
      LRNUsers users;
      users.SetPath(file.string());
      const auto list = users.UsersGet();
      if (!list.Ok()) return "unreadable " + std::to_string(list.Error().number);
      return Join(list.Value()) + "|" + users.Current();
    }
    LRNSesss results;
    results.SetPath(file.string());
    const auto records = results.RecordsGet();
    if (!records.Ok()) return "unreadable " + std::to_string(records.Error().number);
    std::string value;
    for (const auto& r : records.Value()) {
      value += r.Nick + "/" + r.Game + "/" + Figures(r.Best, r.Average, r.Result, r.Wins) + ",";
    }
    return value;
  }

  // Names in the folder other than the file and its journal: temporary files left behind.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
      if (entry.path() != file && entry.path() != journal) names.push_back(entry.path().string());
    }
    return names;
  }

  TempDir dir;
  fs::path file =
      dir / (GetParam().operation.layout == Layout::kPlayers ? "vusers.ctr" : "vgames.ctr");
  fs::path journal = fs::path(file.string() + "-journal");
};

// For every n up to the number of calls of each kind that a member makes, the n-th open, read,
// write, flush, link, removal or close fails (alone, or with every later one of its kind) with an
// error a device, a full disk, a quota, a read-only or network file system, a lost lock or a
// signal gives: the member raises the StoreError that the failing call calls for (members that
// swallow failures answer their fallback), the file reads as before or as wholly changed (on disk
// too, when one call failed alone), and the same member without faults then works and finishes the
// change.
TEST_P(FaultInjectionTest, EveryFailingCallLeavesTheFileWhole) {
  const Operation& operation = GetParam().operation;
  const Disk initial = StartingDisk(operation.layout, GetParam().start);
  const auto plan = std::make_shared<FaultPlan>();

  // Without faults: the calls made, the answer, and the states the file may be left in.
  Put(initial);
  const std::string before = Content();
  const Outcome reference = operation.run(std::make_unique<FaultyFileSystem>(plan), file.string());
  ASSERT_FALSE(reference.error) << reference.error->number << " " << reference.error->source;
  const std::vector<FileCall> calls = plan->Calls();
  const Disk changed = Take();
  const std::string after = Content();
  Put(initial);
  const bool players = operation.layout == Layout::kPlayers;
  // Finishing a journal without a change of its own gives the mended file.
  if (initial.file && players) {
    LRNUsers users;
    users.SetPath(file.string());
    ASSERT_TRUE(users.UserRemove("Никто").Ok());
  } else if (initial.file) {
    LRNSesss results;
    results.SetPath(file.string());
    ASSERT_TRUE(results.GameRemove("Никто").Ok());
  }
  const Disk mended = Take();

  int runs = 0;
  for (const CallKind kind : {CallKind::kOpen, CallKind::kRead, CallKind::kWrite, CallKind::kFlush,
                              CallKind::kName, CallKind::kClose}) {
    int count = 0;
    for (const FileCall& call : calls) count += call.kind == kind ? 1 : 0;
    for (int n = 1; n <= count; ++n) {
      for (const int error : {EIO, ENOSPC, EACCES, EROFS, EDQUOT, ESTALE, ENOLCK, EINTR}) {
        for (const bool sticky : {false, true}) {
          const std::string where = std::string(KindName(kind)) + " " + std::to_string(n) +
                                    " errno " + std::to_string(error) +
                                    (sticky ? " and later" : " alone");
          Put(initial);
          plan->ClearCalls();
          plan->Arm(kind, n, error, sticky);
          const Outcome outcome =
              operation.run(std::make_unique<FaultyFileSystem>(plan), file.string());
          plan->Disarm();
          ++runs;
          const FileCall* failed = plan->FirstFailed();
          ASSERT_NE(failed, nullptr) << where;
          if (operation.failedValue) {
            EXPECT_FALSE(outcome.error) << where;
            if (outcome.value != reference.value) {
              EXPECT_EQ(outcome.value, *operation.failedValue) << where;
            }
          } else {
            const std::vector<int> expected = ExpectedNumbers(*failed);
            const int number = outcome.error ? outcome.error->number : 0;
            EXPECT_NE(std::find(expected.begin(), expected.end(), number), expected.end())
                << where << " " << failed->name << ": " << number;
            if (outcome.error) {
              EXPECT_EQ(outcome.error->source, FailureSource(error)) << where;
            }
          }

          const std::string content = Content();
          EXPECT_TRUE(content == before || content == after)
              << where << " (" << failed->name << "): " << content;
          if (!sticky) {
            const Disk disk = Take();
            // Mending a crash's journal may stop after its bytes are in the file but before it
            // is removed: that file is mended, and finishing the journal again changes nothing.
            // A change whose journal could not be removed is made, and its journal stays beside
            // it, to be finished again (which changes nothing) by the next change.
            const Disk mendedWithJournal{mended.file, initial.journal};
            const bool changedWithJournal = disk.file == changed.file && disk.journal;
            EXPECT_TRUE(disk == initial || disk == mended || disk == mendedWithJournal ||
                        disk == changed || changedWithJournal)
                << where << " (" << failed->name << ")";
          }
          EXPECT_TRUE(Leftovers().empty()) << where;

          const Outcome next =
              operation.run(std::make_unique<FaultyFileSystem>(plan), file.string());
          EXPECT_FALSE(next.error) << where;
          if (content == before) {
            EXPECT_EQ(Content(), after) << where;
          }
          if (operation.changes) {
            EXPECT_FALSE(fs::exists(journal)) << where;
          }
        }
      }
    }
  }
  EXPECT_GT(runs, 0);
  std::cout << ScenarioText(GetParam()) << ": " << calls.size() << " calls, " << runs
            << " runs with a failing call\n";
}

std::vector<Scenario> Scenarios() {
  std::vector<Scenario> scenarios;
  for (const Operation& operation : Operations()) {
    scenarios.push_back({operation, Start::kClean});
    const std::string_view name = operation.name;
    if (name == "Init") scenarios.push_back({operation, Start::kMissing});
    if (name == "UsersGet" || name == "SetCurrent" || name.starts_with("UserAdd") ||
        name == "GetStat" || name == "GameAdd first win" || name == "GameRemove") {
      scenarios.push_back({operation, Start::kCrashed});
    }
  }
  return scenarios;
}

std::string ScenarioName(const ::testing::TestParamInfo<Scenario>& info) {
  return ScenarioText(info.param);
}

INSTANTIATE_TEST_SUITE_P(Stores, FaultInjectionTest, ::testing::ValuesIn(Scenarios()),
                         ScenarioName);

}  // namespace
}  // namespace zunta
