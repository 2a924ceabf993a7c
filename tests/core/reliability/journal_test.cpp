#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/players/player_registry.h"
#include "core/players/result_store.h"
#include "core/store/store_journal.h"
#include "fault_file_system.h"
#include "journal_bytes.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using namespace zunta::testing;
namespace fs = std::filesystem;

constexpr std::string_view kLada = "\xCB\xE0\xE4\xE0";  // Лада
constexpr std::string_view kGame = "{G}";

const std::vector<std::string> kOldNames = {"Зунта", "Кира", "Мила"};
const std::vector<std::string> kNewNames = {"Зунта", "Кира", "Лада", "Мила"};

std::string OldPlayers() {
  return Header() + TextArray({kZunta, kKira, kMila});
}
std::string NewPlayersList() {
  return TextArray({kZunta, kKira, kLada, kMila});
}

// `file` as a write of `bytes` at `offset` leaves it when it stops halfway: inside a block, as only
// a failing device leaves it, and with the list these fixtures hold it does not read.
std::string TornWrite(std::string file, size_t offset, std::string_view bytes) {
  const std::string_view half = bytes.substr(0, bytes.size() / 2);
  if (file.size() < offset + half.size()) file.resize(offset + half.size(), '\0');
  file.replace(offset, half.size(), half);
  return file;
}

class JournalTest : public ::testing::Test {
 protected:
  std::vector<std::string> Names() {
    LRNUsers users;
    users.SetPath(players.string());
    const auto list = users.UsersGet();
    EXPECT_TRUE(list.Ok()) << (list.Ok() ? "" : list.Error().source);
    return list.Ok() ? list.Value() : std::vector<std::string>{};
  }

  TempDir dir;
  fs::path players = dir / "vusers.ctr";
  fs::path playersJournal = dir / "vusers.ctr-journal";
  fs::path results = dir / "vgames.ctr";
  fs::path resultsJournal = dir / "vgames.ctr-journal";
};

// The journal's checksum is the common CRC-32 at every length and alignment, so a journal written
// by one machine is accepted by another and a changed byte is always seen.
TEST(JournalChecksum, IsTheCommonCrc32) {
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(Crc32(""), 0u);
  std::string bytes;
  uint32_t state = 12345;
  for (size_t i = 0; i < 3000; ++i) {
    state = state * 1103515245u + 12345u;
    bytes.push_back(static_cast<char>(state >> 24));
  }
  for (size_t length = 0; length < 40; ++length) {
    for (size_t start = 0; start < 9; ++start) {
      const std::string_view part = std::string_view(bytes).substr(start, length);
      EXPECT_EQ(Crc32(part), BitwiseCrc32(part)) << start << "+" << length;
    }
  }
  EXPECT_EQ(Crc32(bytes), BitwiseCrc32(bytes));
}

// A change seals exactly this journal before it touches the file: when the write into the file
// fails for good, the journal stays, readers see the change, and the next change finishes it.
TEST_F(JournalTest, ChangeSealsThisJournalBeforeTouchingTheFile) {
  WriteFileBytes(players, OldPlayers());
  const auto plan = std::make_shared<FaultPlan>();
  // Write 1 is the journal's; from write 2 on, the file's and the taking back fail.
  plan->Arm(CallKind::kWrite, 2, EIO, true);
  LRNUsers failing(std::make_unique<FaultyFileSystem>(plan), 0);
  failing.SetPath(players.string());
  const auto added = failing.UserAdd("Лада");
  ASSERT_FALSE(added.Ok());
  EXPECT_EQ(added.Error().number, 12);
  EXPECT_EQ(added.Error().source, FailureSource(EIO));

  // The journal holds the bytes that the change writes: the count's changed byte, and the list
  // from the new name's first letter on (the entries before it stay, and its length is that of the
  // name that stood there before).
  const std::string list = NewPlayersList();
  const size_t place = 12 + 2 + kZunta.size() + 2 + kKira.size() + 2;
  ASSERT_TRUE(fs::exists(playersJournal));
  EXPECT_EQ(
      ReadFileBytes(playersJournal),
      JournalBytes(OldPlayers(), {{64 + 4, list.substr(4, 1)}, {64 + place, list.substr(place)}}));
  EXPECT_EQ(Names(), kNewNames);

  LRNUsers users;
  users.SetPath(players.string());
  const auto next = users.UserAdd("Юра");
  ASSERT_TRUE(next.Ok());
  EXPECT_TRUE(next.Value());
  EXPECT_FALSE(fs::exists(playersJournal));
  EXPECT_EQ(ReadFileBytes(players),
            Header() + TextArray({kZunta, kKira, kLada, kMila, "\xDE\xF0\xE0"}));
}

