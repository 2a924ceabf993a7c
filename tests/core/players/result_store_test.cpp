#include "core/players/result_store.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/players/result_record.h"
#include "core/text/code_page.h"
#include "forwarding_file_system.h"
#include "store_bytes.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using testing::CurrencyValue;
using testing::EmptyValue;
using testing::Header;
using testing::kKira;
using testing::kMila;
using testing::NewRecord;
using testing::ReadFileBytes;
using testing::UpdatedRecord;
using testing::ValueArray;
using testing::WriteFileBytes;

constexpr std::string_view kGame = "{0A1B2C3D-0000-4000-8000-00000000000A}";
constexpr std::string_view kOther = "{0A1B2C3D-0000-4000-8000-00000000000B}";
constexpr std::string_view kThird = "{0A1B2C3D-0000-4000-8000-00000000000C}";

Currency Hundredths(int64_t whole) {
  return Currency::FromWhole(whole);
}

struct Stat {
  Currency best, average;
  int32_t result = 0, wins = 0;
  bool operator==(const Stat&) const = default;
};

class ResultStoreTest : public ::testing::Test {
 protected:
  ResultStoreTest() { results.SetPath(file.string()); }

  Stat StatOf(std::string_view nick, std::string_view game) {
    Stat stat;
    const auto read = results.GetStat(nick, game, stat.best, stat.average, stat.result, stat.wins);
    EXPECT_TRUE(read.Ok());
    return stat;
  }

  bool Add(std::string_view nick, std::string_view game, int64_t time, int32_t grade) {
    bool isBest = false;
    const auto added = results.GameAdd(nick, game, Hundredths(time), grade, isBest);
    EXPECT_TRUE(added.Ok() && added.Value());
    return isBest;
  }

  testing::TempDir dir;
  std::filesystem::path file = dir / "vgames.ctr";
  LRNSesss results;
};

// A new file is what other instances expect: magic, 35 zero bytes, one empty element.
TEST_F(ResultStoreTest, InitCreatesTheFileByteForByte) {
  const auto made = results.Init();
  ASSERT_TRUE(made.Ok());
  EXPECT_TRUE(made.Value());
  EXPECT_EQ(ReadFileBytes(file), Header() + ValueArray({EmptyValue()}));
  EXPECT_EQ(StatOf("Кира", kGame), Stat());
  Currency best = Hundredths(1);
  std::string nick = "x";
  ASSERT_TRUE(results.BestAbs(kGame, best, nick).Ok());
  EXPECT_EQ(best, Currency());
  EXPECT_EQ(nick, "");
}

// Records written elsewhere, in both shapes (new and updated), with bytes after the list.
TEST_F(ResultStoreTest, ReadsAFileWrittenElsewhere) {
  WriteFileBytes(file, Header() +
                           ValueArray({EmptyValue(), NewRecord(kKira, kGame, 500, 3),
                                       UpdatedRecord(kMila, kGame, 400, 425.0, 2, 3)}) +
                           "stale bytes of a longer list");
  ASSERT_TRUE(results.Init().Ok());
  EXPECT_EQ(StatOf("Кира", kGame), (Stat{Hundredths(500), Hundredths(500), 3, 1}));
  EXPECT_EQ(StatOf("мила", kGame), (Stat{Hundredths(400), Hundredths(425), 2, 3}));
  const auto all = results.RecordsGet();
  ASSERT_TRUE(all.Ok());
  ASSERT_EQ(all.Value().size(), 2u);
  EXPECT_EQ(all.Value()[1].Nick, "Мила");
  EXPECT_EQ(all.Value()[1].Game, kGame);
}

// The figures of successive wins, and the bytes each win leaves: a first win appends a new-shaped
// record, later wins turn the average into a double and the wins into a 32-bit integer.
TEST_F(ResultStoreTest, GameAddKeepsBestAverageGradeAndWins) {
  ASSERT_TRUE(results.Init().Ok());
  EXPECT_FALSE(Add("Кира", kGame, 500, 3));  // a first win is never a personal best
  EXPECT_EQ(StatOf("Кира", kGame), (Stat{Hundredths(500), Hundredths(500), 3, 1}));
  EXPECT_EQ(ReadFileBytes(file),
            Header() + ValueArray({EmptyValue(), NewRecord(kKira, kGame, 500, 3)}));

  EXPECT_TRUE(Add("Кира", kGame, 400, 2));
  EXPECT_EQ(StatOf("Кира", kGame), (Stat{Hundredths(400), Hundredths(450), 2, 2}));
  EXPECT_EQ(ReadFileBytes(file),
            Header() + ValueArray({EmptyValue(), UpdatedRecord(kKira, kGame, 400, 450.0, 2, 2)}));

  EXPECT_FALSE(Add("Кира", kGame, 400, 5));  // an equal time is not better
  EXPECT_EQ(StatOf("Кира", kGame), (Stat{Hundredths(400), Hundredths(425), 2, 3}));
}

