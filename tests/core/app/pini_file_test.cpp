#include "core/app/pini_file.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "bound_by_rights.h"
#include "system_support.h"
#include "temp_dir.h"

namespace zunta {
namespace {

namespace fs = std::filesystem;
using testing::Findings;
using testing::HandOver;
using testing::ReadFileBytes;
using testing::RunBoundByRights;
using testing::TempDir;
using testing::WriteFileBytes;

// Windows-1251 bytes of the Cyrillic words the cases use.
const std::string kSettingsWord = "\xCD\xE0\xF1\xF2\xF0\xEE\xE9\xEA\xE8";  // Настройки
const std::string kKeyWord = "\xCA\xEB\xFE\xF7";                           // Ключ
const std::string kNameWord = "\xC7\xF3\xED\xF2\xE0";                      // Зунта

class IniFileTest : public ::testing::Test {
 protected:
  fs::path FilePath() const { return dir_ / "ZUNTA.ini"; }
  PIniFile Ini() const { return PIniFile(FilePath().string()); }
  void Given(const std::optional<std::string>& text) const {
    if (text) WriteFileBytes(FilePath(), *text);
  }
  std::string Text() const { return ReadFileBytes(FilePath()); }
  bool Exists() const { return fs::exists(FilePath()); }
  // No temporary file of a write may stay behind.
  int EntriesInFolder() const {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_.Path())) ++n;
    return n;
  }

  TempDir dir_;
};

struct ReadCase {
  const char* what;
  std::string file;
  std::string section;
  std::string key;
  std::string asString;  // ReadString with default "dflt"
  int32_t asLong;        // ReadLong with default 77
};