// A whole journal beside a file that a killed writer left half written: readers of both stores
// see the change, and the next change writes it into the file and removes the journal, also when
// it has nothing of its own to write.
TEST_F(JournalTest, WholeJournalLeftByACrashIsFinished) {
  {
    const std::string list = NewPlayersList();
    WriteFileBytes(players, TornWrite(OldPlayers(), 64, list));
    WriteFileBytes(playersJournal, JournalBytes(OldPlayers(), {{64, list}}));
    EXPECT_EQ(Names(), kNewNames);
    LRNUsers users;
    users.SetPath(players.string());
    EXPECT_TRUE(users.Init().Ok());
    EXPECT_EQ(users.Count(), 3);
    EXPECT_TRUE(fs::exists(playersJournal));  // readers leave the file alone
    const auto again = users.UserAdd("кира");
    ASSERT_TRUE(again.Ok());
    EXPECT_FALSE(again.Value());
    EXPECT_FALSE(fs::exists(playersJournal));
    EXPECT_EQ(ReadFileBytes(players), Header() + list);
  }
  {
    // A first update widens Кира's record, so Мила's record behind it moves.
    const std::string mila = NewRecord(kMila, kGame, 400, 2);
    const std::string old =
        Header() + ValueArray({EmptyValue(), NewRecord(kKira, kGame, 500, 3), mila});
    const std::string tail = UpdatedRecord(kKira, kGame, 450, 475.0, 4, 2) + mila;
    const size_t kiraAt = 64 + 12 + 2;
    WriteFileBytes(results, TornWrite(old, kiraAt, tail));
    WriteFileBytes(resultsJournal, JournalBytes(old, {{kiraAt, tail}}));
    LRNSesss store;
    store.SetPath(results.string());
    Currency best, average;
    int32_t grade = 0, wins = 0;
    ASSERT_TRUE(store.GetStat("Кира", "{G}", best, average, grade, wins).Ok());
    EXPECT_EQ(best, Currency::FromWhole(450));
    EXPECT_EQ(average, Currency::FromWhole(475));
    EXPECT_EQ(grade, 4);
    EXPECT_EQ(wins, 2);
    const auto removed = store.GameRemove("Никто");
    ASSERT_TRUE(removed.Ok());
    EXPECT_FALSE(removed.Value());
    EXPECT_FALSE(fs::exists(resultsJournal));
    EXPECT_EQ(ReadFileBytes(results), old.substr(0, kiraAt) + tail);
  }
}

// A write cut at a block boundary, as a kill or a power cut cuts it, leaves a record half old and
// half new that still reads: the journal's checksums show that each block holds what the change
// found or what it writes, so readers see the change and the next change finishes it.
TEST_F(JournalTest, WriteCutAtABlockBoundaryIsFinishedAlthoughTheFileReads) {
  std::string old = Header();
  std::vector<std::string> records;
  for (int k = 0; old.size() + 12 + 2 < 1100; ++k) {
    records.push_back(UpdatedRecord("Nick" + std::to_string(k), kGame, 500, 510.0, 3, 4));
    old += records.back();
  }
  old = Header() + ArrayHeader(0x200C, static_cast<int32_t>(records.size() + 1)) + EmptyValue();
  size_t at = old.size();
  size_t straddling = 0;
  for (size_t k = 0; k < records.size(); ++k) {
    if (at < 512 && at + records[k].size() > 512) straddling = k;
    at += records[k].size();
    old += records[k];
  }
  at = old.find(records[straddling]);
  ASSERT_LT(at, 512u);
  const std::string nick = "Nick" + std::to_string(straddling);
  const std::string updated = UpdatedRecord(nick, kGame, 400, 455.0, 2, 5);
  ASSERT_EQ(updated.size(), records[straddling].size());
  std::string torn = old;
  torn.replace(at, 512 - at, updated.substr(0, 512 - at));
  WriteFileBytes(results, torn);
  WriteFileBytes(resultsJournal, JournalBytes(old, {{at, updated}}));

  LRNSesss store;
  store.SetPath(results.string());
  ASSERT_TRUE(store.RecordsGet().Ok());  // the torn file reads: only the checksums tell
  Currency best, average;
  int32_t grade = 0, wins = 0;
  ASSERT_TRUE(store.GetStat(nick, "{G}", best, average, grade, wins).Ok());
  EXPECT_EQ(best, Currency::FromWhole(400));
  EXPECT_EQ(wins, 5);
  const auto removed = store.GameRemove("Никто");
  ASSERT_TRUE(removed.Ok()) << removed.Error().source;
  EXPECT_FALSE(fs::exists(resultsJournal));
  std::string mended = old;
  mended.replace(at, updated.size(), updated);
  EXPECT_EQ(ReadFileBytes(results), mended);
}

