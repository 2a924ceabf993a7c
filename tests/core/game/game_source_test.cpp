/*
 * Turns the text form of a game into a record and back, and checks that neither direction loses or
 * invents anything. ParseSource fills a ZUNTAGame from text and PrintSource writes a record out as
 * text. After a failed parse Problem() holds the line and the message, while after a good one
 * PackProblems lists what still keeps the game from being packed. The widest check goes through
 * files: Store, Read, PrintSource, ParseSource and Store again, then a comparison of the two
 * files' bytes.
 */
#include "core/game/game_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;

// Besides being valid input, this is the exact text the printer must produce, so the key order,
// the blanks around '=', the single blank lines and the final line end all matter. A variation
// that should merely parse belongs in another test.
const std::string kTeacherSource =
    "ID = 5F3A9C0D1E2B4A6F8C7D9E0A1B2C3D4E\n"
    "Subtitle = Геометрия: треугольники\n"
    "Question = Соберите определение из частей\n"
    "Time = 2.5\n"
    "Font = Times New Roman\n"
    "Size = 16\n"
    "Charset = 204\n"
    "Author = Иван Петров\n"
    "SoundAuthors = Анна Смирнова\n"
    "Consulting = ...\n"
    "Title = ...\n"
    "\n"
    "Треугольник —\n"
    "это многоугольник\n"
    "с тремя сторонами.\n"
    "\n"
    "Биссектриса угла —\n"
    "это луч,\n"
    "...\n";

// Parses text that is expected to be valid. GoogleTest's ASSERT macros need a function returning
// void, so a failure here is only recorded and the caller goes on with whatever the record holds.
ZUNTAGame Parsed(const std::string& text) {
  GameSource source;
  ZUNTAGame game;
  EXPECT_TRUE(source.ParseSource(text, game))
      << source.Problem().Line << ": " << source.Problem().Message;
  return game;
}

// The form teachers write: header keys, then definitions one part a line; plain text needs no
// escapes, and printing the record gives the same text back.
TEST(GameSource, TeacherSourceParsesAndPrintsBackUnchanged) {
  const ZUNTAGame game = Parsed(kTeacherSource);
  EXPECT_EQ(game.ID(), "5F3A9C0D1E2B4A6F8C7D9E0A1B2C3D4E");
  EXPECT_EQ(game.Subtitle(), "Геометрия: треугольники");
  EXPECT_EQ(game.Question(), "Соберите определение из частей");
  EXPECT_EQ(game.Time5(), 2.5f);
  EXPECT_EQ(game.TFont(), "Times New Roman");
  EXPECT_EQ(game.TSize(), 16);
  EXPECT_EQ(game.TCharset(), 204);
  EXPECT_EQ(game.Author(), "Иван Петров");
  EXPECT_EQ(game.SoundAuthors(), "Анна Смирнова");
  EXPECT_EQ(game.Consulting(), "...");
  EXPECT_EQ(game.Title(), "...");
  ASSERT_EQ(game.Count(), 2);
  // Lines of the source end in LF, but parts inside a record are joined by CR LF, with none after
  // the last part.
  EXPECT_EQ(game.Task(1), "Треугольник —\r\nэто многоугольник\r\nс тремя сторонами.");
  EXPECT_EQ(game.Task(2), "Биссектриса угла —\r\nэто луч,\r\n...");
  EXPECT_EQ(game.Path(), "");
  EXPECT_FALSE(game.Saved());
  EXPECT_EQ(GameSource::PrintSource(game), kTeacherSource);
}

// Editors differ: CR LF, a byte order mark, blanks around '=' and at line ends, comments and
// blank lines before the header, runs of blank lines, key case, a decimal comma.
TEST(GameSource, LayoutVariationsGiveTheSameRecord) {
  // The key lines here leave out Question, Font, Size and the authors on purpose, so that the
  // defaults can be checked, and a line reading "Size = 3" comes back later inside a definition.
  const std::string source =
      "\xEF\xBB\xBF# Геометрия для 7 класса\r\n"
      "\r\n"
      "# ID made by zunta-tool id\r\n"
      "id=5F3A9C0D1E2B4A6F8C7D9E0A1B2C3D4E  \r\n"
      "  SUBTITLE   =\tГеометрия: треугольники\r\n"
      "# a comment inside the header\r\n"
      "Time = 2,5\r\n"
      "\r\n"
      "\r\n"
      "  Треугольник —\t\r\n"
      "это многоугольник\r\n"
      "с тремя сторонами.\r\n"
      "\r\n"
      " \t \r\n"
      "\r\n"
      "Биссектриса угла —\r\n"
      "# not a comment here\r\n"
      "Size = 3\r\n"
      "\r\n"
      "\r\n";
  const ZUNTAGame game = Parsed(source);
  EXPECT_EQ(game.ID(), "5F3A9C0D1E2B4A6F8C7D9E0A1B2C3D4E");
  EXPECT_EQ(game.Subtitle(), "Геометрия: треугольники");
  EXPECT_EQ(game.Time5(), 2.5f);
  EXPECT_EQ(game.TSize(), 16) << "keys after the header are definition text";
  EXPECT_EQ(game.Author(), ZUNTAGame().Author()) << "missing keys keep the defaults";
  EXPECT_EQ(game.TFont(), "Times New Roman");
  ASSERT_EQ(game.Count(), 2);
  // Blanks and tabs at both ends of a line are dropped, and the run of blank lines, one of them
  // holding only blanks, separates the definitions just once.
  EXPECT_EQ(game.Task(1), "Треугольник —\r\nэто многоугольник\r\nс тремя сторонами.");
  EXPECT_EQ(game.Task(2), "Биссектриса угла —\r\n# not a comment here\r\nSize = 3");
}

