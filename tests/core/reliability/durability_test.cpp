#if !defined(_WIN32)
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/players/player_registry.h"
#include "core/players/result_store.h"
#include "fault_file_system.h"
#include "journal_bytes.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using namespace zunta::testing;
namespace fs = std::filesystem;

constexpr std::string_view kGame = "{G}";

std::string RoleName(FileRole role) {
  switch (role) {
    case FileRole::kStore:
      return "store";
    case FileRole::kJournal:
      return "journal";
    case FileRole::kTemporary:
      return "temporary";
    case FileRole::kSetAside:
      return "set aside";
  }
  return "?";
}

// The calls that decide what a crash or a power cut leaves, in order ("WriteAt store"), with the
// reads and opens left out and a run of writes to one file taken as one.
std::vector<std::string> DurableSteps(const std::vector<FileCall>& calls) {
  std::vector<std::string> steps;
  for (const FileCall& call : calls) {
    if (call.name == "Open" || call.name == "Size" || call.name == "ReadAt") continue;
    std::string step = call.name;
    if (call.name != "SyncFolder") step += " " + RoleName(call.role);
    if (steps.empty() || steps.back() != step || call.name != "WriteAt") steps.push_back(step);
  }
  return steps;
}

std::string Joined(const std::vector<std::string>& steps) {
  std::string out;
  for (const std::string& step : steps) out += step + "; ";
  return out;
}

// A change written ahead, as it must reach the device.
const std::vector<std::string> kChange = {
    "CreateNew journal", "WriteAt journal", "Flush journal",  "Close journal", "SyncFolder",
    "WriteAt store",     "Flush store",     "Remove journal", "SyncFolder",    "Close store",
};