// The average rounds halves to the even neighbour; it is a running value, not the mean.
TEST_F(ResultStoreTest, AverageRoundsHalvesToEven) {
  const struct {
    double average;
    int64_t time;
    int64_t expected;
  } cases[] = {{100, 101, 100}, {101, 102, 102}, {100.0, 100, 100}, {450, 300, 375}, {1, 2, 2}};
  for (const auto& c : cases) {
    WriteFileBytes(file, Header() + ValueArray({EmptyValue(),
                                                UpdatedRecord(kKira, kGame, 50, c.average, 4, 2)}));
    Add("Кира", kGame, c.time, 4);
    EXPECT_EQ(StatOf("Кира", kGame).average, Hundredths(c.expected)) << c.average << " " << c.time;
  }
}

// Pseudonym and game identifier match in any letter case; a pair first written in one case is
// updated, not doubled.
TEST_F(ResultStoreTest, PairsMatchInAnyLetterCase) {
  ASSERT_TRUE(results.Init().Ok());
  Add("Кира", "{abc-def}", 500, 3);
  Add("КИРА", "{ABC-DEF}", 450, 3);
  Add("кира", "{Abc-Def}", 600, 3);
  const auto all = results.RecordsGet();
  ASSERT_TRUE(all.Ok());
  ASSERT_EQ(all.Value().size(), 1u);
  EXPECT_EQ(all.Value()[0].Nick, "Кира");  // the record keeps its first spelling
  EXPECT_EQ(all.Value()[0].Wins, 3);
  EXPECT_EQ(StatOf("кИРА", "{abc-DEF}").best, Hundredths(450));
}

// The absolute record: the smallest best time, the first holder among equals, this game only.
TEST_F(ResultStoreTest, BestAbsTakesTheFirstOfEqualTimes) {
  WriteFileBytes(file, Header() + ValueArray({EmptyValue(), NewRecord(kKira, kGame, 400, 3),
                                              NewRecord(kMila, kGame, 350, 4),
                                              NewRecord(ToCodePage("Юра"), kGame, 350, 5),
                                              NewRecord(ToCodePage("Яна"), kOther, 100, 5)}));
  Currency best;
  std::string nick;
  ASSERT_TRUE(results.BestAbs(kGame, best, nick).Ok());
  EXPECT_EQ(best, Hundredths(350));
  EXPECT_EQ(nick, "Мила");
  ASSERT_TRUE(results.BestAbs(kThird, best, nick).Ok());
  EXPECT_EQ(best, Currency());
  EXPECT_EQ(nick, "");
}