// Each escape stands for exactly one thing, and only where the printer needs it.
TEST(GameSource, EscapesStandForTheirCharacters) {
  // C++ halves the doubled backslashes first, so the parser sees \s, \\, \x7F and so on. \e yields
  // no character: it marks an empty line that would otherwise count as a separator.
  const ZUNTAGame game = Parsed(
      "ID = A\\sB\\\\C\n"
      "Subtitle = \\s lead and trail \\s\n"
      "Question = tab\\there\\x01\\x7F\\xA0\\e!\n"
      "Title =\n"
      "\n"
      "\\e\n"
      "middle\n"
      "\\e\n"
      "\n"
      "\\e\n"
      "\n"
      "line\\r\\nbreak \\\\ back\n");
  EXPECT_EQ(game.ID(), "A B\\C");
  // Two blanks at each end: one from \s and one typed beside it, which survives because \s keeps
  // it from being the edge of the value.
  EXPECT_EQ(game.Subtitle(), "  lead and trail  ");
  // \xA0 names a byte of the Windows-1251 code page, not raw UTF-8, and so arrives as U+00A0.
  EXPECT_EQ(game.Question(), "tab\there\x01\x7F\u00A0!");
  EXPECT_EQ(game.Title(), "");
  ASSERT_EQ(game.Count(), 3);
  // Three source lines, empty, "middle" and empty, joined by two CR LF pairs.
  EXPECT_EQ(game.Task(1), "\r\nmiddle\r\n");
  EXPECT_EQ(game.Task(2), "");
  EXPECT_EQ(game.Task(3), "line\r\nbreak \\ back");
}

// Mistakes are refused with the line and what is wrong; the record is not touched.
TEST(GameSource, MistakesNameTheLine) {
  const struct {
    std::string source;
    int line;
    const char* messageHas;
  } cases[] = {
      {"ID = 1\nSubtitle x\n", 2, "not a \"Key = value\" line"},
      {"ID = 1\nColour = red\n", 2, "unknown key \"Colour\""},
      {"ID = 1\nSubtitle = a\nsubtitle = b\n", 3, "Subtitle is given twice (also on line 2)"},
      {"ID = 1\nTime = soon\n", 2, "Time must be a number"},
      {"ID = 1\nTime = 2.5s\n", 2, "Time must be a number"},
      {"ID = 1\nTime = 1e40\n", 2, "Time must be a number"},
      {"ID = 1\nQuestion = a\\qb\n", 2, "unknown escape \\q"},
      {"ID = 1\n\npart \\\n", 3, "lone backslash"},
      {"ID = 1\n\nC:\\Windows\n", 3, "unknown escape \\W"},
      {"ID = 1\n\n\\x4\n", 3, "two hexadecimal digits"},
      {"ID = 1\nSubtitle = \xC3\xE5\xEE\n", 2, "not UTF-8"},
      {"ID = 1\n\nугол α\n", 3, "\"α\" has no place in the Windows-1251 code page"},
      {"ID = 1\nAuthor = 😀\n", 2, "\"😀\" has no place"},
      {"ID = 1\nTitle = " + std::string(65536, 'a') + "\n", 2, "at most 65535 fit"},
      {"ID = 1\n\na\n\n" + std::string(40000, 'b') + "\n" + std::string(30000, 'c') + "\n", 5,
       "this definition takes 70002 bytes"},
  };
  for (const auto& c : cases) {
    GameSource source;
    ZUNTAGame game;
    // A marker value: if the parser wrote into the record before it had finished checking, this
    // subtitle would be lost.
    game.SetSubtitle("untouched");
    EXPECT_FALSE(source.ParseSource(c.source, game)) << c.messageHas;
    EXPECT_EQ(source.Problem().Line, c.line) << c.messageHas;
    EXPECT_NE(source.Problem().Message.find(c.messageHas), std::string::npos)
        << source.Problem().Message;
    EXPECT_EQ(game.Subtitle(), "untouched");
  }
}