std::vector<std::string> Then(std::vector<std::string> first,
                              const std::vector<std::string>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

class DurabilityTest : public ::testing::Test {
 protected:
  // A store member run on a recording file system; the steps it took.
  template <typename Store>
  std::vector<std::string> StepsOf(const fs::path& file,
                                   const std::function<void(Store&)>& member) {
    plan->ClearCalls();
    Store store(std::make_unique<FaultyFileSystem>(plan), 0);
    store.SetPath(file.string());
    member(store);
    return DurableSteps(plan->Calls());
  }

  TempDir dir;
  fs::path players = dir / "vusers.ctr";
  fs::path results = dir / "vgames.ctr";
  std::shared_ptr<FaultPlan> plan = std::make_shared<FaultPlan>();
};

// Every change puts its journal and the journal's name on the device before it touches the file,
// and the file's bytes on the device before the journal goes, and releases the file last; a new
// file is made whole under another name and then linked into place. A step left out or taken in
// another order leaves a crash a state the journal cannot mend.
TEST_F(DurabilityTest, ChangesReachTheDeviceInTheOrderThatKeepsThemWhole) {
  const auto users = [&](std::function<void(LRNUsers&)> member) {
    return StepsOf<LRNUsers>(players, std::move(member));
  };
  const auto stats = [&](std::function<void(LRNSesss&)> member) {
    return StepsOf<LRNSesss>(results, std::move(member));
  };
  const std::vector<std::string> created = {"CreateNew temporary", "WriteAt temporary",
                                            "Flush temporary",     "Close temporary",
                                            "Publish store",       "Close store"};
  EXPECT_EQ(Joined(users([](LRNUsers& s) { ASSERT_TRUE(s.Init().Ok()); })), Joined(created));
  EXPECT_EQ(Joined(stats([](LRNSesss& s) { ASSERT_TRUE(s.Init().Ok()); })), Joined(created));

  struct Case {
    const char* name;
    std::vector<std::string> steps;
  };
  bool isBest = false;
  const Case cases[] = {
      {"UserAdd", users([](LRNUsers& s) { ASSERT_TRUE(s.UserAdd("Кира").Ok()); })},
      {"SetCurrent", users([](LRNUsers& s) { s.SetCurrent("Кира"); })},
      {"UserRemove", users([](LRNUsers& s) { ASSERT_TRUE(s.UserRemove("Кира").Value()); })},
      {"GameAdd, first win", stats([&](LRNSesss& s) {
         ASSERT_TRUE(s.GameAdd("Кира", "{G}", Currency::FromWhole(500), 3, isBest).Ok());
       })},
      {"GameAdd, growing", stats([&](LRNSesss& s) {
         ASSERT_TRUE(s.GameAdd("Кира", "{G}", Currency::FromWhole(400), 3, isBest).Ok());
       })},
      {"GameAdd, in place", stats([&](LRNSesss& s) {
         ASSERT_TRUE(s.GameAdd("Кира", "{G}", Currency::FromWhole(300), 3, isBest).Ok());
       })},
      {"GameRemove", stats([](LRNSesss& s) { ASSERT_TRUE(s.GameRemove("Кира").Value()); })},
  };
  for (const Case& c : cases) EXPECT_EQ(Joined(c.steps), Joined(kChange)) << c.name;
}

// A change that finds a crash's journal first writes its bytes into the file and puts them on the
// device, then removes the journal and puts the folder on the device, before its own change.
TEST_F(DurabilityTest, MendingACrashReachesTheDeviceBeforeTheNextChange) {
  const std::string old = Header() + TextArray({kZunta, kKira});
  const std::string list = TextArray({kZunta, kKira, kMila});
  WriteFileBytes(players, old);
  WriteFileBytes(players.string() + "-journal", JournalBytes(old, {{64, list}}));
  const auto steps =
      StepsOf<LRNUsers>(players, [](LRNUsers& s) { ASSERT_TRUE(s.UserAdd("Лада").Ok()); });
  const std::vector<std::string> mend = {"Close journal", "WriteAt store", "Flush store",
                                         "Remove journal", "SyncFolder"};
  EXPECT_EQ(Joined(steps), Joined(Then(mend, kChange)));
}

// A journal that does not belong to the file is copied whole to its new name and put on the
// device before its old name goes, and the folder is put on the device after; the file is not
// written.
TEST_F(DurabilityTest, SettingAStaleJournalAsideKeepsItUntilItsCopyIsOnTheDevice) {
  const std::string old = Header() + TextArray({kZunta, kKira});
  WriteFileBytes(players, old);
  WriteFileBytes(players.string() + "-journal",
                 JournalBytes(Header() + TextArray({kZunta, kMila}),
                              {{64, TextArray({kZunta, kMila, kKira})}}));
  const auto steps = StepsOf<LRNUsers>(
      players, [](LRNUsers& s) { ASSERT_EQ(s.UserAdd("Лада").Error().number, 12); });
  EXPECT_EQ(Joined(steps),
            Joined({"Close journal", "CreateNew set aside", "WriteAt set aside", "Flush set aside",
                    "Close set aside", "Remove journal", "SyncFolder"}));
  EXPECT_EQ(ReadFileBytes(players), old);
}

// Where a file system cannot give a file a second name, the new store file is made in place; when
// even that cannot be written, no half-made file is left to read as a foreign one for good. When
// another instance links its file first, that file is kept and read.
TEST_F(DurabilityTest, ANewFileThatCannotBeLinkedIsMadeInPlaceOrNotAtAll) {
  struct Case {
    const char* name;
    CallKind kind;  // a second fault, on the making in place (the temporary file's come first)
    int error;
  };
  const Case cases[] = {
      {"no links", CallKind::kName, 0},
      {"no links, and the write in place fails", CallKind::kWrite, ENOSPC},
      {"no links, and the flush in place fails", CallKind::kFlush, EIO},
  };
  const std::string expected = Header() + TextArray({kZunta});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : fs::directory_iterator(dir.Path())) fs::remove(entry.path());
    plan->Arm(CallKind::kName, 1, EPERM, false);
    if (c.error != 0) plan->ArmAlso(c.kind, 2, c.error);
    LRNUsers users(std::make_unique<FaultyFileSystem>(plan), 0);
    users.SetPath(players.string());
    const auto made = users.Init();
    plan->Disarm();
    const bool whole = c.error == 0;
    ASSERT_EQ(made.Ok(), whole);
    if (!whole) {
      EXPECT_EQ(made.Error().number, 12);
      EXPECT_EQ(made.Error().source, FailureSource(c.error));
    }
    EXPECT_EQ(fs::exists(players), whole);
    if (whole) {
      EXPECT_EQ(ReadFileBytes(players), expected);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), whole ? 1 : 0);
    // The next Init makes, or reads, a sound file.
    LRNUsers plain;
    plain.SetPath(players.string());
    ASSERT_TRUE(plain.Init().Ok());
    EXPECT_EQ(ReadFileBytes(players), expected);
  }

  // Another instance makes the file between this one's look and its link.
  fs::remove(players);
  const std::string theirs = Header() + TextArray({kZunta, kKira});
  plan->SetHook([&](const FileCall& call, const std::string&) {
    if (call.name == "Publish") WriteFileBytes(players, theirs);
  });
  LRNUsers users(std::make_unique<FaultyFileSystem>(plan), 0);
  users.SetPath(players.string());
  ASSERT_TRUE(users.Init().Ok());
  plan->SetHook(nullptr);
  EXPECT_EQ(ReadFileBytes(players), theirs);
  EXPECT_EQ(users.Count(), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 1);
}

