/*
 * Exercises reading and storing of the binary game format through ZUNTAGame, using files built
 * byte by byte in a temporary folder. A fixture passes from GameBytes to disk, Read turns it into
 * a record, and the checks look at the record, at the reported fault or at the bytes that Store
 * writes. Text is encoded with a substitution table pinned in the tests, so reader and writer are
 * measured against fixed bytes and not merely against each other. Many tests reuse one record for
 * several reads on purpose, because what a read replaces or leaves alone is part of what they
 * check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game/game_file_reader.h"
#include "core/game/zunta_game.h"
#include "game_fixture.h"
#include "system_support.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using testing::GameBytes;
using testing::kTestId;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::TenTexts;
using testing::WriteFileBytes;

// Returns the full path as a string, the form that Read takes. Two calls with the same folder and
// name aim at the same path, so a test that needs several fixtures side by side must pass its own
// names.
std::string WriteFixture(const TempDir& dir, const std::string& bytes,
                         const std::string& name = "index.vlk") {
  const auto path = dir / name;
  WriteFileBytes(path, bytes);
  return path.string();
}

// A file made by the other writer of this format, with an array of texts.
TEST(GameFileRead, ArraysOfTextsLoadEveryField) {
  TempDir dir;
  // Three task elements are written but the record counts two, because element 0 is a slot that
  // holds no task.
  const std::string path =
      WriteFixture(dir, GameBytes()
                            .Header(2.5f)
                            .TextArray(TenTexts("Геометрия: треугольники"))
                            .TextArray({"", "Треугольник —\r\nэто многоугольник", "Луч"})
                            .Bytes());
  ZUNTAGame game;
  // Cleared beforehand so that the true checked after the read must come from Read itself.
  game.SetSaved(false);
  ASSERT_TRUE(game.Read(path));
  EXPECT_TRUE(game.Saved());
  EXPECT_EQ(game.Path(), path);
  EXPECT_EQ(game.Time5(), 2.5f);
  EXPECT_EQ(game.ID(), kTestId);
  EXPECT_EQ(game.Author(), "Автор");
  EXPECT_EQ(game.SoundAuthors(), "Звук");
  EXPECT_EQ(game.Consulting(), "Консультант");
  EXPECT_EQ(game.Title(), "Заголовок");
  EXPECT_EQ(game.Question(), "Вопрос?");
  EXPECT_EQ(game.Subtitle(), "Геометрия: треугольники");
  EXPECT_EQ(game.TFont(), "Arial");
  // Size and charset are stored as the texts "14" and "204" at indices 8 and 9; these getters give
  // them back as numbers.
  EXPECT_EQ(game.TSize(), 14);
  EXPECT_EQ(game.TCharset(), 204);
  ASSERT_EQ(game.Count(), 2);
  EXPECT_EQ(game.Task(1), "Треугольник —\r\nэто многоугольник");
  EXPECT_EQ(game.Task(2), "Луч");
}

// Arrays of variants: each element carries its own tag; tag 0 is an empty text.
TEST(GameFileRead, ArraysOfVariantsLoadTextAndEmptyElements) {
  TempDir dir;
  // Indices 1, 6, 8 and 9 matter here: "Автор" is the author, "Имя" the subtitle, "12" the size,
  // and the empty element at 9 has to turn into charset 0. The tasks array puts a text in slot 0
  // to show that it does not come out as a task.
  const std::string path =
      WriteFixture(dir, GameBytes()
                            .Header(4.0f)
                            .VariantArray({std::nullopt, "Автор", std::nullopt, "", "T", "Q", "Имя",
                                           "Arial", "12", std::nullopt})
                            .VariantArray({"ignored slot 0", "раз\r\nдва", std::nullopt})
                            .Bytes());
  ZUNTAGame game;
  ASSERT_TRUE(game.Read(path));
  EXPECT_EQ(game.Author(), "Автор");
  EXPECT_EQ(game.SoundAuthors(), "");
  EXPECT_EQ(game.Subtitle(), "Имя");
  EXPECT_EQ(game.TSize(), 12);
  EXPECT_EQ(game.TCharset(), 0);
  ASSERT_EQ(game.Count(), 2);
  // The file holds "ignored slot 0" at this index, yet Task(0) gives an empty text.
  EXPECT_EQ(game.Task(0), "");
  EXPECT_EQ(game.Task(1), "раз\r\nдва");
  EXPECT_EQ(game.Task(2), "");
}

// The reader takes each array's size from its descriptor: more texts stay in memory, fewer read
// as empty, no tasks is Count 0, a short identifier comes back padded to 32.
TEST(GameFileRead, ArraysOfAnySizeLoad) {
  TempDir dir;
  std::vector<std::string> twelve = TenTexts("Двенадцать");
  twelve.push_back("extra 10");
  twelve.push_back("extra 11");
  // One record takes all three files in turn, from the largest to the smallest, so texts left over
  // from an earlier read would show up as a wrong size or value.
  ZUNTAGame game;
  ASSERT_TRUE(game.Read(WriteFixture(
      dir, GameBytes().Header().TextArray(twelve).TextArray({"", "x"}).Bytes(), "a.vlk")));
  ASSERT_EQ(game.Texts().size(), 12u);
  EXPECT_EQ(game.Texts()[11], "extra 11");
  EXPECT_EQ(game.Subtitle(), "Двенадцать");

  ASSERT_TRUE(game.Read(WriteFixture(
      dir, GameBytes().Header().TextArray({"", "Автор", "Звук"}).TextArray({""}).Bytes(),
      "b.vlk")));
  // The size drops from twelve to three. Indices 3 to 9 no longer exist, so the subtitle (6) and
  // font (7) read as empty and the size (8) as 0, with no access past the end.
  EXPECT_EQ(game.Texts().size(), 3u);
  EXPECT_EQ(game.SoundAuthors(), "Звук");
  EXPECT_EQ(game.Subtitle(), "");
  EXPECT_EQ(game.TFont(), "");
  EXPECT_EQ(game.TSize(), 0);
  // An array with just slot 0 and, further down, an array with no elements both give Count 0, so
  // the count must not go to -1 for the latter.
  EXPECT_EQ(game.Count(), 0);

  ASSERT_TRUE(game.Read(WriteFixture(
      dir, GameBytes().Header(1.0f, "ABC").TextArray({}).TextArray({}).Bytes(), "c.vlk")));
  EXPECT_EQ(game.ID(), "ABC" + std::string(29, ' '));
  EXPECT_TRUE(game.Texts().empty());
  EXPECT_EQ(game.Author(), "");
  EXPECT_EQ(game.Count(), 0);
}

// A lower bound other than 0 puts the elements at their own indices.
TEST(GameFileRead, ArraysWithALowerBoundKeepTheirIndices) {
  TempDir dir;
  GameBytes bytes;
  // Count 2 with lower bound 1 covers indices 1 and 2. Slot 0 has no bytes in the file, so the
  // first element read is already task 1.
  bytes.Header().TextArray(TenTexts("S")).Descriptor(0x2008, 2, 1).Element("один").Element("два");
  ZUNTAGame game;
  ASSERT_TRUE(game.Read(WriteFixture(dir, bytes.Bytes())));
  ASSERT_EQ(game.Count(), 2);
  EXPECT_EQ(game.Task(1), "один");
  EXPECT_EQ(game.Task(2), "два");
}

// A lower bound as high as the element count is the most a file may claim: the indices below it
// read as empty texts, in both arrays. One above is damage, whatever the array holds.
TEST(GameFileRead, LowerBoundMayReachTheElementCount) {
  TempDir dir;
  GameBytes texts;
  // Nine elements starting at index 9 occupy 9 to 17, which makes 18 texts in memory. The loop
  // skips the empty text 0 of TenTexts so that exactly nine elements follow the descriptor; one
  // more would be taken for the start of the tasks array.
  texts.Descriptor(0x2008, 9, 9);
  for (const std::string& text : TenTexts("Девять")) {
    if (!text.empty()) texts.Element(text);
  }
  GameBytes bytes;
  // Two variants from index 2 on: slot 2 is a tagged text, slot 3 is tag 0 with nothing after it.
  // The highest index is 3, so Count is 3, and task 1 is a gap below the lower bound.
  bytes.Header().Raw(texts.Bytes()).Descriptor(0x200C, 2, 2).U16(8).Element("три").U16(0);
  ZUNTAGame game;
  ASSERT_TRUE(game.Read(WriteFixture(dir, bytes.Bytes())));
  ASSERT_EQ(game.Texts().size(), 18u);
  EXPECT_EQ(game.Author(), "");
  EXPECT_EQ(game.Texts()[8], "");
  EXPECT_EQ(game.Texts()[9], "Автор");
  // The subtitle is the sixth non-empty text, so it lands at 9 + 5 = 14, and the properties that
  // look at indices 1 to 8 find empty texts.
  EXPECT_EQ(game.Texts()[14], "Девять");
  ASSERT_EQ(game.Count(), 3);
  EXPECT_EQ(game.Task(1), "");
  EXPECT_EQ(game.Task(2), "три");
  EXPECT_EQ(game.Task(3), "");

  GameBytes tooHigh;
  // The same shape with the bound one higher, 3 against a count of 2. Both elements are complete,
  // so the bound alone is what makes the file damaged.
  tooHigh.Header().TextArray(TenTexts("S")).Descriptor(0x2008, 2, 3).Element("a").Element("b");
  GameFileError error;
  EXPECT_FALSE(game.Read(WriteFixture(dir, tooHigh.Bytes()), error));
  EXPECT_EQ(error.Fault, GameFileFault::Damaged);
  EXPECT_NE(error.Reason.find("tasks array: lower bound 3 is outside 0 to its element count 2"),
            std::string::npos)
      << error.Reason;
}

// Store writes exactly the documented layout; this is the byte image of a small record.
TEST(GameFileStore, WritesTheExactBytes) {
  TempDir dir;
  ZUNTAGame game;
  game.SetID("12AB");
  game.SetTime5(2.5f);
  game.SetAuthor("Я");
  game.SetSoundAuthors("");
  game.SetSubtitle("Ab");
  game.AddTask("x\r\ny");
  const std::string path = (dir / "index.vlk").string();
  ASSERT_TRUE(game.Store(path));
  EXPECT_TRUE(game.Saved());
  EXPECT_EQ(game.Path(), path);

  // Encodes one Windows-1251 byte with the pinned table, keeping the expected image independent of
  // the table that Store uses.
  const auto s = [](uint8_t byte) {
    return std::string(1, static_cast<char>(testing::kPinnedScramble[byte]));
  };
  // The explicit length is needed because the literal contains a zero byte, at which a plain C
  // string would end: 26 characters of format text, the zero and the version make 28. The literals
  // below give their lengths for the same reason.
  std::string expected("2008 Quarn ZUNTA Data File\0\x01", 28);
  // 2.5f has the bit pattern 0x40200000, written with the lowest byte first.
  expected += std::string("\x00\x00\x20\x40", 4);  // 2.5f
  // The identifier has a fixed width of 32 bytes, so four characters are followed by 28 spaces.
  expected += "12AB" + std::string(28, ' ');
  // Descriptor of 12 bytes: tag 0x2008, one dimension, ten elements, lower bound 0. The first two
  // fields take two bytes each, the last two four bytes each.
  expected += std::string("\x08\x20\x01\x00\x0A\x00\x00\x00\x00\x00\x00\x00", 12);
  expected += std::string("\x00\x00", 2);                    // 0: ""
  // The length counts stored bytes, not UTF-8 bytes: this letter takes two bytes in UTF-8 but is
  // the single byte 0xDF in the code page.
  expected += std::string("\x01\x00", 2) + s(0xDF);          // 1: "Я"
  expected += std::string("\x00\x00", 2);                    // 2: ""
  expected += std::string("\x00\x00", 2);                    // 3: ""
  expected += std::string("\x00\x00", 2);                    // 4: ""
  expected += std::string("\x00\x00", 2);                    // 5: ""
  expected += std::string("\x02\x00", 2) + s('A') + s('b');  // 6: "Ab"
  // The test sets no font, size or charset, so texts 7 to 9 show the values a new record starts
  // with. 0x0F is the 15 characters of the name.
  expected += std::string("\x0F\x00", 2);                    // 7: "Times New Roman"
  for (const char c : std::string("Times New Roman")) expected += s(static_cast<uint8_t>(c));
  expected += std::string("\x02\x00", 2) + s('1') + s('6');           // 8: "16"
  expected += std::string("\x03\x00", 2) + s('2') + s('0') + s('4');  // 9: "204"
  // One task gives a count of 2, since the empty slot 0 is written ahead of it.
  expected += std::string("\x08\x20\x01\x00\x02\x00\x00\x00\x00\x00\x00\x00", 12);
  expected += std::string("\x00\x00", 2);
  // The line break inside a task is stored as two scrambled bytes, so "x\r\ny" has length 4.
  expected += std::string("\x04\x00", 2) + s('x') + s('\r') + s('\n') + s('y');
  EXPECT_EQ(ReadFileBytes(path), expected);
}

// What Store writes, Read gives back; an empty identifier gets a fresh one first.
TEST(GameFileStore, StoredRecordReadsBack) {
  TempDir dir;
  ZUNTAGame game;
  game.SetSubtitle("Ёж и ёлка");
  game.SetTime5(0.1f);
  game.SetQuestion("日本 — ü");  // outside the code page: stored as question marks
  game.AddTask("а\r\nб");
  game.AddTask("");
  const std::string path = (dir / "index.vlk").string();
  ASSERT_TRUE(game.Store(path));
  // The new identifier is put into the stored record itself and not just into the file, which is
  // why it can be compared with the one read back.
  ASSERT_EQ(game.ID().size(), 32u);
  EXPECT_EQ(game.ID().find_first_not_of("0123456789ABCDEF"), std::string::npos);

  ZUNTAGame back;
  ASSERT_TRUE(back.Read(path));
  EXPECT_EQ(back.ID(), game.ID());
  EXPECT_EQ(back.Subtitle(), "Ёж и ёлка");
  // Each character without a place in the code page becomes one question mark, however many UTF-8
  // bytes it has. The dash exists in Windows-1251 and survives.
  EXPECT_EQ(back.Question(), "?? — ?");
  // Exact comparison is right here: the file holds the four bytes of the float, so even 0.1f,
  // which has no exact binary form, comes back bit for bit.
  EXPECT_EQ(back.Time5(), 0.1f);
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.Task(1), "а\r\nб");
  EXPECT_EQ(back.Task(2), "");
  EXPECT_EQ(back.Author(), game.Author());

  // No tasks: one empty element, and Count 0 again.
  ZUNTAGame empty;
  empty.SetID(kTestId);
  ASSERT_TRUE(empty.Store(path));
  const std::string bytes = ReadFileBytes(path);
  // The last 14 bytes are a 12-byte descriptor with count 1 and the two-byte zero length of slot
  // 0.
  EXPECT_EQ(bytes.substr(bytes.size() - 14),
            std::string("\x08\x20\x01\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00", 14));
  // This record still holds two tasks from the earlier read, so Count 0 shows that they were
  // replaced.
  ASSERT_TRUE(back.Read(path));
  EXPECT_EQ(back.Count(), 0);
}

// Text 0 and task 0 are not used: Store writes both empty whatever the record read there, so a
// file with something in them is written back without it.
TEST(GameFileStore, UnusedElementsZeroAreWrittenEmpty) {
  TempDir dir;
  std::vector<std::string> texts = TenTexts("S");
  texts[0] = "текст 0";
  const std::string path =
      WriteFixture(dir, GameBytes().Header().TextArray(texts).TextArray({"задача 0", "t"}).Bytes());
  ZUNTAGame game;
  ASSERT_TRUE(game.Read(path));
  // Read does keep text 0 in memory, so the difference in the stored file is made by Store.
  ASSERT_EQ(game.Texts()[0], "текст 0");
  const std::string stored = (dir / "stored.vlk").string();
  ASSERT_TRUE(game.Store(stored));
  texts[0] = "";
  EXPECT_EQ(ReadFileBytes(stored),
            GameBytes().Header().TextArray(texts).TextArray({"", "t"}).Bytes());
}

// A failed Store never leaves half a file or a stray temporary: the old file stays as it was.
TEST(GameFileStore, FailureKeepsTheOldFile) {
  TempDir dir;
  const std::string path = (dir / "index.vlk").string();
  WriteFileBytes(path, "old contents");
  ZUNTAGame game;
  game.SetID(kTestId);
  // The length field has 16 bits and ends at 65535. The length 65536 would wrap to 0 if it were
  // cut down, so Store has to refuse the task; the record below, one byte shorter, must pass.
  game.AddTask(std::string(65536, 'a'));
  EXPECT_FALSE(game.Store(path)) << "a task longer than the 2-byte length can say";
  EXPECT_FALSE(game.Saved());
  EXPECT_EQ(ReadFileBytes(path), "old contents");

  ZUNTAGame fits;
  fits.SetID(kTestId);
  fits.AddTask(std::string(65535, 'a'));
  EXPECT_TRUE(fits.Store(path));
  // The record whose Store failed is used again, which also shows that its oversized task gives
  // way to the one from the file.
  EXPECT_TRUE(game.Read(path));
  EXPECT_EQ(game.Task(1).size(), 65535u);

  EXPECT_FALSE(fits.Store((dir / "no-such-folder" / "index.vlk").string()));
  EXPECT_FALSE(fits.Store(""));
  std::filesystem::create_directory(dir / "folder");
  EXPECT_FALSE(fits.Store((dir / "folder").string())) << "a folder is not replaced";
  // Three failed stores came after the good one, and the path still names the last file that was
  // written.
  EXPECT_EQ(fits.Path(), path);
  // Lists whatever is left in the folder, so a temporary file abandoned by one of the failed
  // stores would appear as an extra name.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no fixed order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"folder", "index.vlk"}));
}

// Stage one: anything but a visible regular file with the exact header is refused, and the
// record is not touched at all.
TEST(GameFileRead, HeaderAndPathRulesRejectWithoutTouchingTheRecord) {
  TempDir dir;
  const std::string good =
      GameBytes().Header().TextArray(TenTexts("S")).TextArray({"", "t"}).Bytes();
  // Each variant changes one byte of a valid file, so one rule alone can cause the refusal. Index
  // 26 is the zero after the format text, 27 the version, and 5 the capital Q.
  std::string spaceInsteadOfZero = good;
  spaceInsteadOfZero[26] = ' ';
  std::string lowerCase = good;
  lowerCase[5] = 'q';
  std::string version2 = good;
  version2[27] = 2;
  std::string version0 = good;
  version0[27] = 0;
  std::filesystem::create_directory(dir / "folder.vlk");
  // Where the system has no pipes in its folders, or gives no right to make links (Windows), the
  // name stays free and reads as a missing file, which is the same fault.
  testing::MakeNamedPipe(dir / "fifo.vlk");
  // The contents are valid, so the refusal must come from the leading dot in the name.
  WriteFileBytes(dir / ".hidden.vlk", good);
  std::filesystem::create_directory(dir / "sub");
  std::error_code noLink;
  std::filesystem::create_symlink(dir / "missing.vlk", dir / "dangling.vlk", noLink);

  // All rows are built before the loop starts. That matters for "below a file": x.vlk is written
  // by the later "empty file" row, and by the time Read runs it is a regular file with a path
  // asked for beneath it. The two cut files end at byte 20, within the format text, and at byte
  // 27, just short of the version.
  const struct {
    const char* name;
    std::string path;
    GameFileFault fault;
  } cases[] = {
      {"empty path", "", GameFileFault::NoFile},
      {"missing", (dir / "missing.vlk").string(), GameFileFault::NoFile},
      {"below a file", (dir / "x.vlk" / "index.vlk").string(), GameFileFault::NoFile},
      {"folder", (dir / "folder.vlk").string(), GameFileFault::NoFile},
      {"fifo", (dir / "fifo.vlk").string(), GameFileFault::NoFile},
      {"hidden", (dir / ".hidden.vlk").string(), GameFileFault::NoFile},
      {"dangling link", (dir / "dangling.vlk").string(), GameFileFault::NoFile},
      {"empty file", WriteFixture(dir, "", "x.vlk"), GameFileFault::NotGameFile},
      {"space for zero", WriteFixture(dir, spaceInsteadOfZero, "1.vlk"),
       GameFileFault::NotGameFile},
      {"other case", WriteFixture(dir, lowerCase, "2.vlk"), GameFileFault::NotGameFile},
      {"version 2", WriteFixture(dir, version2, "3.vlk"), GameFileFault::NotGameFile},
      {"version 0", WriteFixture(dir, version0, "4.vlk"), GameFileFault::NotGameFile},
      {"ends in format text", WriteFixture(dir, good.substr(0, 20), "5.vlk"),
       GameFileFault::NotGameFile},
      {"ends before version", WriteFixture(dir, good.substr(0, 27), "6.vlk"),
       GameFileFault::NotGameFile},
  };
  // Every case gets a new record filled with recognisable values, so any field that Read changed
  // before refusing would be seen.
  for (const auto& c : cases) {
    ZUNTAGame game;
    game.SetID("OLD");
    game.SetTime5(9.0f);
    game.SetSubtitle("old");
    game.SetPath("old path");
    GameFileError error;
    EXPECT_FALSE(game.Read(c.path, error)) << c.name;
    EXPECT_EQ(error.Fault, c.fault) << c.name;
    EXPECT_FALSE(error.Reason.empty()) << c.name;
    // Still three characters long. An identifier taken from a file would have been padded to 32.
    EXPECT_EQ(game.ID(), "OLD") << c.name;
    EXPECT_EQ(game.Time5(), 9.0f) << c.name;
    EXPECT_EQ(game.Subtitle(), "old") << c.name;
    EXPECT_EQ(game.Path(), "old path") << c.name;
    EXPECT_FALSE(game.Saved()) << c.name;
  }
}

// A link to a game file is a regular file once followed.
TEST(GameFileRead, LinkToAGameFileReads) {
#if defined(_WIN32)
  // The skip macro returns from the test at run time, but the lines below are still compiled on
  // Windows.
  GTEST_SKIP()
      << "symbolic links: making one on Windows takes a privilege that the tests do not have";
#endif
  TempDir dir;
  const std::string path =
      WriteFixture(dir, GameBytes().Header().TextArray(TenTexts("S")).TextArray({"", "t"}).Bytes());
  std::filesystem::create_symlink(path, dir / "link.vlk");
  ZUNTAGame game;
  EXPECT_TRUE(game.Read((dir / "link.vlk").string()));
  EXPECT_EQ(game.Count(), 1);
}

// Damage after the header: Read says false with a reason, allocates no more than the file allows
// (the sanitizer build would catch a 2^31-element reservation), and leaves Texts, Tasks, Path and
// Saved as they were. Time5 and ID already hold the file's values once read.
TEST(GameFileRead, DamagedFilesFailSafely) {
  // The header is 64 bytes: 28 for format text, zero and version, 4 for the time, 32 for the
  // identifier. A cut at 30 falls inside the time, and one at 40 falls inside the identifier,
  // after the time is complete.
  const std::string header = GameBytes().Header(7.5f, "NEWID").Bytes();
  const std::string texts = GameBytes().TextArray(TenTexts("S")).Bytes();
  const std::string tasks = GameBytes().TextArray({"", "t1", "t2"}).Bytes();
  // Sixty filler bytes set the limit for the count checks. An element of a text array needs at
  // least its two length bytes, so 30 elements could fit and a count of 31, needing 62 bytes, is
  // the smallest that must be refused.
  const std::string pad(60, 'z');
  const struct {
    const char* name;
    std::string bytes;
    // A fragment that the reason must contain. It names the array, the element or the bad value,
    // so a file refused for some other cause does not pass.
    const char* reasonHas;
    // These two flags tell which header fields were complete in the cut file. An identifier with 8
    // of its 32 bytes present counts as not read, and the old one stays.
    bool timeRead;
    bool idRead;
  } cases[] = {
      {"ends in time", header.substr(0, 30), "ends inside the header", false, false},
      {"ends in ID", header.substr(0, 40), "ends inside the header", true, false},
      {"header only", header, "texts array: the file ends inside the array's descriptor", true,
       true},
      {"ends in descriptor", header + texts.substr(0, 7), "descriptor", true, true},
      {"no tasks array", header + texts, "tasks array: the file ends inside", true, true},
      {"ends in element length",
       header + GameBytes().Descriptor(0x2008, 2).Element("abc").U8(0).Bytes(),
       "texts array, element 1: the file ends inside its length", true, true},
      {"ends in element text", header + GameBytes().Descriptor(0x2008, 1).U16(5).Raw("ab").Bytes(),
       "element 0: its length 5 runs past the end", true, true},
      {"ends in tasks", header + texts + tasks.substr(0, tasks.size() - 1),
       "tasks array, element 2", true, true},
      {"foreign array tag", header + GameBytes().Descriptor(0x2003, 1).Element("x").Bytes() + tasks,
       "type tag 0x2003", true, true},
      {"tag of a byte array", header + texts + GameBytes().Descriptor(0x2011, 0).Bytes(),
       "type tag 0x2011", true, true},
      {"two dimensions", header + GameBytes().Descriptor(0x2008, 1, 0, 2).Element("x").Bytes(),
       "2 dimensions", true, true},
      {"no dimensions", header + texts + GameBytes().Descriptor(0x2008, 0, 0, 0).Bytes(),
       "0 dimensions", true, true},
      {"negative count", header + GameBytes().Descriptor(0x2008, -1).Bytes() + pad,
       "negative element count", true, true},
      {"huge count", header + GameBytes().Descriptor(0x2008, 0x7FFFFFFF).Bytes() + pad,
       "element count 2147483647 cannot fit", true, true},
      {"huge task count", header + texts + GameBytes().Descriptor(0x200C, 0x7FFFFFFF).Bytes(),
       "tasks array: element count 2147483647", true, true},
      {"count just too big", header + GameBytes().Descriptor(0x2008, 31).Bytes() + pad,
       "cannot fit", true, true},
      {"text longer than the rest",
       header + GameBytes().Descriptor(0x2008, 1).U16(0xFFFF).Bytes() + pad,
       "its length 65535 runs past", true, true},
      {"negative lower bound", header + GameBytes().Descriptor(0x2008, 1, -1).Element("x").Bytes(),
       "lower bound -1", true, true},
      {"huge lower bound",
       header + texts + GameBytes().Descriptor(0x2008, 1, 0x7FFFFFF0).Element("x").Bytes(),
       "lower bound 2147483632", true, true},
      {"lower bound above the count",
       header + texts + GameBytes().Descriptor(0x2008, 2, 3).Element("a").Element("b").Bytes(),
       "tasks array: lower bound 3 is outside 0 to its element count 2", true, true},
      {"unknown variant tag",
       header + GameBytes().Descriptor(0x200C, 2).U16(0).U16(0x0003).I32(5).Bytes() + tasks,
       "element 1: type tag 0x0003", true, true},
      {"variant ends in its tag",
       header + texts + GameBytes().Descriptor(0x200C, 2).U16(8).Element("ab").U8(8).Bytes(),
       "tasks array, element 1: the file ends inside its type tag", true, true},
  };
  TempDir dir;
  for (const auto& c : cases) {
    const std::string path = WriteFixture(dir, c.bytes);
    ZUNTAGame game;
    game.SetID("OLD");
    game.SetTime5(9.0f);
    game.SetSubtitle("old");
    game.AddTask("old task");
    game.SetPath("old path");
    GameFileError error;
    EXPECT_FALSE(game.Read(path, error)) << c.name;
    // The format text and version are intact in all these rows, so the fault is damage and not a
    // file of another kind.
    EXPECT_EQ(error.Fault, GameFileFault::Damaged) << c.name;
    EXPECT_NE(error.Reason.find(c.reasonHas), std::string::npos) << c.name << ": " << error.Reason;
    EXPECT_EQ(game.Time5(), c.timeRead ? 7.5f : 9.0f) << c.name;
    // Five characters and 27 spaces make up the 32 bytes of the header field.
    EXPECT_EQ(game.ID(), c.idRead ? "NEWID" + std::string(27, ' ') : "OLD") << c.name;
    EXPECT_EQ(game.Subtitle(), "old") << c.name;
    // A new record already has ten texts, and a texts array read from the damaged file must not
    // have replaced them.
    EXPECT_EQ(game.Texts().size(), 10u) << c.name;
    ASSERT_EQ(game.Count(), 1) << c.name;
    EXPECT_EQ(game.Task(1), "old task") << c.name;
    EXPECT_EQ(game.Path(), "old path") << c.name;
    EXPECT_FALSE(game.Saved()) << c.name;
  }
}

// Tasks are decoded on first use; whatever happens to the record before that (a copy, a store,
// a failed read, another task) must behave as if they had been decoded at once.
TEST(GameFileRead, TasksReadLaterAreTheTasksOfTheirFile) {
  TempDir dir;
  const std::string original = WriteFixture(
      dir, GameBytes().Header().TextArray(TenTexts("S")).TextArray({"", "один", "два"}).Bytes(),
      "a.vlk");
  // The texts array is valid and the tasks array promises nine elements with no bytes behind them.
  // Read therefore fails after it has passed the texts, the late point at which old contents are
  // most easily lost.
  const std::string damaged = WriteFixture(
      dir, GameBytes().Header().TextArray(TenTexts("S")).Descriptor(0x2008, 9).Bytes(), "b.vlk");

  ZUNTAGame game;
  ASSERT_TRUE(game.Read(original));
  // Copied before any task has been asked for, so the copy must be able to decode its tasks by
  // itself, whatever the source record reads next.
  const ZUNTAGame copy = game;
  EXPECT_FALSE(game.Read(damaged));
  EXPECT_EQ(game.Count(), 2);
  EXPECT_EQ(game.Task(2), "два");
  EXPECT_EQ(copy.TaskAssemble(1), "один");

  // Reading again puts the record back into the state where no task has been decoded. The blocks
  // below begin the same way, each for a different first use.
  ASSERT_TRUE(game.Read(original));
  const std::string stored = (dir / "stored.vlk").string();
  ASSERT_TRUE(game.Store(stored));
  EXPECT_EQ(ReadFileBytes(stored), ReadFileBytes(original));

  ASSERT_TRUE(game.Read(original));
  // The new task has to go behind the two from the file, which means index 3, even though those
  // have not been looked at yet.
  game.AddTask("три");
  ASSERT_EQ(game.Count(), 3);
  EXPECT_EQ(game.Task(1), "один");
  EXPECT_EQ(game.Task(3), "три");

  ASSERT_TRUE(game.Read(original));
  game.Clear();
  EXPECT_EQ(game.Count(), 0);
  // Clearing must also drop tasks still waiting to be decoded; otherwise the first task would come
  // back here.
  EXPECT_EQ(game.Task(1), "");

  // Texts beyond the ten of the properties wait in the file's bytes the same way.
  std::vector<std::string> twelve = TenTexts("S");
  twelve.push_back("extra 10");
  twelve.push_back("extra 11");
  const std::string manyTexts = WriteFixture(
      dir, GameBytes().Header().TextArray(twelve).TextArray({"", "один"}).Bytes(), "c.vlk");
  ASSERT_TRUE(game.Read(manyTexts));
  const ZUNTAGame twelveTexts = game;
  // The failed read comes while texts 10 and 11 are still undecoded in both records, and each must
  // still produce all twelve.
  EXPECT_FALSE(game.Read(damaged));
  EXPECT_EQ(game.Texts(), twelve);
  EXPECT_EQ(twelveTexts.Texts(), twelve);
  EXPECT_EQ(twelveTexts.Task(1), "один");
  ASSERT_TRUE(game.Read(manyTexts));
  // Setting text 11 first must not lose its neighbour: text 10 still has to come from the file and
  // text 11 from this call.
  game.SetText(static_cast<GameText>(11), "changed 11");
  EXPECT_EQ(game.Texts()[10], "extra 10");
  EXPECT_EQ(game.Texts()[11], "changed 11");
  ASSERT_TRUE(game.Read(manyTexts));
  ASSERT_TRUE(game.Store(stored));
  // Storing without having looked at the extra texts must write all twelve, not just the ten that
  // the properties use.
  EXPECT_EQ(ReadFileBytes(stored), ReadFileBytes(manyTexts));
}

// Bytes after the tasks array are not part of the game and do not spoil it.
TEST(GameFileRead, TrailingBytesAreIgnored) {
  TempDir dir;
  ZUNTAGame game;
  // The four extra bytes follow a complete tasks array, so reading stops where its last element
  // ends and the task count is unaffected.
  ASSERT_TRUE(game.Read(WriteFixture(
      dir,
      GameBytes().Header().TextArray(TenTexts("S")).TextArray({"", "t"}).Raw("tail").Bytes())));
  EXPECT_EQ(game.Count(), 1);
}

}  // namespace
}  // namespace zunta