// Joins line and message so that a test can compare both at once. A leading 0 means that no line
// can be named, as for a key that is absent.
std::vector<std::string> Messages(const GameSource& source, const ZUNTAGame& game,
                                  PackRules rules) {
  std::vector<std::string> messages;
  for (const auto& problem : source.PackProblems(game, rules)) {
    messages.push_back(std::to_string(problem.Line) + ": " + problem.Message);
  }
  return messages;
}

// A game that the library would not list is not packed unless asked to; a game without an
// identifier is never packed, and the teacher is told how to get one.
TEST(GameSource, PackProblemsSayWhatAGameLacks) {
  GameSource source;
  ZUNTAGame game;
  ASSERT_TRUE(source.ParseSource(kTeacherSource, game));
  EXPECT_TRUE(source.PackProblems(game, PackRules::Usable).empty());

  // The blank line ends the header, so the Subtitle line becomes a definition and parsing still
  // succeeds. The same record is parsed into again, and the subtitle from the earlier parse must
  // not linger.
  ASSERT_TRUE(source.ParseSource("Question = ?\n\nSubtitle = misplaced\n", game));
  auto messages = Messages(source, game, PackRules::AsIs);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("0: the game has no ID; run `zunta-tool id` and add the line "
                             "`ID = ...`"),
            std::string::npos)
      << messages[0];
  messages = Messages(source, game, PackRules::Usable);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[1].find("no Subtitle"), std::string::npos);
  EXPECT_NE(messages[1].find("line 3 looks like a header line"), std::string::npos);

  ASSERT_TRUE(source.ParseSource(
      "Time = 0\nID = 5f3a9c0d1e2b4a6f8c7d9e0a1b2c3d4e\nSize = big\nCharset =\n", game));
  // AsIs accepts the lower-case ID, the zero time and the non-numeric Size and Charset, which
  // Usable then refuses one by one.
  EXPECT_TRUE(source.PackProblems(game, PackRules::AsIs).empty());
  messages = Messages(source, game, PackRules::Usable);
  // Problems come in a fixed order of fields, not by line: ID is reported first although Time
  // stands above it in the source.
  const std::vector<std::string> expected = {
      "2: ID must be 32 hexadecimal digits 0-9 and A-F",
      "0: the game has no Subtitle",
      "1: Time must be more than 0 seconds",
      "3: Size must be a whole number of points, not \"big\"",
      "4: Charset must be a whole number",
      "0: the game has no definitions",
  };
  ASSERT_EQ(messages.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    // rfind with position 0 can match only at the start, so this tests a prefix and leaves the
    // rest of the message free.
    EXPECT_EQ(messages[i].rfind(expected[i], 0), 0u) << messages[i];
  }
}

