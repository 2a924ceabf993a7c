/*
 * Checks the log of finished plays at two levels: the text of a single row, and the log file as
 * several programs share it. The row tests call the encoder and decoder directly. The file tests
 * run on a fixture with its own temporary folder and compare raw bytes as well as the plays read
 * back. Play builds the same record for the same arguments, so expected bytes and expected plays
 * are rebuilt by calling it again. The later tests add failing writes and competing processes.
 */
#include "core/players/play_log.h"

#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/players/play_record.h"
#include "fault_file_system.h"
#include "temp_dir.h"

namespace zunta {
namespace {

namespace format = play_log_format;
using testing::CallKind;
using testing::FaultPlan;
using testing::FaultyFileSystem;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

// Two calls with equal arguments must give equal records, as the expected values below depend on
// it. That is why the time is a fixed text and not the clock.
PlayRecord Play(std::string nick, int64_t hundredths = 1234, PlayEnding ending = PlayEnding::Won) {
  PlayRecord play;
  play.Time = "2025-01-05T10:15:30+03:00";
  play.Machine = "{5F3A9C0D-1E2B-4A6F-8C7D-9E0A1B2C3D4E}";
  play.Nick = std::move(nick);
  play.Game = "0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A";
  play.Hundredths = hundredths;
  play.Grade = 5;
  play.Ending = ending;
  return play;
}

// Joins all the fields into one text, so that whole lists of plays compare with EXPECT_EQ and a
// mismatch prints readably. The bar is not escaped, so test pseudonyms should not contain one.
std::string Describe(const PlayRecord& play) {
  return play.Time + "|" + play.Machine + "|" + play.Nick + "|" + play.Game + "|" +
         std::to_string(play.Hundredths) + "|" + std::to_string(play.Grade) + "|" +
         std::string(format::PlayEndingWord(play.Ending));
}

// A failed read marks the test as failed but does not stop it; the plays gathered up to then are
// still returned. The flag that tells a missing log from an empty one is dropped here.
std::vector<std::string> ReadAll(PlayLog& log) {
  std::vector<std::string> plays;
  const auto read = log.Read([&](const PlayRecord& play) { plays.push_back(Describe(play)); });
  EXPECT_TRUE(read.Ok()) << (read.Ok() ? "" : read.Error().description + read.Error().source);
  return plays;
}

// Every text comes back as it went in, whatever a spreadsheet or the line structure would make
// of it; only control characters are replaced, and the row shows what a spreadsheet sees.
TEST(PlayLogFormat, TextsComeBackAsWritten) {
  struct Case {
    const char* nick;
    const char* field;  // the pseudonym's field as the row holds it
    const char* back;   // what reading gives
  };
  // The apostrophe goes in before the quoting: =a;"b" becomes '=a;"b" and then, because of the
  // semicolon and the quotes, "'=a;""b""". A pseudonym that already starts with an apostrophe gets
  // a second one, so that reading can take exactly one off. A tab is kept, though a leading one
  // earns the apostrophe. The literals with "break" are split because b is a hex digit and would
  // be read as part of the \xBD escape.
  const Case cases[] = {
      {"Кира", "Кира", "Кира"},
      {"a;b", "\"a;b\"", "a;b"},
      {"say \"hi\"", "\"say \"\"hi\"\"\"", "say \"hi\""},
      {"=1+2", "'=1+2", "=1+2"},
      {"  -3", "'  -3", "  -3"},
      {"+7", "'+7", "+7"},
      {"@cmd", "'@cmd", "@cmd"},
      {"'quoted", "''quoted", "'quoted"},
      {"a\tb", "a\tb", "a\tb"},
      {"\tx", "'\tx", "\tx"},
      {"line\nbreak",
       "line\xEF\xBF\xBD"
       "break",
       "line\xEF\xBF\xBD"
       "break"},
      {"esc\x1B[31m", "esc\xEF\xBF\xBD[31m", "esc\xEF\xBF\xBD[31m"},
      {"=a;\"b\"", "\"'=a;\"\"b\"\"\"", "=a;\"b\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nick);
    const std::string line = format::EncodeLine(Play(c.nick));
    EXPECT_EQ(line, "2025-01-05T10:15:30+03:00;{5F3A9C0D-1E2B-4A6F-8C7D-9E0A1B2C3D4E};" +
                        std::string(c.field) +
                        ";0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A;1234;5;победа\r\n");
    // Only the line feed is taken off, so the decoder is handed the carriage return too and must
    // not count it as part of the last word.
    const auto back = format::DecodeLine(std::string_view(line).substr(0, line.size() - 1));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Nick, c.back);
    EXPECT_EQ(back->Hundredths, 1234);
    EXPECT_EQ(back->Grade, 5);
  }
  for (const PlayEnding ending : {PlayEnding::Won, PlayEnding::WonOnLastTry, PlayEnding::Lost,
                                  PlayEnding::Stopped, PlayEnding::TimeLimit}) {
    PlayRecord play = Play("Мила", 0, ending);
    // No grade is stored as 0 and must survive the round trip, although 1 is refused in the next
    // test.
    play.Grade = 0;
    const std::string line = format::EncodeLine(play);
    const auto back = format::DecodeLine(std::string_view(line).substr(0, line.size() - 1));
    ASSERT_TRUE(back.has_value()) << line;
    EXPECT_EQ(Describe(*back), Describe(play));
  }
}

// A row that is not a whole play is never taken for one: the header, cut rows, damaged fields.
TEST(PlayLogFormat, RowsThatAreNoPlayAreRefused) {
  // The sound row comes first: without it, the rows below could all be refused for some fault they
  // share. Its short machine and game fields show that the decoder does not insist on a length
  // there.
  const std::string good = "2025-01-05T10:15:30+03:00;M;Кира;0A;1234;5;победа";
  ASSERT_TRUE(format::DecodeLine(good).has_value());
  const std::string header = format::Header();
  // Apart from the empty one, each row spoils the sound row in one place, so a wrongly accepted
  // row points at the check that let it in. 2147483648 is one more than a signed 32-bit number
  // holds, and 2023 has no 29 February.
  const char* const rows[] = {
      "",
      "2025-01-05T10:15:30+03:00;M;Кира;0A;1234;5;побе",
      "2025-01-05T10:15:30+03:00;M;Кира;0A;1234;5",
      "2025-01-05T10:15:30+03:00;M;Кира;0A;1234;5;победа;x",
      "2025-01-05 10:15:30+03:00;M;Кира;0A;1234;5;победа",
      "2025-01-05T10:15:30;M;Кира;0A;1234;5;победа",
      "2023-02-29T10:15:30+03:00;M;Кира;0A;1234;5;победа",
      "2025-13-05T10:15:30+03:00;M;Кира;0A;1234;5;победа",
      "2025-01-05T24:15:30+03:00;M;Кира;0A;1234;5;победа",
      "2025-01-05T10:15:30+03:0;M;Кира;0A;1234;5;победа",
      "2025-01-05T10:15:30+03:00;M;;0A;1234;5;победа",
      "2025-01-05T10:15:30+03:00;M;Кира;;1234;5;победа",
      "2025-01-05T10:15:30+03:00;M;Кира;0A;-1;5;победа",
      "2025-01-05T10:15:30+03:00;M;Кира;0A;2147483648;5;победа",
      "2025-01-05T10:15:30+03:00;M;Кира;0A;12.5;5;победа",
      "2025-01-05T10:15:30+03:00;M;Кира;0A;1234;1;победа",
      "2025-01-05T10:15:30+03:00;M;Кира;0A;1234;7;победа",
      "2025-01-05T10:15:30+03:00;M;\"Кира;0A;1234;5;победа",
      "2025-01-05T10:15:30+03:00;M;\"Ки\"ра;0A;1234;5;победа",
  };
  EXPECT_FALSE(format::DecodeLine(header.substr(0, header.size() - 2)).has_value());
  for (const char* row : rows) EXPECT_FALSE(format::DecodeLine(row).has_value()) << row;
}

// The time stamp is the local time with its offset, and its date is what DayOf reads back.
TEST(PlayLogFormat, TimeStampsAndDays) {
  const std::string now = format::TimeStamp(1736061330);  // 2025-01-05T07:15:30Z
  EXPECT_TRUE(std::regex_match(now, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)")))
      << now;
  ASSERT_TRUE(format::DayOf(now).has_value());
  // The stamp is in the zone of the machine that runs the test. At UTC-8 this moment is 23:15 on 4
  // January, day 20092, so a day either side of 20093 is allowed.
  EXPECT_LE(*format::DayOf(now), 20094);
  EXPECT_GE(*format::DayOf(now), 20092);
  EXPECT_EQ(format::DayOf("1970-01-01T00:00:00Z"), 0);
  // The day is the date as written, not converted to UTC: this moment is already 6 January in UTC,
  // day 20094, yet 20093 is expected.
  EXPECT_EQ(format::DayOf("2025-01-05T23:59:59-11:00"), 20093);
  EXPECT_EQ(format::DayOf("2024-02-29T12:00:00+01:00"), 19782);
  // 2100 divides by 100 but not by 400, so it is no leap year.
  EXPECT_FALSE(format::DayOf("2100-02-29T12:00:00+01:00").has_value());
  EXPECT_EQ(format::DateText(20093), "05.01.2025");
  EXPECT_EQ(format::DateText(19782), "29.02.2024");
  EXPECT_EQ(format::DateText(0), "01.01.1970");
}

class PlayLogTest : public ::testing::Test {
 protected:
  PlayLogTest() { log.SetPath(path); }

  // The order of these members matters: path is made from dir, so dir has to be declared before
  // it.
  TempDir dir;
  std::string path = (dir / "vplays.csv").string();
  PlayLog log;
};

// The first play makes the file with its header; later ones are appended in order.
TEST_F(PlayLogTest, AppendsBehindTheHeader) {
  EXPECT_EQ(PlayLog::PathBeside((dir / "vgames.ctr").string()), path);
  {
    // Reading a missing log succeeds with the value false, calls back for no play and does not
    // create the file.
    const auto read = log.Read([](const PlayRecord&) { ADD_FAILURE(); });
    ASSERT_TRUE(read.Ok());
    EXPECT_FALSE(read.Value());
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  ASSERT_TRUE(log.Append(Play("Кира", 100)).Ok());
  ASSERT_TRUE(log.Append(Play("Мила", 200, PlayEnding::Lost)).Ok());
  EXPECT_EQ(ReadFileBytes(path), format::Header() + format::EncodeLine(Play("Кира", 100)) +
                                     format::EncodeLine(Play("Мила", 200, PlayEnding::Lost)));
  EXPECT_EQ(ReadAll(log),
            (std::vector<std::string>{Describe(Play("Кира", 100)),
                                      Describe(Play("Мила", 200, PlayEnding::Lost))}));
  PlayLog unset;
  EXPECT_FALSE(unset.Append(Play("Кира")).Ok());
}

// A line cut off by a crash is passed over, and the next play is not glued to it.
TEST_F(PlayLogTest, ACutLastLineIsPassedOverAndEnded) {
  const std::string first = format::EncodeLine(Play("Кира", 100));
  // Forty bytes end inside the machine field: 25 of time, a semicolon and 14 of the identifier.
  // The piece has no line end, so without the one Append puts in, the next play would run on from
  // it and be lost as well.
  const std::string cut = format::EncodeLine(Play("Мила", 200)).substr(0, 40);
  WriteFileBytes(path, format::Header() + first + cut);
  EXPECT_EQ(ReadAll(log), std::vector<std::string>{Describe(Play("Кира", 100))});
  ASSERT_TRUE(log.Append(Play("Лада", 300)).Ok());
  EXPECT_EQ(ReadFileBytes(path),
            format::Header() + first + cut + "\r\n" + format::EncodeLine(Play("Лада", 300)));
  EXPECT_EQ(ReadAll(log),
            (std::vector<std::string>{Describe(Play("Кира", 100)), Describe(Play("Лада", 300))}));
}

// Rows of any length, hand-written ones and blank ones cost the reader no more than a line's room
// and hide none of the plays around them; plays are found across the reader's pieces.
TEST_F(PlayLogTest, ReadsAroundRowsThatAreNoPlays) {
  std::string bytes = format::Header();
  std::vector<std::string> expected;
  // The pseudonym and the time both carry the number of the row, so a play that is lost, doubled
  // or out of place shows up in the comparison. The rows come to some 400 KB.
  for (int i = 0; i < 3000; ++i) {
    bytes += format::EncodeLine(Play("Ученик" + std::to_string(i), i));
    expected.push_back(Describe(Play("Ученик" + std::to_string(i), i)));
    if (i == 10) bytes += std::string(PlayLog::kLongestLine * 40, 'x') + "\n";
    // Three blank rows: one ended by CR LF, one by LF alone, and one of spaces.
    if (i == 20) bytes += "\r\n\n   \n";
    if (i == 30) bytes += "Примечание учителя: проверить\r\n";
  }
  WriteFileBytes(path, bytes);
  EXPECT_EQ(ReadAll(log), expected);
}

// Renaming and removing touch the pupil's plays only (in any letter case); every other row stays
// byte for byte, a log that gets shorter ends where its rows end, and a missing log is no error.
TEST_F(PlayLogTest, RenamesAndRemovesOnePupilsPlays) {
  {
    const auto none = log.RenamePupil("Кира", "Кирилл");
    ASSERT_TRUE(none.Ok());
    EXPECT_EQ(none.Value(), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  const std::string note = "заметка от руки\r\n";
  WriteFileBytes(path, format::Header() + format::EncodeLine(Play("Кира", 1)) + note +
                           format::EncodeLine(Play("Мила", 2)) +
                           format::EncodeLine(Play("КИРА", 3)));
  // The new name is 12 bytes longer in UTF-8 (20 against 8), so both rows grow and everything
  // behind them has to move.
  const auto renamed = log.RenamePupil("кира", "Александра");
  ASSERT_TRUE(renamed.Ok());
  EXPECT_EQ(renamed.Value(), 2);
  EXPECT_EQ(ReadFileBytes(path), format::Header() + format::EncodeLine(Play("Александра", 1)) +
                                     note + format::EncodeLine(Play("Мила", 2)) +
                                     format::EncodeLine(Play("Александра", 3)));

  // Now each of the two rows loses 16 bytes. If the file were not cut to its new length, 32 old
  // bytes would remain behind the last row.
  const auto shorter = log.RenamePupil("Александра", "Ая");
  ASSERT_TRUE(shorter.Ok());
  EXPECT_EQ(shorter.Value(), 2);
  EXPECT_EQ(ReadFileBytes(path), format::Header() + format::EncodeLine(Play("Ая", 1)) + note +
                                     format::EncodeLine(Play("Мила", 2)) +
                                     format::EncodeLine(Play("Ая", 3)));

  const auto removed = log.RemovePupil("ая");
  ASSERT_TRUE(removed.Ok());
  EXPECT_EQ(removed.Value(), 2);
  EXPECT_EQ(ReadFileBytes(path), format::Header() + note + format::EncodeLine(Play("Мила", 2)));
  const auto again = log.RemovePupil("Ая");
  ASSERT_TRUE(again.Ok());
  EXPECT_EQ(again.Value(), 0);
  // A journal left behind after a finished rewrite would count as a failure here.
  EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
}

// A write that fails leaves the log as it was: no half line from an append, no half rewrite.
TEST_F(PlayLogTest, AFailingWriteLeavesTheLogAsItWas) {
  ASSERT_TRUE(log.Append(Play("Кира", 1)).Ok());
  ASSERT_TRUE(log.Append(Play("Мила", 2)).Ok());
  const std::string before = ReadFileBytes(path);
  int fired = 0;
  // Each round fails a later write, so the fault lands at a different step of the append and of
  // the rename. An operation may finish in fewer than n writes; FirstFailed then returns null and
  // the operation has to be undone.
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    const auto plan = std::make_shared<FaultPlan>();
    // The log owns its file system, while the plan is shared, so the test can still arm it and ask
    // it afterwards.
    PlayLog faulty(std::make_unique<FaultyFileSystem>(plan));
    faulty.SetPath(path);
    plan->Arm(CallKind::kWrite, n, ENOSPC, false);
    const auto appended = faulty.Append(Play("Лада", 3));
    if (plan->FirstFailed() != nullptr) {
      ++fired;
      EXPECT_FALSE(appended.Ok());
      EXPECT_EQ(ReadFileBytes(path), before);
    } else {
      // The log without faults takes the play out again, so that the rename below and the next
      // round start from the same two plays.
      ASSERT_TRUE(log.RemovePupil("Лада").Ok());
    }
    plan->Arm(CallKind::kWrite, n, ENOSPC, false);
    const auto renamed = faulty.RenamePupil("Кира", "Кирилл");
    if (plan->FirstFailed() != nullptr) {
      ++fired;
      EXPECT_FALSE(renamed.Ok());
      // The rename is judged by what a fresh PlayLog reads, not by the raw bytes as the append is.
      // The file itself need not be restored yet when RenamePupil returns.
      PlayLog reader;
      reader.SetPath(path);
      EXPECT_EQ(ReadAll(reader),
                (std::vector<std::string>{Describe(Play("Кира", 1)), Describe(Play("Мила", 2))}));
    } else {
      ASSERT_TRUE(log.RenamePupil("Кирилл", "Кира").Ok());
    }
  }
  // Guards against a test that passes because hardly any fault ever struck: at least three of the
  // eight attempts must have failed.
  EXPECT_GE(fired, 3);
}

// Machines that finish plays at the same moment each get their whole line into the log: the
// exclusive lock keeps the appends apart.
TEST_F(PlayLogTest, AppendsOfManyProcessesStayWhole) {
#if defined(_WIN32)
  GTEST_SKIP() << "forks the machines, and Windows has no fork";
#else
  constexpr int kProcesses = 6;
  constexpr int kPlays = 40;
  std::vector<pid_t> children;
  for (int child = 0; child < kProcesses; ++child) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Each child opens the log for itself, as a separate machine would, instead of using the
      // fixture's object copied by fork.
      PlayLog own;
      own.SetPath(path);
      for (int i = 0; i < kPlays; ++i) {
        // _exit ends the child on the spot, without the fixture's teardown or the remaining tests,
        // which belong to the parent. The exit status is how a failed append reaches the parent.
        if (!own.Append(Play("Ученик" + std::to_string(child), i)).Ok()) _exit(1);
      }
      _exit(0);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // Holds the number each child's next play must have. Plays of different children may mix freely,
  // but those of one child must appear as 0, 1, 2 and so on.
  std::vector<int> next(kProcesses, 0);
  int plays = 0;
  ASSERT_TRUE(log.Read([&](const PlayRecord& play) {
                   const int child = std::stoi(play.Nick.substr(std::string("Ученик").size()));
                   EXPECT_EQ(play.Hundredths, next[static_cast<size_t>(child)]++);
                   ++plays;
                 })
                  .Ok());
  EXPECT_EQ(plays, kProcesses * kPlays);
  const std::string bytes = ReadFileBytes(path);
  EXPECT_EQ(bytes.find(format::Header()), 0u);
  // No log exists when the children start, so several may find it missing at once; still, just one
  // header may be written.
  EXPECT_EQ(bytes.find(format::Header(), 1), std::string::npos);
#endif
}

}  // namespace
}  // namespace zunta