// A whole journal beside a file that was put back from a copy since (older and shorter, or as
// long but with other bytes), or an old-format journal, which cannot say what it found, beside a
// sound file without its change: readers see the file as it is; the next change refuses itself
// with error 12 naming where the journal went, keeps the journal byte for byte under the first
// free stale name, and leaves the file alone; the change after it works on the file as it is.
TEST_F(JournalTest, StaleJournalBesideARestoredFileIsSetAside) {
  const std::string list = NewPlayersList();
  const std::string journal = JournalBytes(OldPlayers(), {{64, list}});
  const std::string nina = "\xCD\xE8\xED\xE0";  // Нина, as long as Мила
  const std::string mila = NewRecord(kMila, kGame, 400, 2);
  const std::string oldResults =
      Header() + ValueArray({EmptyValue(), NewRecord(kKira, kGame, 500, 3), mila});
  const std::string tail = UpdatedRecord(kKira, kGame, 450, 475.0, 4, 2) + mila;
  const std::string resultsJournalBytes = JournalBytes(oldResults, {{64 + 12 + 2, tail}});
  struct Case {
    std::string name;
    bool players;
    std::string file;
    std::string journal;
    std::string nicks;  // what readers see, and the change after the refused one adds to
  };
  const Case cases[] = {
      {"players, an older copy", true, Header() + TextArray({kZunta, kKira}), journal,
       "Зунта,Кира,"},
      {"players, a copy as long", true, Header() + TextArray({kZunta, kKira, nina}), journal,
       "Зунта,Кира,Нина,"},
      {"players, an old-format journal", true, OldPlayers(),
       Version1JournalBytes(64 + list.size(), {{64, list}}), "Зунта,Кира,Мила,"},
      {"results, an older copy", false,
       Header() + ValueArray({EmptyValue(), NewRecord(kKira, kGame, 500, 3)}), resultsJournalBytes,
       "Кира,"},
      {"results, a copy as long", false,
       Header() + ValueArray({EmptyValue(), NewRecord(kKira, kGame, 480, 3), mila}),
       resultsJournalBytes, "Кира,Мила,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : fs::directory_iterator(dir.Path())) fs::remove(entry.path());
    const fs::path file = c.players ? players : results;
    const fs::path journalPath = c.players ? playersJournal : resultsJournal;
    const fs::path aside = journalPath.string() + ".stale-1";
    WriteFileBytes(file, c.file);
    WriteFileBytes(journalPath, c.journal);

    LRNUsers users;
    users.SetPath(file.string());
    LRNSesss store;
    store.SetPath(file.string());
    const auto read = [&] {
      std::string nicks;
      if (c.players) {
        for (const std::string& nick : Names()) nicks += nick + ",";
      } else if (const auto records = store.RecordsGet(); records.Ok()) {
        for (const ResultRecord& r : records.Value()) nicks += r.Nick + ",";
      }
      return nicks;
    };
    const auto change = [&] {
      if (c.players) return users.UserAdd("Юра");
      bool isBest = false;
      return store.GameAdd("Юра", "{G}", Currency::FromWhole(700), 3, isBest);
    };
    EXPECT_EQ(read(), c.nicks);

    const auto refused = change();
    ASSERT_FALSE(refused.Ok());
    EXPECT_EQ(refused.Error().number, 12);
    EXPECT_NE(refused.Error().source.find(aside.string()), std::string::npos)
        << refused.Error().source;
    EXPECT_FALSE(fs::exists(journalPath));
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(ReadFileBytes(aside), c.journal);
    EXPECT_EQ(ReadFileBytes(file), c.file);

    const auto next = change();
    ASSERT_TRUE(next.Ok()) << next.Error().source;
    EXPECT_EQ(read(), c.nicks + "Юра,");

    // A second stale journal does not take the first one's name.
    WriteFileBytes(file, c.file);
    WriteFileBytes(journalPath, c.journal);
    ASSERT_FALSE(change().Ok());
    EXPECT_EQ(ReadFileBytes(fs::path(journalPath.string() + ".stale-2")), c.journal);
    EXPECT_EQ(ReadFileBytes(aside), c.journal);
  }
}

// Journals of the format's first version, which carry no checksums, are applied only where that
// cannot undo anything: one whose change is already in the file is removed, and one beside a file
// that its torn write left unreadable mends it; any other is stale (above).
TEST_F(JournalTest, OldFormatJournalsMendOnlyWhatCannotBeUndone) {
  const std::string list = NewPlayersList();
  const std::string journal = Version1JournalBytes(64 + list.size(), {{64, list}});
  for (const std::string& file : {Header() + list, TornWrite(OldPlayers(), 64, list)}) {
    WriteFileBytes(players, file);
    WriteFileBytes(playersJournal, journal);
    EXPECT_EQ(Names(), kNewNames);
    LRNUsers users;
    users.SetPath(players.string());
    const auto added = users.UserAdd("Юра");
    ASSERT_TRUE(added.Ok()) << added.Error().source;
    EXPECT_FALSE(fs::exists(playersJournal));
    EXPECT_FALSE(fs::exists(playersJournal.string() + ".stale-1"));
    EXPECT_EQ(ReadFileBytes(players),
              Header() + TextArray({kZunta, kKira, kLada, kMila, "\xDE\xF0\xE0"}));
  }
}

// A journal that is not whole (cut short, a byte changed, fields that no change of ours writes) is
// from a writer that never reached the file: readers ignore it, and the next change removes it and
// makes its own change on the file as it was.
TEST_F(JournalTest, JournalThatIsNotWholeIsIgnoredAndRemoved) {
  const std::string list = NewPlayersList();
  const std::string whole = JournalBytes(OldPlayers(), {{64, list}});
  const auto withField = [&](size_t offset, std::string bytes) {
    std::string journal = whole;
    journal.replace(offset, bytes.size(), bytes);
    return Resealed(journal);
  };
  struct Case {
    std::string name;
    std::string journal;
  };
  const auto withBody = [&](size_t at, size_t erase, std::string insert) {
    std::string journal = whole;
    journal.replace(at, erase, insert);
    journal.replace(12, 8, I64(static_cast<int64_t>(journal.size())));
    return Resealed(journal);
  };
  const int64_t after = static_cast<int64_t>(64 + list.size());
  const size_t crcAt = whole.size() - 4;
  std::vector<Case> cases = {
      {"length one more", withField(12, I64(static_cast<int64_t>(whole.size() + 1)))},
      {"a version to come", withField(8, I32(3))},
      {"result far beyond file and journal", withField(28, I64(int64_t{1} << 20))},
      {"result shorter than the file before", withField(28, I64(70))},
      {"result longer than its ranges write", withField(28, I64(after + 10))},
      {"length before beyond the result", withField(20, I64(after + 1))},
      {"more ranges than it holds", withField(36, I32(2))},
      {"foreign magic", withField(0, "ZUNTAJNM")},
      {"a byte after the last checksum", withBody(crcAt, 0, "x")},
      {"a checksum short", withBody(crcAt - 4, 4, "")},
      {"a range that starts beyond the file before",
       JournalBytes(OldPlayers(), {{64, list}, {200, "x"}})},
      {"ranges that overlap", JournalBytes(OldPlayers(), {{64, list}, {70, "x"}})},
  };
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    cases.push_back({"cut to " + std::to_string(cut), whole.substr(0, cut)});
  }
  for (size_t at = 0; at < whole.size(); at += 3) {
    std::string flipped = whole;
    flipped[at] = static_cast<char>(flipped[at] ^ 0x10);
    cases.push_back({"byte " + std::to_string(at) + " changed", flipped});
  }
  for (const Case& c : cases) {
    WriteFileBytes(players, OldPlayers());
    WriteFileBytes(playersJournal, c.journal);
    EXPECT_EQ(Names(), kOldNames) << c.name;
    LRNUsers users;
    users.SetPath(players.string());
    const auto added = users.UserAdd("Юра");
    ASSERT_TRUE(added.Ok()) << c.name;
    EXPECT_FALSE(fs::exists(playersJournal)) << c.name;
    EXPECT_EQ(ReadFileBytes(players), Header() + TextArray({kZunta, kKira, kMila, "\xDE\xF0\xE0"}))
        << c.name;
  }
}

// What lies at the journal's name but cannot be one: an oversized file is no journal; a folder
// cannot be removed, so changes fail with error 12 and leave the file, while reads go on.
TEST_F(JournalTest, ThingsAtTheJournalsNameThatAreNoJournal) {
  WriteFileBytes(players, OldPlayers());
  WriteFileBytes(playersJournal, "");
  fs::resize_file(playersJournal, uint64_t{5} << 20);  // beyond any players journal
  EXPECT_EQ(Names(), kOldNames);
  LRNUsers users;
  users.SetPath(players.string());
  ASSERT_TRUE(users.UserAdd("Юра").Ok());
  EXPECT_FALSE(fs::exists(playersJournal));

  WriteFileBytes(players, OldPlayers());
  fs::create_directory(playersJournal);
  EXPECT_EQ(Names(), kOldNames);
  const auto blocked = users.UserAdd("Юра");
  ASSERT_FALSE(blocked.Ok());
  EXPECT_EQ(blocked.Error().number, 12);
  EXPECT_EQ(ReadFileBytes(players), OldPlayers());
}

}  // namespace
}  // namespace zunta