// Copies the bits unchanged, which is how a NaN with a chosen payload can be made; converting the
// number would give an ordinary value instead.
float FloatFromBits(uint32_t bits) {
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Records laid out as Store writes them, each with something the source form must escape or
// keep exactly.
std::vector<ZUNTAGame> TrickyRecords() {
  std::vector<ZUNTAGame> records;
  // Each record starts from the same valid base with one two-part definition. A change that calls
  // AddTask therefore adds a second definition and does not replace the first.
  const auto add = [&](auto change) {
    ZUNTAGame game;
    game.SetID("5F3A9C0D1E2B4A6F8C7D9E0A1B2C3D4E");
    game.SetSubtitle("Обычная");
    game.AddTask("раз\r\nдва");
    change(game);
    records.push_back(game);
  };
  add([](ZUNTAGame&) {});
  add([](ZUNTAGame& g) {
    g.SetSubtitle(" лидирующий и хвостовой  ");
    g.SetQuestion("\t табуляция\t");
    g.AddTask("  a \r\n b\r\n   ");
  });
  // Empty definitions and empty lines within one would look like separators if printed bare.
  add([](ZUNTAGame& g) {
    g.AddTask("");
    g.AddTask("\r\n");
    g.AddTask("a\r\n\r\n\r\nb");
    g.AddTask("\r\nx\r\n");
  });
  // A lone CR or LF must stay distinct from the CR LF that divides parts, and text that already
  // looks like an escape must not be read as one.
  add([](ZUNTAGame& g) {
    g.SetQuestion("line\nbreak\rreturn\\back\\\\slash\\e\\s");
    g.AddTask("a\rb\nc\r\r\n\n\\");
  });
  // An empty text is not the same as a missing key: a key left out of the source would bring the
  // default back.
  add([](ZUNTAGame& g) {
    g.SetAuthor("");
    g.SetSoundAuthors("");
    g.SetTFont("");
    g.SetText(GameText::TSize, "");
    g.SetText(GameText::TCharset, "");
  });
  add([](ZUNTAGame& g) {
    g.SetQuestion("# не комментарий");
    g.SetTitle("= равно");
    g.AddTask("# hash\r\n= equals\r\nSubtitle = not a key\r\nID = 0");
  });
  add([](ZUNTAGame& g) { g.SetID("ABC"); });
  add([](ZUNTAGame& g) { g.SetID(std::string(32, ' ')); });
  add([](ZUNTAGame& g) { g.SetID(" # = \\ ID with blanks "); });
  // The explicit length 5 keeps the leading NUL, at which a plain C string would end.
  add([](ZUNTAGame& g) { g.SetID(std::string("\0\x01\t\r\n", 5) + "Ёж"); });
  add([](ZUNTAGame& g) { g.SetID("0123456789ABCDEF0123456789ABCDEF-and-more"); });
  add([](ZUNTAGame& g) {
    g.SetText(GameText::TSize, " 16 pt");
    g.SetText(GameText::TCharset, "Cyrillic");
    g.SetTFont("Шрифт \"с кавычками\"");
  });
  // Covers both zeros, the largest finite value, the smallest normal and subnormal ones, the
  // infinities and NaNs with different bits. 16777217 is 2^24 + 1, which a float cannot hold, so
  // it is stored as 16777216.
  for (const float time :
       {0.1f, 1e-10f, 3.4028235e38f, -0.0f, 0.0f, -2.5f, 1.17549435e-38f, 1.4e-45f, 16777217.0f,
        123456.789f, std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(), FloatFromBits(0x7FC00000),
        FloatFromBits(0xFFC00001), FloatFromBits(0x7F800123)}) {
    add([time](ZUNTAGame& g) { g.SetTime5(time); });
  }
  add([](ZUNTAGame& g) {
    std::string all;
    // Gathers 254 characters: NUL is left to a definition of its own below, and 0x98 has no
    // character assigned in Windows-1251.
    for (int b = 1; b < 256; ++b) {
      if (b != 0x98) all.push_back(static_cast<char>(b));
    }
    g.SetQuestion(FromCodePage(all));
    g.AddTask(FromCodePage(all));
    g.AddTask(std::string(1, '\0'));
  });
  add([](ZUNTAGame& g) {
    g.SetSubtitle("");
    for (int i = 0; i < 5; ++i) g.AddTask("");
  });
  // Assigning a fresh record discards the base that the helper has filled in.
  add([](ZUNTAGame& g) {
    g = ZUNTAGame();
    g.SetID("X");
  });  // no tasks, no subtitle
  return records;
}

// pack(dump(file)) == file, byte for byte, for every record laid out as Store writes it.
TEST(GameSource, EveryStoredRecordRoundTripsByteForByte) {
  TempDir dir;
  const std::string first = (dir / "first.vlk").string();
  const std::string second = (dir / "second.vlk").string();
  int index = 0;
  for (const ZUNTAGame& record : TrickyRecords()) {
    ZUNTAGame original = record;
    ASSERT_TRUE(original.Store(first)) << index;
    ZUNTAGame read;
    ASSERT_TRUE(read.Read(first)) << index;
    const std::string text = GameSource::PrintSource(read);
    GameSource source;
    ZUNTAGame packed;
    ASSERT_TRUE(source.ParseSource(text, packed))
        << index << ": " << source.Problem().Line << ": " << source.Problem().Message << "\n"
        << text;
    EXPECT_TRUE(source.PackProblems(packed, PackRules::AsIs).empty()) << index;
    ASSERT_TRUE(packed.Store(second)) << index;
    // Comparing files catches what comparing values would miss: -0.0 equals 0.0, and a NaN does
    // not even equal itself.
    EXPECT_EQ(ReadFileBytes(second), ReadFileBytes(first)) << index << "\n" << text;
    ++index;
  }
}

// The time prints as the shortest decimal that reads back to the same float.
TEST(GameSource, TimePrintsShortest) {
  const struct {
    float time;
    const char* text;
  } cases[] = {{2.5f, "2.5"},
               {1.0f, "1"},
               {0.1f, "0.1"},
               {-0.0f, "-0"},
               {1e-10f, "1e-10"},
               {std::numeric_limits<float>::infinity(), "inf"},
               {FloatFromBits(0x7FC00001), "nan(7FC00001)"}};
  for (const auto& c : cases) {
    ZUNTAGame game;
    game.SetTime5(c.time);
    const std::string text = GameSource::PrintSource(game);
    // The line ends on both sides pin the whole line, so the expected "1" cannot be satisfied by
    // "1e-10" or "1.0".
    EXPECT_NE(text.find(std::string("\nTime = ") + c.text + "\n"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace zunta