// A read that ends before the file's size (something cut the file, or a network file system lost
// part of it) is an error, not a shorter file: every member answers 11 with EIO, or its fallback,
// and nothing is written or removed, not even the crash's journal that lies beside the file.
TEST_F(DurabilityTest, ShortReadsAreErrorsThatTouchNothing) {
  const std::string oldPlayers = Header(TextValue(kKira)) + TextArray({kZunta, kKira});
  const std::string playersJournal =
      JournalBytes(oldPlayers, {{64, TextArray({kZunta, kKira, kMila})}});
  const std::string oldResults =
      Header() + ValueArray({EmptyValue(), NewRecord(kKira, kGame, 500, 3)});
  const std::string resultsJournal = JournalBytes(oldResults, {{68, I32(1)}});
  struct Case {
    const char* name;
    bool players;
    std::function<std::optional<StoreError>(std::unique_ptr<FileSystem>, const fs::path&)> run;
  };
  const auto users = [](const char* name, auto member) {
    return Case{name, true, [member](std::unique_ptr<FileSystem> files, const fs::path& path) {
                  LRNUsers store(std::move(files), 0);
                  store.SetPath(path.string());
                  return member(store);
                }};
  };
  const auto stats = [](const char* name, auto member) {
    return Case{name, false, [member](std::unique_ptr<FileSystem> files, const fs::path& path) {
                  LRNSesss store(std::move(files), 0);
                  store.SetPath(path.string());
                  return member(store);
                }};
  };
  const auto error = [](const auto& result) {
    return result.Ok() ? std::nullopt : std::optional<StoreError>(result.Error());
  };
  const Case cases[] = {
      users("Init", [&](LRNUsers& s) { return error(s.Init()); }),
      users("UsersGet", [&](LRNUsers& s) { return error(s.UsersGet()); }),
      users("UserAdd", [&](LRNUsers& s) { return error(s.UserAdd("Лада")); }),
      users("UserRemove", [&](LRNUsers& s) { return error(s.UserRemove("Кира")); }),
      // These swallow failures: their fallbacks, and the file left alone, are what they show.
      users("Count, Current and SetCurrent",
            [&](LRNUsers& s) {
              EXPECT_EQ(s.Count(), 0);
              EXPECT_EQ(s.Current(), "");
              s.SetCurrent("Лада");
              return std::optional<StoreError>();
            }),
      stats("GetStat",
            [&](LRNSesss& s) {
              Currency best, average;
              int32_t grade = 0, wins = 0;
              return error(s.GetStat("Кира", "{G}", best, average, grade, wins));
            }),
      stats("BestAbs",
            [&](LRNSesss& s) {
              Currency best;
              std::string nick;
              return error(s.BestAbs("{G}", best, nick));
            }),
      stats("GameAdd",
            [&](LRNSesss& s) {
              bool isBest = false;
              return error(s.GameAdd("Кира", "{G}", Currency::FromWhole(400), 3, isBest));
            }),
      stats("GameRemove", [&](LRNSesss& s) { return error(s.GameRemove("Кира")); }),
  };
  for (const bool withJournal : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (withJournal ? ", a journal beside" : ""));
      const fs::path file = c.players ? players : results;
      const fs::path journal = file.string() + "-journal";
      const std::string content = c.players ? oldPlayers : oldResults;
      for (const auto& entry : fs::directory_iterator(dir.Path())) fs::remove(entry.path());
      WriteFileBytes(file, content);
      if (withJournal) WriteFileBytes(journal, c.players ? playersJournal : resultsJournal);
      plan->ShortenReads(true);
      const std::optional<StoreError> failure =
          c.run(std::make_unique<FaultyFileSystem>(plan), file);
      plan->ShortenReads(false);
      if (std::string_view(c.name).starts_with("Count")) {
        EXPECT_FALSE(failure);
      } else {
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->number, 11);
        EXPECT_EQ(failure->source, FailureSource(EIO));
      }
      EXPECT_EQ(ReadFileBytes(file), content);
      EXPECT_EQ(fs::exists(journal), withJournal);
    }
  }
}

// A write that the file size limit cuts short (the system writes what fits, then refuses with
// EFBIG) is a real short write: the change is taken back and fails with 12, and the file reads
// and is as before.
TEST_F(DurabilityTest, AWriteCutShortByTheFileSizeLimitIsTakenBack) {
#if defined(_WIN32)
  GTEST_SKIP() << "a child process under a file size limit (fork, setrlimit): Windows has "
                  "neither";
#else
  const std::string old = Header() + ValueArray({EmptyValue(), NewRecord(kKira, kGame, 500, 3)});
  WriteFileBytes(results, old);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The journal (some hundred bytes) fits below the limit; the record appended does not.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{old.size() + 10, old.size() + 10};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(90);
    LRNSesss store;
    store.SetPath(results.string());
    bool isBest = false;
    const auto added = store.GameAdd("Мила", "{G}", Currency::FromWhole(400), 3, isBest);
    if (added.Ok()) _exit(91);
    if (added.Error().number != 12) _exit(92);
    if (added.Error().source != FailureSource(EFBIG)) _exit(93);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadFileBytes(results), old);
  EXPECT_FALSE(fs::exists(results.string() + "-journal"));
  LRNSesss store;
  store.SetPath(results.string());
  const auto records = store.RecordsGet();
  ASSERT_TRUE(records.Ok());
  EXPECT_EQ(records.Value().size(), 1u);
#endif
}

}  // namespace
}  // namespace zunta
