/*
 * Feeds broken players and results files to LRNUsers and LRNSesss and pins down both the error
 * each call gives and that the file on disk stays as it was. Two builder functions produce named
 * byte strings, each a whole file with its own kind of damage. The tests write one string at a
 * time over the same path, point a fresh store object at it, run Init and then the other members,
 * and compare the file's bytes last. A further test covers a file refused for its size, which
 * reports a different source from damaged content.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "core/players/player_registry.h"
#include "core/players/result_store.h"
#include "core/store/store_error.h"
#include "store_bytes.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using namespace zunta::testing;

// One broken file: content is every byte of it, and name labels failed checks. The results test
// also compares name to choose which Init outcome to expect.
struct Damage {
  std::string name;
  std::string content;
};

// Each level is a 12-byte header claiming one element, which is the next header, so no value is
// ever reached. 100000 levels make about 1.2 MB, so a reader that recursed without a depth limit
// could exhaust the stack.
std::string Endless(int levels) {
  std::string bytes;
  for (int i = 0; i < levels; ++i) bytes += ArrayHeader(0x200C, 1);
  return bytes;
}

// Index 5 is the first letter after "2007 ", so only the case of one letter differs and the length
// and all later offsets stay valid.
std::string WrongMagic() {
  std::string header = Header();
  header[5] = 'q';
  return header;
}

std::vector<Damage> DamagedPlayersFiles() {
  const std::string list = TextArray({kZunta, kKira, kMila});
  // The counts and lengths claim far more than follows: 0x7FFFFFFF elements or 0xFFFF bytes, with
  // one five-byte name actually present. The unknown tag case swaps only the first two bytes of a
  // good list, leaving the rest well formed.
  std::vector<Damage> cases = {
      {"wrong magic", WrongMagic() + list},
      {"magic only", Magic()},
      {"header only", Header()},
      {"huge count", Header() + ArrayHeader(0x2008, 0x7FFFFFFF) + U16(5) + std::string(kZunta)},
      {"huge length", Header() + ArrayHeader(0x2008, 1) + U16(0xFFFF) + std::string(kZunta)},
      {"nested without end", Header() + Endless(100000)},
      {"values, not texts", Header() + ValueArray({TextValue(kZunta)})},
      {"a text, not a list", Header() + TextValue(kZunta)},
      {"empty list", Header() + TextArray({})},
      {"unknown tag", Header() + U16(0x2009) + list.substr(2)},
  };
  // The list is 31 bytes: a 12-byte header, then names of 7, 6 and 6 bytes with their lengths.
  // Cuts at 1, 4, 7 up to 28 fall inside the tag, the count, the lengths and the texts.
  for (size_t cut = 1; cut < list.size(); cut += 3) {
    cases.push_back({"cut at " + std::to_string(cut), Header() + list.substr(0, cut)});
  }
  return cases;
}

std::vector<Damage> DamagedResultsFiles() {
  const std::string kira = NewRecord(kKira, "{G}", 500, 3);
  const std::string mila = UpdatedRecord(kMila, "{G}", 400, 425.0, 2, 3);
  // The record under test comes third, after an empty value and a good record for Кира. Calls
  // about Кира must therefore fail too, although her own record can be read before the damage is
  // met.
  const auto withRecord = [&](const std::string& record) {
    return Header() + ValueArray({EmptyValue(), kira, record});
  };
  const auto fields = [](std::initializer_list<std::string> values) { return ValueArray(values); };
  // Together these six values form a valid record, so each case below that changes one of them
  // fails for that change alone.
  const std::string nick = TextValue(kMila), game = TextValue("{G}"), best = CurrencyValue(400),
                    average = CurrencyValue(400), grade = LongValue(2), wins = IntegerValue(1);
  // An array header holds the tag, the number of dimensions, the count and the lower bound, and
  // the last two record cases before the same-size group alter the second and fourth of these. In
  // the text cases, a length of 2 before "{G}" leaves a stray byte ahead of the next tag, while a
  // length of 4 takes in the first byte of that tag.
  std::vector<Damage> cases = {
      {"wrong magic", WrongMagic() + ValueArray({EmptyValue(), kira})},
      {"magic only", Magic()},
      {"header only", Header()},
      {"huge count", Header() + ArrayHeader(0x200C, 0x7FFFFFFF) + EmptyValue() + kira},
      {"huge length",
       withRecord(fields({U16(8) + U16(0xFFFF) + "ab", game, best, average, grade, wins}))},
      {"nested without end", Header() + ArrayHeader(0x200C, 2) + Endless(100000)},
      {"a text list", Header() + TextArray({kZunta})},
      {"empty list", Header() + ValueArray({})},
      {"five fields", withRecord(fields({nick, game, best, average, grade}))},
      {"seven fields", withRecord(fields({nick, game, best, average, grade, wins, wins}))},
      {"record is a text", withRecord(nick)},
      {"record is empty", withRecord(EmptyValue())},
      {"nick is a number", withRecord(fields({grade, game, best, average, grade, wins}))},
      {"game is empty", withRecord(fields({nick, EmptyValue(), best, average, grade, wins}))},
      {"best is a double", withRecord(fields({nick, game, DoubleValue(4), average, grade, wins}))},
      {"average is a text", withRecord(fields({nick, game, best, nick, grade, wins}))},
      {"grade is 16-bit", withRecord(fields({nick, game, best, average, wins, wins}))},
      {"wins is a double", withRecord(fields({nick, game, best, average, grade, DoubleValue(1)}))},
      {"record in two dimensions", withRecord(U16(0x200C) + U16(2) + I32(6) + I32(0) + nick + game +
                                              best + average + grade + wins)},
      {"record from 1", withRecord(U16(0x200C) + U16(1) + I32(6) + I32(1) + nick + game + best +
                                   average + grade + wins)},
      // Of the size and shape of the record before, which a reader tries first: each wrong tag
      // and length must still be found.
      {"average tag 4", withRecord(fields({nick, game, best, U16(4) + I64(400), grade, wins}))},
      {"average tag 7", withRecord(fields({nick, game, best, U16(7) + I64(400), grade, wins}))},
      {"grade tag 4", withRecord(fields({nick, game, best, average, U16(4) + I32(2), wins}))},
      {"wins tag 4", withRecord(fields({nick, game, best, average, grade, U16(4) + U16(1)}))},
      {"game longer than its length",
       withRecord(fields({nick, U16(8) + U16(2) + "{G}", best, average, grade, wins}))},
      {"game shorter than its length",
       withRecord(fields({nick, U16(8) + U16(4) + "{G}", best, average, grade, wins}))},
  };
  const std::string whole = ValueArray({EmptyValue(), kira, mila});
  // The array is 130 bytes long, so the cuts run 1, 6, 11 up to 126 and never leave it just one or
  // two bytes short.
  for (size_t cut = 1; cut < whole.size(); cut += 5) {
    cases.push_back({"cut at " + std::to_string(cut), Header() + whole.substr(0, cut)});
  }
  // The last record's last bytes are its wins: a reader that trusted the count alone would read
  // them from past the file's end.
  for (const size_t missing : {1, 2}) {
    cases.push_back({"last record short by " + std::to_string(missing),
                     Header() + whole.substr(0, whole.size() - missing)});
  }
  return cases;
}

// Expects the error for unreadable content, with what naming the case and the member called.
void ExpectDamaged(const StoreError& error, const std::string& what) {
  EXPECT_EQ(error.number, StoreError::kCannotRead) << what;
  EXPECT_EQ(error.source, FailureSource(DamagedContentFailure())) << what;
  EXPECT_EQ(error.description, "Файл данных нельзя прочитать") << what;
}

// A damaged players file: Init reports error 2, the other members error 11, Count and Current
// answer without failing, and the file keeps every byte.
TEST(StoreBadInput, DamagedPlayersFile) {
  TempDir dir;
  const auto file = dir / "vusers.ctr";
  for (const Damage& damage : DamagedPlayersFiles()) {
    WriteFileBytes(file, damage.content);
    LRNUsers users;
    users.SetPath(file.string());
    const auto init = users.Init();
    ASSERT_FALSE(init.Ok()) << damage.name;
    EXPECT_EQ(init.Error().number, StoreError::kInvalidFile) << damage.name;
    EXPECT_EQ(init.Error().source, "LRNUsers") << damage.name;

    // The calls go on after the failed Init, since each member has to detect the damage itself and
    // not write a new list over it.
    const auto added = users.UserAdd("Яна");
    ASSERT_FALSE(added.Ok()) << damage.name;
    ExpectDamaged(added.Error(), damage.name + ": UserAdd");
    const auto removed = users.UserRemove("Кира");
    ASSERT_FALSE(removed.Ok()) << damage.name;
    ExpectDamaged(removed.Error(), damage.name + ": UserRemove");
    const auto list = users.UsersGet();
    ASSERT_FALSE(list.Ok()) << damage.name;
    ExpectDamaged(list.Error(), damage.name + ": UsersGet");
    EXPECT_EQ(users.Count(), 0) << damage.name;
    // SetCurrent gives no result to check here, so the empty Current and the unchanged bytes below
    // show that nothing was stored.
    users.SetCurrent("Яна");
    EXPECT_EQ(users.Current(), "") << damage.name;
    EXPECT_EQ(ReadFileBytes(file), damage.content) << damage.name;
  }
}

// A damaged results file: every member but Init reports error 11, and the file keeps every byte.
TEST(StoreBadInput, DamagedResultsFile) {
  TempDir dir;
  const auto file = dir / "vgames.ctr";
  for (const Damage& damage : DamagedResultsFiles()) {
    WriteFileBytes(file, damage.content);
    LRNSesss results;
    results.SetPath(file.string());
    const auto init = results.Init();
    // Matches the case name given in DamagedResultsFiles; renaming it there would send that case
    // into the branch that expects success.
    if (damage.name == "wrong magic") {
      ASSERT_FALSE(init.Ok());
      EXPECT_EQ(init.Error().number, StoreError::kInvalidFile);
      EXPECT_EQ(init.Error().source, "LRNSess");
    } else {
      EXPECT_TRUE(init.Ok()) << damage.name;  // Init looks at the magic only
    }

    // Starts as true so that the later check proves GameAdd clears it even when it fails. The time
    // of 100 would beat the stored 400 and 500.
    bool isBest = true;
    const auto added = results.GameAdd("Мила", "{G}", Currency::FromWhole(100), 6, isBest);
    ASSERT_FALSE(added.Ok()) << damage.name;
    ExpectDamaged(added.Error(), damage.name + ": GameAdd");
    EXPECT_FALSE(isBest) << damage.name;
    const auto removed = results.GameRemove("Кира");
    ASSERT_FALSE(removed.Ok()) << damage.name;
    ExpectDamaged(removed.Error(), damage.name + ": GameRemove");
    Currency best, average;
    int32_t grade = 0, wins = 0;
    const auto stat = results.GetStat("Кира", "{G}", best, average, grade, wins);
    ASSERT_FALSE(stat.Ok()) << damage.name;
    ExpectDamaged(stat.Error(), damage.name + ": GetStat");
    std::string holder;
    const auto record = results.BestAbs("{G}", best, holder);
    ASSERT_FALSE(record.Ok()) << damage.name;
    ExpectDamaged(record.Error(), damage.name + ": BestAbs");
    const auto all = results.RecordsGet();
    ASSERT_FALSE(all.Ok()) << damage.name;
    ExpectDamaged(all.Error(), damage.name + ": RecordsGet");
    EXPECT_EQ(ReadFileBytes(file), damage.content) << damage.name;
  }
}

// A file far larger than a players file can be is refused before it is read into memory, and
// kept.
TEST(StoreBadInput, OversizedPlayersFile) {
  TempDir dir;
  const auto file = dir / "vusers.ctr";
  // The first 83 bytes are a valid file with one name, so only the 5 MiB of zeros after them can
  // cause the refusal.
  const std::string content = Header() + TextArray({kZunta}) + std::string(5 << 20, '\0');
  WriteFileBytes(file, content);
  LRNUsers users;
  users.SetPath(file.string());
  // Braced initialisers run left to right, so Init comes before UserAdd. Here Init gives the same
  // error number as UserAdd, unlike for damaged content.
  const StoreResult<bool> results[] = {users.Init(), users.UserAdd("Яна")};
  for (const auto& result : results) {
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.Error().number, StoreError::kCannotRead);
    EXPECT_EQ(result.Error().source, FailureSource(EFBIG));
  }
  EXPECT_EQ(ReadFileBytes(file), content);
}

}  // namespace
}  // namespace zunta