// Storing a win answers, from the read it changes, the game's record before and after it and the
// player's best: a later record of equal time never takes the game's record from an earlier one,
// records of other games do not count, and the figures before and after are the pair's.
TEST_F(ResultStoreTest, AStoredWinAnswersTheRecordsItFoundAndLeft) {
  const std::string list = Header() + ValueArray({EmptyValue(), NewRecord(kKira, kGame, 400, 3),
                                                  NewRecord(kMila, kGame, 350, 4),
                                                  NewRecord(ToCodePage("Лада"), kGame, 350, 5),
                                                  NewRecord(ToCodePage("Яна"), kOther, 100, 5)});
  const PairFigures none;
  const struct {
    const char* name;
    std::string before;
    std::string_view nick;
    int64_t time;
    Currency previous;
    std::string previousHolder;
    Currency after;
    std::string holder;
    Currency personal;
    bool isBest;
    PairFigures pairBefore, pairAfter;
  } cases[] = {
      {"first win of a new file",
       Header() + ValueArray({EmptyValue()}),
       "Кира",
       500,
       Currency(),
       "",
       Hundredths(500),
       "Кира",
       Hundredths(500),
       false,
       none,
       {true, Hundredths(500), 500, 3, 1}},
      {"a new pair equal to the record",
       list,
       "Юра",
       350,
       Hundredths(350),
       "Мила",
       Hundredths(350),
       "Мила",
       Hundredths(350),
       false,
       none,
       {true, Hundredths(350), 350, 3, 1}},
      {"a new pair below the record",
       list,
       "Юра",
       349,
       Hundredths(350),
       "Мила",
       Hundredths(349),
       "Юра",
       Hundredths(349),
       false,
       none,
       {true, Hundredths(349), 349, 3, 1}},
      {"a later holder of an equal time beats it",
       list,
       "лада",
       300,
       Hundredths(350),
       "Мила",
       Hundredths(300),
       "Лада",
       Hundredths(300),
       true,
       {true, Hundredths(350), 350, 5, 1},
       {true, Hundredths(300), 325, 3, 2}},
      {"an earlier pair reaching the record takes it",
       list,
       "Кира",
       350,
       Hundredths(350),
       "Мила",
       Hundredths(350),
       "Кира",
       Hundredths(350),
       true,
       {true, Hundredths(400), 400, 3, 1},
       {true, Hundredths(350), 375, 3, 2}},
      {"a slower win changes no record",
       list,
       "Мила",
       900,
       Hundredths(350),
       "Мила",
       Hundredths(350),
       "Мила",
       Hundredths(350),
       false,
       {true, Hundredths(350), 350, 4, 1},
       {true, Hundredths(350), 625, 4, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(file, c.before);
    const auto stored = results.GameAddWithRecords(c.nick, kGame, Hundredths(c.time), 3);
    ASSERT_TRUE(stored.Ok());
    const StoredWin& win = stored.Value();
    EXPECT_EQ(win.previousGameBest, c.previous);
    EXPECT_EQ(win.previousHolder, c.previousHolder);
    EXPECT_EQ(win.gameBest, c.after);
    EXPECT_EQ(win.gameHolder, c.holder);
    EXPECT_EQ(win.personalBest, c.personal);
    EXPECT_EQ(win.isBest, c.isBest);
    EXPECT_EQ(win.before, c.pairBefore);
    EXPECT_EQ(win.after, c.pairAfter);
    // What the answer says is what the file now holds.
    Currency best;
    std::string holder;
    ASSERT_TRUE(results.BestAbs(kGame, best, holder).Ok());
    EXPECT_EQ(best, win.gameBest);
    EXPECT_EQ(holder, win.gameHolder);
    const auto pair = results.PairGet(c.nick, kGame);
    ASSERT_TRUE(pair.Ok());
    EXPECT_EQ(pair.Value(), win.after);
  }
}

// A check before the write that refuses leaves the file as it was and its error is the answer;
// it is told the change it refuses.
TEST_F(ResultStoreTest, AWinRefusedBeforeItsWriteStoresNothing) {
  WriteFileBytes(file, Header() + ValueArray({EmptyValue(), NewRecord(kKira, kGame, 500, 3)}));
  const std::string before = ReadFileBytes(file);
  std::optional<StoredWin> told;
  const auto stored =
      results.GameAddWithRecords("Кира", kGame, Hundredths(400), 2, [&](const StoredWin& win) {
        told = win;
        return StoreError::CannotWrite(ENOSPC);
      });
  ASSERT_FALSE(stored.Ok());
  EXPECT_EQ(stored.Error().number, 12);
  ASSERT_TRUE(told.has_value());
  EXPECT_TRUE(told->isBest);
  EXPECT_EQ(told->after.wins, 2);
  EXPECT_EQ(ReadFileBytes(file), before);
}

// GameRemove takes every record of the pseudonym, for every game, and keeps the others in order;
// the file keeps its length.
TEST_F(ResultStoreTest, GameRemoveTakesAllRecordsOfAPseudonym) {
  const std::string yura = ToCodePage("Юра");
  WriteFileBytes(
      file,
      Header() + ValueArray({EmptyValue(), NewRecord(kKira, kGame, 400, 3),
                             NewRecord(kMila, kGame, 350, 4), NewRecord(kKira, kOther, 300, 5),
                             NewRecord(yura, kOther, 200, 5), NewRecord(kKira, kThird, 100, 6)}));
  const auto length = std::filesystem::file_size(file);
  const auto removed = results.GameRemove("КИРА");
  ASSERT_TRUE(removed.Ok());
  EXPECT_TRUE(removed.Value());
  EXPECT_EQ(std::filesystem::file_size(file), length);
  const std::string expected = Header() + ValueArray({EmptyValue(), NewRecord(kMila, kGame, 350, 4),
                                                      NewRecord(yura, kOther, 200, 5)});
  EXPECT_EQ(ReadFileBytes(file).substr(0, expected.size()), expected);
  EXPECT_EQ(StatOf("Кира", kOther), Stat());

  const std::string before = ReadFileBytes(file);
  const auto none = results.GameRemove("Кира");
  ASSERT_TRUE(none.Ok());
  EXPECT_FALSE(none.Value());
  EXPECT_EQ(ReadFileBytes(file), before);
}

// Appending after a removal overwrites the stale bytes behind the list, and the file reads back
// cleanly.
TEST_F(ResultStoreTest, AppendAfterRemovalReadsBackCleanly) {
  ASSERT_TRUE(results.Init().Ok());
  Add("Кира", kGame, 500, 3);
  Add("Мила", kGame, 400, 3);
  Add("Кира", kOther, 300, 3);
  ASSERT_TRUE(results.GameRemove("Кира").Value());
  Add("Яна", kOther, 250, 4);
  Add("Мила", kGame, 380, 5);
  const auto all = results.RecordsGet();
  ASSERT_TRUE(all.Ok());
  ASSERT_EQ(all.Value().size(), 2u);
  EXPECT_EQ(all.Value()[0].Nick, "Мила");
  EXPECT_EQ(all.Value()[0].Wins, 2);
  EXPECT_EQ(all.Value()[1].Nick, "Яна");
  EXPECT_EQ(all.Value()[1].Best, Hundredths(250));
}

// The errors of Init, with the store's source name.
TEST_F(ResultStoreTest, InitErrors) {
  const std::string wrongMagic =
      std::string("2007 Quarn KLUV Data File\r\n\0\x01", 29) + std::string(35, '\0');
  WriteFileBytes(file, wrongMagic);
  const auto result = results.Init();
  ASSERT_FALSE(result.Ok());
  EXPECT_EQ(result.Error().number, 2);
  EXPECT_EQ(result.Error().source, "LRNSess");
  EXPECT_EQ(ReadFileBytes(file), wrongMagic);

  // Init does not look at the list.
  WriteFileBytes(file, Header() + "not a list");
  EXPECT_TRUE(results.Init().Ok());

  LRNSesss unset;
  const auto noPath = unset.Init();
  ASSERT_FALSE(noPath.Ok());
  EXPECT_EQ(noPath.Error().number, 1);
  EXPECT_EQ(noPath.Error().source, "LRNSess");
}

// Outputs on failure: GetStat keeps the caller's values, BestAbs has reset them, GameAdd's
// IsBest stays false.
TEST_F(ResultStoreTest, OutputsWhenTheFileIsMissing) {
  Stat stat{Hundredths(1), Hundredths(2), 3, 4};
  const auto read = results.GetStat("Кира", kGame, stat.best, stat.average, stat.result, stat.wins);
  ASSERT_FALSE(read.Ok());
  EXPECT_EQ(read.Error().number, 8);
  EXPECT_EQ(read.Error().source, FailureSource(ENOENT));
  EXPECT_EQ(stat, (Stat{Hundredths(1), Hundredths(2), 3, 4}));

  Currency best = Hundredths(5);
  std::string nick = "Кира";
  EXPECT_FALSE(results.BestAbs(kGame, best, nick).Ok());
  EXPECT_EQ(best, Currency());
  EXPECT_EQ(nick, "");

  bool isBest = true;
  EXPECT_EQ(results.GameAdd("Кира", kGame, Hundredths(5), 3, isBest).Error().number, 8);
  EXPECT_FALSE(isBest);
  EXPECT_FALSE(std::filesystem::exists(file));
}

// A file system whose flush fails, to see what a failing write reports.
class FailingFlush : public testing::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  OpenResult Open(const std::string& path, OpenMode mode) override {
    OpenResult opened = Inner().Open(path, mode);
    if (opened.file) opened.file = std::make_unique<File>(std::move(opened.file));
    return opened;
  }

 private:
  class File : public testing::ForwardingStoreFile {
   public:
    using ForwardingStoreFile::ForwardingStoreFile;
    int Flush() override { return ENOSPC; }
  };
};

// A write that cannot reach the device is reported as error 12, and IsBest still tells what the
// comparison found.
TEST_F(ResultStoreTest, FailedWriteReportsErrorTwelveWithIsBest) {
  WriteFileBytes(file, Header() + ValueArray({EmptyValue(), NewRecord(kKira, kGame, 500, 3)}));
  LRNSesss failing(std::make_unique<FailingFlush>(NewPlatformFileSystem()));
  failing.SetPath(file.string());
  bool isBest = false;
  const auto added = failing.GameAdd("Кира", kGame, Hundredths(400), 2, isBest);
  ASSERT_FALSE(added.Ok());
  EXPECT_EQ(added.Error().number, 12);
  EXPECT_EQ(added.Error().source, FailureSource(ENOSPC));
  EXPECT_EQ(added.Error().description, "Файл данных нельзя записать");
  EXPECT_TRUE(isBest);
}

// Records of every shape in one list, in runs of one shape and alone: game identifiers of 0, 3,
// 38 and 70 bytes, pseudonyms of 2 to 23 bytes, first-win and later records. A reader takes each
// record on the lengths of the one before until they change, and must see every record as
// written; a change, which reads the file whole, too.
TEST_F(ResultStoreTest, RecordsOfChangingShapesReadAsWritten) {
  const std::string games[] = {"", "{G}", std::string(kGame), std::string(70, 'g')};
  std::vector<ResultRecord> expected;
  std::string records;
  for (int k = 0; k < 60; ++k) {
    const std::string nick =
        "N" + std::string(static_cast<size_t>(k % 7) * 3, 'x') + std::to_string(k);
    const std::string& game = games[static_cast<size_t>(k / 3 + k / 13) % 4];
    const int64_t best = 1000 + (k * 37) % 101;
    const bool updated = (k / 2) % 2 == 1;
    const int32_t wins = updated ? 2 + k : 1;
    const int64_t average = updated ? best + 10 : best;
    records += updated ? UpdatedRecord(nick, game, best, static_cast<double>(average), k % 5, wins)
                       : NewRecord(nick, game, best, k % 5);
    expected.push_back({nick, game, Hundredths(best), Hundredths(average), k % 5, wins});
  }
  const auto list = [&](const std::string& all, size_t count) {
    return Header() + testing::ArrayHeader(0x200C, static_cast<int32_t>(count + 1)) + EmptyValue() +
           all;
  };
  WriteFileBytes(file, list(records, expected.size()));

  const auto all = results.RecordsGet();
  ASSERT_TRUE(all.Ok());
  ASSERT_EQ(all.Value().size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) {
    const ResultRecord& got = all.Value()[k];
    const ResultRecord& want = expected[k];
    EXPECT_EQ(got.Nick, want.Nick) << k;
    EXPECT_EQ(got.Game, want.Game) << k;
    EXPECT_EQ((Stat{got.Best, got.Average, got.Result, got.Wins}),
              (Stat{want.Best, want.Average, want.Result, want.Wins}))
        << k;
    EXPECT_EQ(StatOf(want.Nick, want.Game), (Stat{want.Best, want.Average, want.Result, want.Wins}))
        << k;
  }
  for (const std::string& game : games) {
    const ResultRecord* holder = nullptr;
    for (const ResultRecord& record : expected) {
      if (record.Game == game && (holder == nullptr || record.Best < holder->Best))
        holder = &record;
    }
    Currency best;
    std::string nick;
    ASSERT_TRUE(results.BestAbs(game, best, nick).Ok());
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(best, holder->Best) << game;
    EXPECT_EQ(nick, holder->Nick) << game;
  }

  // A later win of the last record (1062, average 1072, grade 4, 61 wins): the change finds it
  // behind all the others and rewrites it in place.
  const ResultRecord& last = expected.back();
  ASSERT_EQ((Stat{last.Best, last.Average, last.Result, last.Wins}),
            (Stat{Hundredths(1062), Hundredths(1072), 4, 61}));
  EXPECT_FALSE(Add(last.Nick, last.Game, 5000, 6));
  const std::string before = UpdatedRecord(last.Nick, last.Game, 1062, 1072.0, 4, 61);
  ASSERT_EQ(records.substr(records.size() - before.size()), before);
  EXPECT_EQ(ReadFileBytes(file), list(records.substr(0, records.size() - before.size()) +
                                          UpdatedRecord(last.Nick, last.Game, 1062, 3036.0, 4, 62),
                                      expected.size()));
}

// A game identifier whose bytes, where the record before would have its numbers, hold what
// looks like a record's numbers: the record is still read by its own lengths, not the lengths of
// the one before.
TEST_F(ResultStoreTest, TextsThatLookLikeARecordsNumbersStayTexts) {
  const std::string numbers =
      CurrencyValue(999) + CurrencyValue(999) + testing::LongValue(6) + testing::IntegerValue(7);
  const std::string tricky = "{G}" + numbers + "}";
  WriteFileBytes(file, Header() + ValueArray({EmptyValue(), NewRecord(kKira, "{G}", 500, 3),
                                              NewRecord(kMila, tricky, 400, 2),
                                              NewRecord(kKira, kGame, 300, 1)}));
  const auto all = results.RecordsGet();
  ASSERT_TRUE(all.Ok());
  ASSERT_EQ(all.Value().size(), 3u);
  EXPECT_EQ(all.Value()[1].Game, FromCodePage(tricky));
  EXPECT_EQ(StatOf("Мила", FromCodePage(tricky)), (Stat{Hundredths(400), Hundredths(400), 2, 1}));
  EXPECT_EQ(StatOf("Мила", "{G}"), Stat());
  EXPECT_EQ(StatOf("Кира", kGame), (Stat{Hundredths(300), Hundredths(300), 1, 1}));
}

// A results file larger than a reader's window (some hundreds of kilobytes), with records whose
// texts reach 60,000 bytes and so cross the windows' ends: the readers, which walk it in
// windows, see every record as a change, which reads it whole, does; cut anywhere it is damaged,
// and an element 0 larger than a window is read whole.
TEST_F(ResultStoreTest, FilesLargerThanAReadersWindowReadAsWholeFiles) {
  std::string records;
  std::vector<std::string> nicks;
  for (int k = 0; k < 9000; ++k) {
    std::string nick = "N" + std::to_string(k);
    // Now and then a text so long that it cannot fit in what is left of a window.
    if (k % 1500 == 700) nick += std::string(60000, static_cast<char>('a' + k % 26));
    records += k % 2 == 0 ? NewRecord(nick, kGame, 1000 + k, 3)
                          : UpdatedRecord(nick, kGame, 1000 + k, 1500.0, 4, 7);
    nicks.push_back(nick);
  }
  const std::string list = testing::ArrayHeader(0x200C, 9001) + EmptyValue() + records;
  const std::string whole = Header() + list;
  ASSERT_GT(whole.size(), size_t{1} << 20);
  WriteFileBytes(file, whole);

  const auto all = results.RecordsGet();
  ASSERT_TRUE(all.Ok());
  ASSERT_EQ(all.Value().size(), nicks.size());
  for (size_t k = 0; k < nicks.size(); ++k) {
    ASSERT_EQ(all.Value()[k].Nick, nicks[k]) << k;
    ASSERT_EQ(all.Value()[k].Best, Hundredths(1000 + static_cast<int64_t>(k))) << k;
    ASSERT_EQ(all.Value()[k].Wins, k % 2 == 0 ? 1 : 7) << k;
  }
  EXPECT_EQ(StatOf(nicks.back(), kGame), (Stat{Hundredths(9999), Hundredths(1500), 4, 7}));
  EXPECT_EQ(StatOf(nicks[2200], kGame), (Stat{Hundredths(3200), Hundredths(3200), 3, 1}));
  Currency best;
  std::string holder;
  ASSERT_TRUE(results.BestAbs(kGame, best, holder).Ok());
  EXPECT_EQ(best, Hundredths(1000));
  EXPECT_EQ(holder, "N0");

  for (const size_t cut : {size_t{300000}, size_t{700123}, whole.size() - 1}) {
    WriteFileBytes(file, whole.substr(0, cut));
    const auto damaged = results.RecordsGet();
    ASSERT_FALSE(damaged.Ok()) << cut;
    EXPECT_EQ(damaged.Error().number, 11) << cut;
  }

  // Element 0, which the store never reads, as five texts of 60,000 bytes.
  const std::string big(60000, 'x');
  const std::string element0 = testing::ArrayHeader(0x2008, 5) + testing::U16(60000) + big +
                               testing::U16(60000) + big + testing::U16(60000) + big +
                               testing::U16(60000) + big + testing::U16(60000) + big;
  WriteFileBytes(file, Header() + testing::ArrayHeader(0x200C, 3) + element0 +
                           NewRecord(kKira, kGame, 500, 3) + NewRecord(kMila, kOther, 400, 2));
  EXPECT_EQ(StatOf("Мила", kOther), (Stat{Hundredths(400), Hundredths(400), 2, 1}));
  ASSERT_TRUE(results.BestAbs(kGame, best, holder).Ok());
  EXPECT_EQ(holder, "Кира");
}

}  // namespace
}  // namespace zunta