// Every reading rule: matching of names, trimming, quotes, line ends, what counts as a line.
TEST_F(IniFileTest, ReadsFollowTheProfileRules) {
  const std::string longValue(250, 'v');
  const ReadCase cases[] = {
      {"plain key", "[Sounds]\r\nSoundStart=1\r\n", "Sounds", "SoundStart", "1", 1},
      {"key absent", "[Sounds]\r\nSoundStart=1\r\n", "Sounds", "SoundClose", "dflt", 77},
      {"section absent", "[Sounds]\r\nSoundStart=1\r\n", "Main", "SoundStart", "dflt", 77},
      {"empty value is not the default", "[Main]\r\nLeft=\r\n", "Main", "Left", "", 0},
      {"blank value is empty", "[Main]\r\nLeft=  \t \r\n", "Main", "Left", "", 0},
      {"letters read as 0", "[Sounds]\r\nSoundBoo=abc\r\n", "Sounds", "SoundBoo", "abc", 0},
      {"Latin case ignored", "[sOUNDS]\r\nsoundstart=1\r\n", "Sounds", "SoundStart", "1", 1},
      {"Cyrillic case ignored", "[" + kSettingsWord + "]\r\n" + kKeyWord + "=5\r\n", "НАСТРОЙКИ",
       "ключ", "5", 5},
      {"Cyrillic value", "[Main]\r\nUser=" + kNameWord + "\r\n", "Main", "User", "Зунта", 0},
      {"blanks around names and value", "  [ Main ]  \r\n\t Left \t=\t 120 \t\r\n", "Main", "Left",
       "120", 120},
      {"blanks inside a value stay", "[Main]\r\nPath= a  b \r\n", "Main", "Path", "a  b", 0},
      {"LF line ends", "[Main]\nLeft=5\nTop=6\n", "Main", "Top", "6", 6},
      {"last line without a line end", "[Main]\r\nLeft=5", "Main", "Left", "5", 5},
      {"first matching key", "[Main]\r\nA=1\r\na=2\r\n", "Main", "A", "1", 1},
      {"first matching section only", "[Main]\r\nA=1\r\n[main]\r\nA=2\r\nB=3\r\n", "Main", "B",
       "dflt", 77},
      {"key of the next section not seen", "[Main]\r\n[Sounds]\r\nA=1\r\n", "Main", "A", "dflt",
       77},
      {"text after the bracket ignored", "[Main] ; window\r\nLeft=4\r\n", "Main", "Left", "4", 4},
      {"double quotes removed", "[Main]\r\nA=\"a b\"\r\n", "Main", "A", "a b", 0},
      {"single quotes removed", "[Main]\r\nA=' 12'\r\n", "Main", "A", " 12", 12},
      {"quoted number", "[Main]\r\nA=\"12\"\r\n", "Main", "A", "12", 12},
      {"unpaired quote kept", "[Main]\r\nA=\"abc\r\n", "Main", "A", "\"abc", 0},
      {"mixed quotes kept", "[Main]\r\nA=\"abc'\r\n", "Main", "A", "\"abc'", 0},
      {"lone quote kept", "[Main]\r\nA=\"\r\n", "Main", "A", "\"", 0},
      {"value holds later equals signs", "[Main]\r\nA=b=c\r\n", "Main", "A", "b=c", 0},
      {"key above every section", "A=1\r\n[Main]\r\n", "Main", "A", "dflt", 77},
      {"comment line means nothing", "[Main]\r\n;A=1\r\n", "Main", "A", "dflt", 77},
      {"other lines mean nothing", "[Main]\r\njust text\r\nA=3\r\n", "Main", "A", "3", 3},
      {"key without equals sign", "[Main]\r\nA\r\n", "Main", "A", "dflt", 77},
      {"value cut to 199 characters", "[Main]\r\nA=" + longValue + "\r\n", "Main", "A",
       std::string(199, 'v'), 0},
      {"empty double quotes read as empty", "[Main]\r\nA=\"\"\r\n", "Main", "A", "", 0},
      {"empty single quotes read as empty", "[Main]\r\nA=''\r\n", "Main", "A", "", 0},
      {"byte order mark before the first section", "\xEF\xBB\xBF[Main]\r\nLeft=5\r\n", "Main",
       "Left", "5", 5},
      {"two byte order marks before the first section",
       "\xEF\xBB\xBF\xEF\xBB\xBF[Main]\r\nLeft=5\r\n", "Main", "Left", "5", 5},
      {"byte order mark before a key above the sections", "\xEF\xBB\xBF A=1\r\n[Main]\r\nA=2\r\n",
       "Main", "A", "2", 2},
      {"byte order mark elsewhere is part of a name", "[Main]\r\n\xEF\xBB\xBFLeft=5\r\n", "Main",
       "Left", "dflt", 77},
      {"lone CR line ends", "[Main]\rLeft=5\rTop=6\r", "Main", "Top", "6", 6},
      {"lone CR line ends, last line without one", "[Sounds]\rA=1\r[Main]\rTop=4", "Main", "Top",
       "4", 4},
      {"a CR before CR LF ends its line", "[Main]\r\nLeft=5\r\r\nTop=6\r\n", "Main", "Left", "5",
       5},
      {"mixed line ends", "[Sounds]\rA=1\n[Main]\r\nLeft=3\rTop=4\n", "Main", "Top", "4", 4},
      {"number after 99 characters ignored", "[Main]\r\nA=" + std::string(98, '0') + "12\r\n",
       "Main", "A", std::string(98, '0') + "12", 1},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileBytes(FilePath(), c.file);
    EXPECT_EQ(Ini().ReadString(c.section, c.key, "dflt"), c.asString);
    EXPECT_EQ(Ini().ReadLong(c.section, c.key, 77), c.asLong);
  }
}

// ReadLong takes decimal integers only; every other text is 0, never a part of it.
TEST(SettingsNumberTest, OnlyWholeDecimalIntegersConvert) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {
      {"1", 1},
      {"-5", -5},
      {"+8", 8},
      {" 7 ", 7},
      {"\t7", 7},
      {"007", 7},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"2147483648", 0},
      {"-2147483649", 0},
      {"99999999999999999999999999", 0},
      {"", 0},
      {"-", 0},
      {"- 5", 0},
      {"12abc", 0},
      {"abc", 0},
      {"0x10", 0},
      {"&H10", 0},
      {"1.5", 0},
      {"1e3", 0},
      {"1 2", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SettingsNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

// A missing file reads as defaults and is not created by reading.
TEST_F(IniFileTest, MissingFileGivesDefaults) {
  EXPECT_EQ(Ini().ReadString("Main", "Left", "d"), "d");
  EXPECT_EQ(Ini().ReadLong("Main", "Left", -3), -3);
  EXPECT_FALSE(Exists());
}

// Defaults pass through the same buffer as values: cut to 199 characters of the code page, and
// like the platform's profile read without their trailing blanks, in a missing file or not.
TEST_F(IniFileTest, DefaultIsCutAndConvertedLikeAValue) {
  const struct {
    std::string defaultValue;
    std::string read;
  } cases[] = {
      {std::string(300, 'd'), std::string(199, 'd')},
      {"日本", "??"},
      {"  dflt  ", "  dflt"},
      {"\tdflt \t", "\tdflt"},
      {"   ", ""},
      {"d f ", "d f"},
      {std::string(198, 'd') + " x", std::string(198, 'd') + " "},
  };
  for (const std::optional<std::string>& file :
       {std::optional<std::string>(), std::optional<std::string>("[Main]\r\nB=1\r\n")}) {
    fs::remove(FilePath());
    Given(file);
    for (const auto& c : cases) {
      EXPECT_EQ(Ini().ReadString("Main", "A", c.defaultValue), c.read)
          << '"' << c.defaultValue << '"';
    }
  }
  // A value that is there is not a default: its own blanks are trimmed on both sides.
  Given("[Main]\r\nA=  v  \r\n");
  EXPECT_EQ(Ini().ReadString("Main", "A", "  dflt  "), "v");
}

struct WriteCase {
  const char* what;
  std::optional<std::string> before;  // nullopt: no file
  std::string section;
  std::string key;
  std::string value;
  std::string after;
};

// Writes change one line or add one, and keep every other byte of the file.
TEST_F(IniFileTest, WritesKeepTheRestOfTheFile) {
  const WriteCase cases[] = {
      {"creates the file", std::nullopt, "Main", "Left", "5", "[Main]\r\nLeft=5\r\n"},
      {"fills an empty file", "", "Main", "Left", "5", "[Main]\r\nLeft=5\r\n"},
      {"replaces in place",
       "; settings\r\n[Main]\r\nLeft = 1\r\nTop=2\r\n\r\n[Sounds]\r\nSoundStart=1\r\n", "Main",
       "left", "300",
       "; settings\r\n[Main]\r\nLeft = 300\r\nTop=2\r\n\r\n[Sounds]\r\nSoundStart=1\r\n"},
      {"adds a key at the end of its section", "[Main]\r\nLeft=1\r\n\r\n[Sounds]\r\nA=1\r\n",
       "Main", "Top", "2", "[Main]\r\nLeft=1\r\nTop=2\r\n\r\n[Sounds]\r\nA=1\r\n"},
      {"adds a key to an empty last section", "[Main]", "Main", "A", "1", "[Main]\r\nA=1\r\n"},
      {"adds a section after a last line without line end", "[Main]\r\nLeft=1", "Sounds", "A", "0",
       "[Main]\r\nLeft=1\r\n[Sounds]\r\nA=0\r\n"},
      {"last line ending in a lone CR gets its LF, not a second CR", "[Main]\r\nLeft=1\r", "Sounds",
       "A", "0", "[Main]\r\nLeft=1\r\n[Sounds]\r\nA=0\r\n"},
      {"key added after a last line ending in a lone CR", "[Main]\r\nLeft=1\r", "Main", "Top", "2",
       "[Main]\r\nLeft=1\r\nTop=2\r\n"},
      {"LF lines kept, the written line in CR LF", "[Main]\nLeft=1\nTop=2\n", "Main", "Left", "7",
       "[Main]\nLeft=7\r\nTop=2\n"},
      {"names in other case", "[MAIN]\r\nLEFT=1\r\n", "main", "left", "2", "[MAIN]\r\nLEFT=2\r\n"},
      {"first of two keys", "[Main]\r\nA=1\r\nA=2\r\n", "Main", "A", "9",
       "[Main]\r\nA=9\r\nA=2\r\n"},
      {"first of two sections", "[Main]\r\nB=1\r\n[Main]\r\nA=1\r\n", "Main", "A", "5",
       "[Main]\r\nB=1\r\nA=5\r\n[Main]\r\nA=1\r\n"},
      {"quoted value replaced", "[Main]\r\nA=\"x\"\r\n", "Main", "A", "y", "[Main]\r\nA=y\r\n"},
      {"value with blanks and quotes written as given", "[Main]\r\n", "Main", "A", " 'q' ",
       "[Main]\r\nA= 'q' \r\n"},
      {"names trimmed", std::nullopt, " Main\t", " Left ", "5", "[Main]\r\nLeft=5\r\n"},
      {"Cyrillic in the code page", std::nullopt, "Настройки", "Ключ", "Зунта",
       "[" + kSettingsWord + "]\r\n" + kKeyWord + "=" + kNameWord + "\r\n"},
      {"Cyrillic name in other case", "[" + kSettingsWord + "]\r\n" + kKeyWord + "=1\r\n",
       "НАСТРОЙКИ", "КЛЮЧ", "2", "[" + kSettingsWord + "]\r\n" + kKeyWord + "=2\r\n"},
      {"characters outside the code page", std::nullopt, "Main", "A", "日本", "[Main]\r\nA=??\r\n"},
      {"byte order mark dropped, first section found", "\xEF\xBB\xBF[Main]\r\nLeft=1\r\n", "Main",
       "Left", "2", "[Main]\r\nLeft=2\r\n"},
      {"byte order mark dropped when a section is added", "\xEF\xBB\xBF[Main]\r\nLeft=1\r\n",
       "Sounds", "A", "0", "[Main]\r\nLeft=1\r\n[Sounds]\r\nA=0\r\n"},
      {"byte order mark dropped when the value is already there",
       "\xEF\xBB\xBF[Main]\r\nLeft=1\r\n", "Main", "Left", "1", "[Main]\r\nLeft=1\r\n"},
      {"two byte order marks dropped, the section they hid found",
       "\xEF\xBB\xBF\xEF\xBB\xBF[Main]\r\nTop=1\r\n", "Main", "Left", "2",
       "[Main]\r\nTop=1\r\nLeft=2\r\n"},
      {"file of a byte order mark only", "\xEF\xBB\xBF", "Main", "Left", "5",
       "[Main]\r\nLeft=5\r\n"},
      {"lone CR lines kept, the written line in CR LF", "[Main]\rLeft=1\rTop=2\r", "Main", "Left",
       "7", "[Main]\rLeft=7\r\nTop=2\r"},
      {"key added to a section of lone CR lines", "[Main]\rLeft=1\r[Sounds]\rA=1\r", "Main", "Top",
       "2", "[Main]\rLeft=1\r\nTop=2\r\n[Sounds]\rA=1\r"},
      {"lines that mean nothing kept", "\x01\x02junk\r\n\xFF\xFE\r\n[Main]\r\n;A=1\r\n", "Main",
       "A", "2", "\x01\x02junk\r\n\xFF\xFE\r\n[Main]\r\n;A=1\r\nA=2\r\n"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(FilePath());
    Given(c.before);
    PIniFile ini = Ini();
    EXPECT_TRUE(ini.WriteString(c.section, c.key, c.value));
    EXPECT_EQ(Text(), c.after);
    EXPECT_EQ(EntriesInFolder(), 1);
  }
}

// WriteLong stores decimal text, with a minus sign for negative values, and reads back.
TEST_F(IniFileTest, WriteLongStoresDecimalText) {
  PIniFile ini = Ini();
  EXPECT_TRUE(ini.WriteLong("Main", "Left", -15));
  EXPECT_TRUE(ini.WriteLong("Main", "Top", INT32_MIN));
  EXPECT_TRUE(ini.WriteLong("Main", "Width", 0));
  EXPECT_EQ(Text(), "[Main]\r\nLeft=-15\r\nTop=-2147483648\r\nWidth=0\r\n");
  EXPECT_EQ(ini.ReadLong("Main", "Top", 1), INT32_MIN);
}

// What the caller writes comes back unchanged, including texts near the buffer's limit.
TEST_F(IniFileTest, WrittenValuesReadBack) {
  PIniFile ini = Ini();
  for (const std::string& value :
       {std::string("Зунта Ёлка"), std::string("\\\\server\\share\\"), std::string(199, 'x')}) {
    ASSERT_TRUE(ini.WriteString("2008 Quarn ZUNTA", "NetPath", value));
    EXPECT_EQ(ini.ReadString("2008 Quarn ZUNTA", "NetPath", ""), value);
  }
}

// Calls with an empty argument do nothing at all; an empty value never clears a stored one.
TEST_F(IniFileTest, EmptyArgumentsDoNothing) {
  Given("[Main]\r\nLeft=5\r\n");
  PIniFile ini = Ini();
  EXPECT_EQ(ini.ReadString("", "Left", "d"), "");
  EXPECT_EQ(ini.ReadString("Main", "", "d"), "");
  EXPECT_EQ(ini.ReadString("  ", "Left", "d"), "");
  EXPECT_EQ(ini.ReadLong("", "Left", 9), 0);
  EXPECT_EQ(ini.ReadLong("Main", "", 9), 0);
  EXPECT_FALSE(ini.WriteString("Main", "Left", ""));
  EXPECT_FALSE(ini.WriteString("", "Left", "1"));
  EXPECT_FALSE(ini.WriteString("Main", "", "1"));
  EXPECT_FALSE(ini.WriteLong("", "Left", 1));
  EXPECT_FALSE(ini.WriteLong("Main", " ", 1));
  EXPECT_EQ(Text(), "[Main]\r\nLeft=5\r\n");

  PIniFile unnamed;
  EXPECT_EQ(unnamed.File(), "");
  EXPECT_EQ(unnamed.ReadString("Main", "Left", "d"), "");
  EXPECT_EQ(unnamed.ReadLong("Main", "Left", 9), 0);
  EXPECT_FALSE(unnamed.WriteString("Main", "Left", "1"));
  unnamed.File(FilePath().string());
  EXPECT_EQ(unnamed.ReadLong("Main", "Left", 9), 5);
}

// Texts that would make new lines or change a line's meaning are refused, file untouched.
TEST_F(IniFileTest, TextsThatWouldBreakLinesAreRefused) {
  const std::string before = "[Main]\r\nLeft=5\r\n";
  const struct {
    std::string section, key, value;
  } cases[] = {
      {"Main", "Left", "1\r\n[Evil]"},
      {"Main", "Left", "1\n2"},
      {"Main", "Left",
       std::string("1\0"
                   "2",
                   3)},
      {"Main", "Le\nft", "1"},
      {"Ma\rin", "Left", "1"},
      {"Main", "Le=ft", "1"},
      {"Ma]in", "Left", "1"},
      {"Main", "[Left", "1"},
      {"Main", ";Left", "1"},
  };
  for (const auto& c : cases) {
    Given(before);
    PIniFile ini = Ini();
    EXPECT_FALSE(ini.WriteString(c.section, c.key, c.value)) << c.section << '/' << c.key;
    EXPECT_EQ(Text(), before);
  }
}

// Binary garbage reads as defaults; a write adds its section and keeps every garbage byte.
TEST_F(IniFileTest, BinaryGarbageIsSurvived) {
  std::mt19937 random(20080101);
  std::string garbage(64 * 1024, '\0');
  for (char& b : garbage) b = static_cast<char>(random() & 0xFF);
  Given(garbage);
  PIniFile ini = Ini();
  EXPECT_EQ(ini.ReadString("Main", "Left", "d"), "d");
  EXPECT_EQ(ini.ReadLong("Main", "Left", 4), 4);
  ASSERT_TRUE(ini.WriteLong("Main", "Left", 12));
  const std::string after = Text();
  EXPECT_EQ(after.substr(0, garbage.size()), garbage);
  EXPECT_EQ(ini.ReadLong("Main", "Left", 4), 12);
}

// A line of a megabyte neither hides the keys after it nor gets changed by a write.
TEST_F(IniFileTest, VeryLongLinesAreHandled) {
  const std::string longLine(1 << 20, 'x');
  const std::string longValue = "Big=" + std::string(1 << 20, '7');
  const std::string before = "[Main]\r\n" + longLine + "\r\n" + longValue + "\r\nLeft=5\r\n";
  Given(before);
  PIniFile ini = Ini();
  EXPECT_EQ(ini.ReadLong("Main", "Left", 0), 5);
  EXPECT_EQ(ini.ReadString("Main", "Big", ""), std::string(199, '7'));
  EXPECT_EQ(ini.ReadLong("Main", "Big", 3), 0);  // 99 digits are far beyond 32 bits
  ASSERT_TRUE(ini.WriteLong("Main", "Left", 6));
  EXPECT_EQ(Text(), "[Main]\r\n" + longLine + "\r\n" + longValue + "\r\nLeft=6\r\n");
}

// Keys with no section belong to none; a write adds the section and keeps them.
TEST_F(IniFileTest, FileWithoutSections) {
  Given("Left=5\r\nTop=6\r\n");
  PIniFile ini = Ini();
  EXPECT_EQ(ini.ReadLong("Main", "Left", 1), 1);
  ASSERT_TRUE(ini.WriteLong("Main", "Left", 2));
  EXPECT_EQ(Text(), "Left=5\r\nTop=6\r\n[Main]\r\nLeft=2\r\n");
}

// Paths that name no regular file read as defaults, are refused for writes and stay as they
// are; none of them blocks. These hold for every user, root included.
TEST_F(IniFileTest, PathsThatAreNotSettingsFiles) {
  // A folder in place of the file.
  fs::create_directory(FilePath());
  EXPECT_EQ(Ini().ReadString("Main", "Left", "d"), "d");
  PIniFile folder = Ini();
  EXPECT_FALSE(folder.WriteString("Main", "Left", "1"));
  EXPECT_TRUE(fs::is_directory(FilePath()));
  fs::remove(FilePath());

  // A named pipe: opening it for reading must not wait for a writer. (Windows has none in its
  // folders.)
  if (testing::MakeNamedPipe(FilePath())) {
    EXPECT_EQ(Ini().ReadLong("Main", "Left", 8), 8);
    PIniFile pipe = Ini();
    EXPECT_FALSE(pipe.WriteLong("Main", "Left", 1));
    EXPECT_TRUE(fs::is_fifo(FilePath()));
    fs::remove(FilePath());
  }

  // A file where its folder should be: no folder to write in.
  WriteFileBytes(dir_ / "plain", "x");
  PIniFile noFolder((dir_ / "plain" / "ZUNTA.ini").string());
  EXPECT_EQ(noFolder.ReadString("Main", "Left", "d"), "d");
  EXPECT_FALSE(noFolder.WriteString("Main", "Left", "1"));
  EXPECT_EQ(ReadFileBytes(dir_ / "plain"), "x");

  // A folder that does not exist.
  PIniFile noWhere((dir_ / "absent" / "ZUNTA.ini").string());
  EXPECT_FALSE(noWhere.WriteString("Main", "Left", "1"));
  EXPECT_FALSE(fs::exists(dir_ / "absent"));
}

// A file beyond the size limit is not a settings file: defaults, and never rewritten.
TEST_F(IniFileTest, OversizedFileIsLeftAlone) {
  Given("[Main]\r\nLeft=5\r\n");
  fs::resize_file(FilePath(), PIniFile::kMaxFileBytes + 1);
  PIniFile ini = Ini();
  EXPECT_EQ(ini.ReadLong("Main", "Left", 1), 1);
  EXPECT_FALSE(ini.WriteLong("Main", "Left", 2));
  EXPECT_EQ(fs::file_size(FilePath()), PIniFile::kMaxFileBytes + 1);
  EXPECT_EQ(Text().substr(0, 16), "[Main]\r\nLeft=5\r\n");
}

// Without read rights the file cannot be rewritten without losing it: defaults, write refused.
// A read-only file stays as it is, even though its folder would let a rename replace it. Both run
// as a user whom the rights bind, also where the tests run as root.
TEST_F(IniFileTest, FilesWithoutRights) {
#if defined(_WIN32)
  GTEST_SKIP() << "the rights are the owner's, group's and others' bits of POSIX; Windows keeps "
                  "access lists";
#endif
  const std::string before = "[Main]\r\nLeft=5\r\n";
  const fs::path unreadable = dir_ / "unreadable.ini";
  const fs::path readOnly = dir_ / "read-only.ini";
  WriteFileBytes(unreadable, before);
  WriteFileBytes(readOnly, before);
  for (const fs::path& path : {dir_.Path(), unreadable, readOnly}) HandOver(path);
  fs::permissions(unreadable, fs::perms::none);
  fs::permissions(readOnly, fs::perms::owner_read);

  std::string findings;
  const bool ran = RunBoundByRights(
      [&](Findings& f) {
        PIniFile noRights(unreadable.string());
        f.Check(noRights.ReadLong("Main", "Left", 1) == 1, "unreadable: not the default");
        f.Check(!noRights.WriteLong("Main", "Left", 2), "unreadable: write not refused");
        PIniFile locked(readOnly.string());
        f.Check(locked.ReadLong("Main", "Left", 1) == 5, "read-only: value not read");
        f.Check(!locked.WriteLong("Main", "Left", 2), "read-only: write not refused");
      },
      findings);
  ASSERT_TRUE(ran) << "no user whom file rights bind";
  EXPECT_EQ(findings, "");
  fs::permissions(unreadable, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadFileBytes(unreadable), before);
  EXPECT_EQ(ReadFileBytes(readOnly), before);
  EXPECT_EQ(EntriesInFolder(), 2);
}

// The rewrite through a temporary file keeps the file's rights and a link to it.
TEST_F(IniFileTest, RewriteKeepsRightsAndLinks) {
#if defined(_WIN32)
  GTEST_SKIP() << "POSIX mode bits and symbolic links; Windows has neither as such, and making a "
                  "link there takes a privilege";
#endif
  Given("[Main]\r\nLeft=5\r\n");
  fs::permissions(FilePath(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  PIniFile ini = Ini();
  ASSERT_TRUE(ini.WriteLong("Main", "Left", 6));
  EXPECT_EQ(fs::status(FilePath()).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  const fs::path link = dir_ / "link.ini";
  fs::create_symlink(FilePath(), link);
  PIniFile linked(link.string());
  ASSERT_TRUE(linked.WriteLong("Main", "Left", 7));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Text(), "[Main]\r\nLeft=7\r\n");
  EXPECT_EQ(EntriesInFolder(), 2);
}

// An administrator's run that rewrites a user's settings file leaves the file the user's.
TEST_F(IniFileTest, RewriteKeepsTheOwner) {
#if defined(_WIN32)
  GTEST_SKIP() << "file owners of POSIX; on Windows a replaced file inherits its folder's rights";
#else
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  Given("[Main]\r\nLeft=5\r\n");
  ASSERT_EQ(chown(FilePath().c_str(), 65534, 65534), 0);
  PIniFile ini = Ini();
  ASSERT_TRUE(ini.WriteLong("Main", "Left", 6));
  struct stat st {};
  ASSERT_EQ(stat(FilePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
#endif
}

}  // namespace
}  // namespace zunta
