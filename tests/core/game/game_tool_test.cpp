// zunta-tool game pack, dump and check, run as a teacher or the build runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/files/folder_path.h"
#include "core/files/path_text.h"
#include "core/game/zunta_game.h"
#include "game_fixture.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using testing::GameBytes;
using testing::ProcessResult;
using testing::ReadFileBytes;
using testing::RunProcess;
using testing::TempDir;
using testing::TenTexts;
using testing::WriteFileBytes;
using testing::WriteGameFolder;

ProcessResult Tool(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {ZUNTA_TOOL_PATH, "game"};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProcess(argv, {}, testing::kEnglishLocale);
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The separator the tool joins a folder and a name with.
const std::string kSep(1, kFolderSeparator);

const char* const kSource =
    "ID = 5F3A9C0D1E2B4A6F8C7D9E0A1B2C3D4E\n"
    "Subtitle = Геометрия\n"
    "Question = Соберите определение\n"
    "\n"
    "Треугольник —\n"
    "это многоугольник\n"
    "\n"
    "Луч\n";

// The build packs every shipped source; the game file must read as the source says.
TEST(GameTool, PackBuildsAGameAndDumpPrintsItsSource) {
  TempDir dir;
  WriteFileBytes(dir / "game.txt", kSource);
  const std::string out = (dir / "index.vlk").string();
  const ProcessResult pack = Tool({"pack", (dir / "game.txt").string(), out});
  ASSERT_EQ(pack.exitCode, 0) << pack.err;
  // It says what it packed, and that the game has warnings: the README's example ID, two
  // definitions of too few parts, no Time line.
  EXPECT_EQ(pack.out, out + ": 2 definitions: 2, 1 parts\n");
  EXPECT_TRUE(Has(pack.err, "game.txt: note: 4 warnings; `zunta-tool game check ")) << pack.err;
  ZUNTAGame game;
  ASSERT_TRUE(game.Read(out));
  EXPECT_EQ(game.Subtitle(), "Геометрия");
  ASSERT_EQ(game.Count(), 2);
  EXPECT_EQ(game.Task(1), "Треугольник —\r\nэто многоугольник");

  const ProcessResult dump = Tool({"dump", out});
  ASSERT_EQ(dump.exitCode, 0) << dump.err;
  EXPECT_TRUE(Has(dump.out, "ID = 5F3A9C0D1E2B4A6F8C7D9E0A1B2C3D4E\nSubtitle = Геометрия\n"))
      << dump.out;
  EXPECT_TRUE(Has(dump.out, "\n\nТреугольник —\nэто многоугольник\n\nЛуч\n")) << dump.out;
}

// A teacher packs straight into a new game folder of the library.
TEST(GameTool, PackMakesTheGameFolder) {
  TempDir dir;
  WriteFileBytes(dir / "game.txt", kSource);
  const std::filesystem::path out = dir / "Data" / "042-new" / "index.vlk";
  const ProcessResult pack = Tool({"pack", (dir / "game.txt").string(), out.string()});
  ASSERT_EQ(pack.exitCode, 0) << pack.err;
  ZUNTAGame game;
  EXPECT_TRUE(game.Read(out.string()));
}

// Any game file Store writes survives dump and pack --as-is byte for byte.
TEST(GameTool, DumpThenPackAsIsGivesTheSameBytes) {
  TempDir dir;
  std::vector<ZUNTAGame> records(5);
  records[0].SetID("ABC");  // short, not hexadecimal
  records[0].SetSubtitle(" пробелы ");
  records[0].AddTask("a\r\n\r\n b \\ c\r\n");
  records[1].SetID("5F3A9C0D1E2B4A6F8C7D9E0A1B2C3D4E");
  records[1].SetTime5(0.3f);
  records[1].SetQuestion("# = \t\n\r");
  records[1].AddTask("");
  records[1].AddTask("Ёлка");
  records[2].SetID(std::string(32, ' '));  // no tasks, no subtitle
  records[3].SetID("X");
  records[3].SetText(GameText::TSize, "шестнадцать");
  records[3].SetAuthor("");
  records[3].AddTask("x");
  records[4].SetID("Y");
  records[4].SetTime5(-0.0f);
  for (int i = 0; i < 40; ++i) records[4].AddTask("часть " + std::to_string(i) + "\r\nещё");
  for (size_t i = 0; i < records.size(); ++i) {
    const std::string original = (dir / ("original" + std::to_string(i) + ".vlk")).string();
    const std::string source = (dir / ("source" + std::to_string(i) + ".txt")).string();
    const std::string packed = (dir / ("packed" + std::to_string(i) + ".vlk")).string();
    ASSERT_TRUE(records[i].Store(original));
    const ProcessResult dump = Tool({"dump", original});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    WriteFileBytes(source, dump.out);
    const ProcessResult pack = Tool({"pack", "--as-is", source, packed});
    ASSERT_EQ(pack.exitCode, 0) << i << ": " << pack.err;
    EXPECT_EQ(ReadFileBytes(packed), ReadFileBytes(original)) << i << "\n" << dump.out;
  }
}

// A source the library could not use is refused, naming the file, the line and what to do;
// nothing is written and an existing output stays as it was.
TEST(GameTool, PackRefusesUnusableSources) {
  TempDir dir;
  const std::string out = (dir / "index.vlk").string();
  WriteFileBytes(out, "previous game");
  const struct {
    std::string source;
    std::vector<std::string> messages;
  } cases[] = {
      {"Subtitle = S\n\na\n",
       {":0", "game.txt: the game has no ID; run `zunta-tool id` and add the line `ID = ...`"}},
      {"ID =\nSubtitle = S\n\na\n", {"game.txt:1: the game has no ID; run `zunta-tool id`"}},
      {"ID = 5F3A9C0D1E2B4A6F8C7D9E0A1B2C3D4E\n\na\n", {"game.txt: the game has no Subtitle"}},
      {"ID = 5F3A9C0D1E2B4A6F8C7D9E0A1B2C3D4E\nSubtitle = S\n",
       {"game.txt: the game has no definitions"}},
      {"ID = 12345\nSubtitle = S\n\na\n", {"game.txt:1: ID must be 32 hexadecimal digits"}},
      {"ID = 5F3A9C0D1E2B4A6F8C7D9E0A1B2C3D4E\nSubtitle = S\nTime = x\n\na\n",
       {"game.txt:3: Time must be a number"}},
      {"ID = 5F3A9C0D1E2B4A6F8C7D9E0A1B2C3D4E\nSubtitle = S\n\nугол β\n",
       {"game.txt:4: \"β\" has no place"}},
  };
  for (const auto& c : cases) {
    WriteFileBytes(dir / "game.txt", c.source);
    const ProcessResult pack = Tool({"pack", (dir / "game.txt").string(), out});
    EXPECT_EQ(pack.exitCode, 1) << c.source;
    for (const auto& message : c.messages) {
      if (message == ":0") {
        EXPECT_FALSE(Has(pack.err, "game.txt:0")) << "no line number 0 is shown";
      } else {
        EXPECT_TRUE(Has(pack.err, message)) << pack.err;
      }
    }
    EXPECT_EQ(ReadFileBytes(out), "previous game") << c.source;
  }
  // Even --as-is needs an identifier: the results of a game are stored under it.
  WriteFileBytes(dir / "game.txt", "Subtitle = S\n\na\n");
  EXPECT_EQ(Tool({"pack", "--as-is", (dir / "game.txt").string(), out}).exitCode, 1);

  const ProcessResult missing = Tool({"pack", (dir / "none.txt").string(), out});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(Has(missing.err, "none.txt: cannot read the source file (no such file)"))
      << missing.err;
  const ProcessResult folder = Tool({"pack", dir.Path().string(), out});
  EXPECT_EQ(folder.exitCode, 1);
  EXPECT_TRUE(Has(folder.err, ": cannot read the source file (")) << folder.err;
  WriteFileBytes(dir / "game.txt", kSource);
  // A folder cannot be made below a file.
  const ProcessResult unwritable =
      Tool({"pack", (dir / "game.txt").string(), (dir / "game.txt" / "index.vlk").string()});
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_TRUE(Has(unwritable.err, "cannot write the game file: cannot make the folder " +
                                      (dir / "game.txt").string()))
      << unwritable.err;
  EXPECT_EQ(ReadFileBytes(out), "previous game");
}

// check says, one line each, why files and folders hold no usable game.
TEST(GameTool, CheckExplainsDamagedFilesAndSkippedFolders) {
  TempDir dir;
  const std::string header = GameBytes().Header().Bytes();
  WriteFileBytes(dir / "good.vlk",
                 GameBytes().Header().TextArray(TenTexts("Годная")).TextArray({"", "t"}).Bytes());
  WriteFileBytes(dir / "huge.vlk",
                 header + GameBytes().Descriptor(0x2008, 0x7FFFFFFF).Bytes() + "0123456789");
  WriteFileBytes(dir / "tag.vlk", header + GameBytes().Descriptor(0x4008, 1).Bytes());
  WriteFileBytes(dir / "v2.vlk", std::string("2008 Quarn ZUNTA Data File\0\x02", 28));
  WriteFileBytes(dir / "empty.vlk",
                 GameBytes().Header().TextArray(TenTexts("")).TextArray({""}).Bytes());

  ProcessResult check = Tool({"check", (dir / "good.vlk").string()});
  EXPECT_EQ(check.exitCode, 0) << check.out;
  EXPECT_TRUE(Has(check.out, "good.vlk: ok, 1 definitions")) << check.out;

  check = Tool({"check", (dir / "huge.vlk").string(), (dir / "tag.vlk").string(),
                (dir / "v2.vlk").string(), (dir / "empty.vlk").string(),
                (dir / "missing.vlk").string()});
  EXPECT_EQ(check.exitCode, 1);
  for (const char* line :
       {"huge.vlk: texts array: element count 2147483647 cannot fit in the 10 bytes",
        "tag.vlk: texts array: type tag 0x4008", "v2.vlk: version 2 of the format",
        "empty.vlk: no definitions\n", "empty.vlk: no subtitle\n",
        "missing.vlk: no such file or folder"}) {
    EXPECT_TRUE(Has(check.out, line)) << line << "\n" << check.out;
  }

  TempDir data;
  WriteGameFolder(data, "001-a", "Одна");
  WriteGameFolder(data, "002-b", "ОДНА");
  WriteGameFolder(data, "002-c", "Другая");
  std::filesystem::create_directory(data / "003-empty");
  WriteGameFolder(data, "004-no-tasks", "Пусто", testing::kTestId, {});
  std::filesystem::create_directory(data / "05-short");
  std::filesystem::create_directory(data / "006-damaged");
  WriteFileBytes(data / "006-damaged" / "index.vlk", header);
  WriteFileBytes(data / "index.htm", "help");
  check = Tool({"check", data.Path().string()});
  EXPECT_EQ(check.exitCode, 1);
  const std::string folder = data.Folder();
  for (const std::string& line :
       {folder + "002-b" + kSep + "index.vlk: skipped: duplicate subtitle of folder " + folder +
            "001-a\n",
        folder + "002-c: never looked at: shadowed by " + folder + "002-b",
        folder + "003-empty: skipped: no index.vlk (no such file)\n",
        folder + "004-no-tasks" + kSep + "index.vlk: skipped: no definitions\n",
        folder + "05-short: never looked at: the name does not begin with a number",
        folder + "006-damaged" + kSep + "index.vlk: skipped: texts array: the file ends inside",
        data.Path().string() + ": 1 game listed, 2 warnings\n"}) {
    EXPECT_TRUE(Has(check.out, line)) << line << "\n" << check.out;
  }
  EXPECT_FALSE(Has(check.out, "index.htm")) << "files that are no numbered entry are not games";

  // A game folder given by itself is checked as its game file.
  check = Tool({"check", (data / "001-a").string()});
  EXPECT_EQ(check.exitCode, 0) << check.out;

  TempDir clean;
  WriteGameFolder(clean, "001", "Одна");
  check = Tool({"check", clean.Path().string()});
  EXPECT_EQ(check.exitCode, 0) << check.out;
  TempDir none;
  check = Tool({"check", none.Path().string()});
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_TRUE(Has(check.out, "no usable game")) << check.out;
}

// A game whose identifier is all blanks can never be listed: check says so and fails, for the
// file and for its folder.
TEST(GameTool, CheckOfAnAllBlankIdFails) {
  TempDir dir;
  for (const std::string& id : {std::string(32, ' '), std::string(" ")}) {
    WriteGameFolder(dir, "001-blank", "Пробелы", id);
    const std::string file = (dir / "001-blank" / "index.vlk").string();
    ProcessResult check = Tool({"check", file});
    EXPECT_EQ(check.exitCode, 1) << check.out;
    EXPECT_EQ(check.out, file + ": no ID\n");
    check = Tool({"check", (dir / "001-blank").string()});
    EXPECT_EQ(check.exitCode, 1) << check.out;
    EXPECT_TRUE(Has(check.out, ": no ID")) << check.out;
  }
}

// Size and Charset are read as 32-bit numbers; a larger one would turn into 0 unseen, so pack
// refuses it and takes the largest that fits.
TEST(GameTool, PackRefusesNumbersBeyond32Bits) {
  TempDir dir;
  const std::string out = (dir / "index.vlk").string();
  const std::string header = "ID = 5F3A9C0D1E2B4A6F8C7D9E0A1B2C3D4E\nSubtitle = Геометрия\n";
  const struct {
    std::string line;
    int exitCode;
    std::string message;
  } cases[] = {
      {"Size = 2147483648", 1,
       "game.txt:3: Size must be at most 2147483647 points, not 2147483648"},
      {"Size = 99999999999999999999", 1, "game.txt:3: Size must be at most 2147483647 points"},
      {"Charset = 4294967500", 1, "game.txt:3: Charset must be at most 2147483647"},
      {"Size = 2147483647", 0, ""},
      {"Size = 0002147483647", 0, ""},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(out);
    WriteFileBytes(dir / "game.txt", header + c.line + "\n\nчасть\n");
    const ProcessResult pack = Tool({"pack", (dir / "game.txt").string(), out});
    EXPECT_EQ(pack.exitCode, c.exitCode) << c.line << "\n" << pack.err;
    EXPECT_TRUE(Has(pack.err, c.message)) << c.line << "\n" << pack.err;
    EXPECT_EQ(std::filesystem::exists(out), c.exitCode == 0) << c.line;
  }
  ZUNTAGame game;
  ASSERT_TRUE(game.Read(out));
  EXPECT_EQ(game.TSize(), 2147483647);
}

// A source that has nothing to warn about: its rule time is (7.5 + 8 + 7) / 3 s.
std::string CleanSource(const std::string& id, const std::string& subtitle) {
  return "ID = " + id + "\nSubtitle = " + subtitle +
         "\nTime = 7.5\n\n"
         "Квадрат —\nпрямоугольник,\nу которого\nвсе стороны равны\n\n"
         "Ромб —\nпараллелограмм,\nвсе стороны которого\nравны между собой\n\n"
         "Отрезок —\nчасть прямой,\nограниченная\nдвумя точками\n";
}

constexpr const char* kOtherId = "FEDCBA9876543210FEDCBA9876543210";

// check of a source judges it as pack does, then warns with file:line; the numbered sources
// beside it are its library, so an ID, a subtitle or a number that another one has is named.
// Warnings leave the exit code 0 unless --strict.
TEST(GameTool, CheckComparesASourceWithTheSourcesBesideIt) {
  TempDir dir;
  const std::string a = (dir / "001-одна.txt").string();
  const std::string b = (dir / "002-две.txt").string();
  const std::string c = (dir / "002-три.txt").string();
  WriteFileBytes(a, CleanSource(std::string(testing::kTestId), "Одна"));
  WriteFileBytes(b, CleanSource(std::string(testing::kTestId), "ОДНА"));
  WriteFileBytes(c, CleanSource(kOtherId, "Третья"));
  WriteFileBytes(dir / "notes.txt", "not a game at all =");

  ProcessResult check = Tool({"check", b});
  EXPECT_EQ(check.exitCode, 0) << check.out;
  for (const std::string& line :
       {b + ":1: this ID is also the ID of " + a + "; the results of the two games would mix",
        b + ":2: the subtitle \"ОДНА\" is also that of " + a,
        b + ": ok, 3 definitions, \"ОДНА\", 2 warnings\n"}) {
    EXPECT_TRUE(Has(check.out, line)) << line << "\n" << check.out;
  }
  EXPECT_FALSE(Has(check.out, "notes.txt")) << check.out;
  EXPECT_EQ(Tool({"check", "--strict", b}).exitCode, 1);

  // Only the first game of a number is ever found.
  check = Tool({"check", "--strict", c});
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_TRUE(Has(check.out, c + ": the number 002 is also that of " + b)) << check.out;

  // The folder: every source, each against the others.
  check = Tool({"check", dir.Path().string()});
  EXPECT_EQ(check.exitCode, 0) << check.out;
  for (const std::string& line :
       {a + ":1: this ID is also the ID of " + b, b + ":1: this ID is also the ID of " + a,
        c + ": the number 002", dir.Path().string() + ": 3 sources checked"}) {
    EXPECT_TRUE(Has(check.out, line)) << line << "\n" << check.out;
  }

  // Without the others it is clean, even for --strict.
  std::filesystem::remove(PathOf(b));
  check = Tool({"check", "--strict", a});
  EXPECT_EQ(check.exitCode, 0) << check.out;
  EXPECT_EQ(check.out, a + ": ok, 3 definitions, \"Одна\"\n");
}

// --data compares a source with an installed library; the library's game folder named as the
// source is that source packed, not another game.
TEST(GameTool, CheckComparesASourceWithADataFolder) {
  TempDir dir;
  TempDir data;
  const std::string source = (dir / "моя-игра.txt").string();
  WriteFileBytes(source, CleanSource(kOtherId, "Одна"));
  WriteGameFolder(data, "001-a", "одна");
  WriteGameFolder(data, "042-моя-игра", "Одна", kOtherId);
  WriteGameFolder(data, "043-copy", "Копия", kOtherId);
  const ProcessResult check = Tool({"check", "--data", data.Path().string(), source});
  EXPECT_EQ(check.exitCode, 0) << check.out;
  for (const std::string& line :
       {source + ":2: the subtitle \"Одна\" is also that of " + data.Folder() + "001-a;",
        source + ":1: this ID is also the ID of " + data.Folder() + "043-copy;"}) {
    EXPECT_TRUE(Has(check.out, line)) << line << "\n" << check.out;
  }
  EXPECT_FALSE(Has(check.out, "042-моя-игра")) << check.out;

  // A mistyped folder compares with nothing, which must not pass for a clean check.
  const std::string nowhere = (dir / "Dta").string();
  const ProcessResult typo = Tool({"check", "--data", nowhere, source});
  EXPECT_EQ(typo.exitCode, 1);
  EXPECT_TRUE(Has(typo.out, nowhere + ": no such folder")) << typo.out;
}

// check of a game folder compares it with the rest of its data folder; check of the data folder
// compares every listed game with the others.
TEST(GameTool, CheckComparesAGameWithTheRestOfItsDataFolder) {
  TempDir data;
  WriteGameFolder(data, "001-a", "Одна");
  WriteGameFolder(data, "002-b", "Другая");
  WriteGameFolder(data, "003-c", "Третья", kOtherId);
  const std::string folder = data.Folder();

  ProcessResult check = Tool({"check", (data / "002-b").string()});
  EXPECT_EQ(check.exitCode, 0) << check.out;
  EXPECT_TRUE(Has(check.out, folder + "002-b" + kSep + "index.vlk: this ID is also the ID of " +
                                 folder + "001-a; the results"))
      << check.out;
  // Without a source, warnings name the definition.
  EXPECT_TRUE(Has(check.out,
                  folder + "002-b" + kSep + "index.vlk: definition 1: this definition has 2 parts"))
      << check.out;

  check = Tool({"check", (data / "003-c" / "index.vlk").string()});
  EXPECT_EQ(check.exitCode, 0) << check.out;
  EXPECT_FALSE(Has(check.out, "also the ID")) << check.out;

  // The data folder's paths begin as it was given, joined to their names by one separator of
  // the system's.
  struct Spelling {
    std::string given;
    std::string prefix;
  };
  const std::string plain = data.Path().string();
  std::vector<Spelling> spellings = {{plain, plain + kSep}, {plain + kSep, plain + kSep}};
#if defined(_WIN32)
  const std::string forward = data.Path().generic_string();
  spellings.push_back({forward, forward + kSep});
  spellings.push_back({forward + "/", forward + "/"});
#endif
  for (const Spelling& spelling : spellings) {
    SCOPED_TRACE(spelling.given);
    const std::string& at = spelling.prefix;
    check = Tool({"check", spelling.given});
    EXPECT_EQ(check.exitCode, 0) << check.out;
    for (const std::string& line :
         {"\n" + at + "001-a" + kSep + "index.vlk: this ID is also the ID of " + at + "002-b;",
          "\n" + at + "002-b" + kSep + "index.vlk: this ID is also the ID of " + at + "001-a;",
          "\n" + spelling.given + ": 3 games listed, "}) {
      EXPECT_TRUE(Has("\n" + check.out, line)) << line << "\n" << check.out;
    }
  }
  EXPECT_EQ(Tool({"check", "--strict", data.Path().string()}).exitCode, 1);
}

// What keeps a source from being packed is a problem of check too (exit 1), with its line.
TEST(GameTool, CheckOfAnUnusableSourceFails) {
  TempDir dir;
  const struct {
    std::string source;
    std::string message;
  } cases[] = {
      {"ID = " + std::string(testing::kTestId) + "\nSubtitle = S\n\nугол β\n",
       "game.txt:4: \"β\" has no place in the Windows-1251 code page"},
      {"Subtitle = S\n\nа\nб\nв\n", "game.txt: the game has no ID"},
      {"ID = " + std::string(testing::kTestId) + "\nSubtitle = S\n",
       "game.txt: the game has no definitions"},
  };
  for (const auto& c : cases) {
    WriteFileBytes(dir / "game.txt", c.source);
    const ProcessResult check = Tool({"check", (dir / "game.txt").string()});
    EXPECT_EQ(check.exitCode, 1) << c.source;
    EXPECT_TRUE(Has(check.out, c.message)) << check.out;
    EXPECT_FALSE(Has(check.out, ": ok,")) << check.out;
  }
}

// dump refuses what it cannot read, with the reason.
TEST(GameTool, DumpOfADamagedFileFails) {
  TempDir dir;
  WriteFileBytes(dir / "bad.vlk", GameBytes().Header().Descriptor(0x2008, 1, 0, 3).Bytes());
  const ProcessResult dump = Tool({"dump", (dir / "bad.vlk").string()});
  EXPECT_EQ(dump.exitCode, 1);
  EXPECT_EQ(dump.out, "");
  EXPECT_TRUE(Has(dump.err, "bad.vlk: texts array: 3 dimensions")) << dump.err;
}

// Wrong words are bad usage (exit 2), never a problem found.
TEST(GameTool, BadUsageExitsWithTwo) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{},
                                             {"frob"},
                                             {"pack"},
                                             {"pack", "a.txt"},
                                             {"pack", "a", "b", "c"},
                                             {"pack", "--force", "a", "b"},
                                             {"dump"},
                                             {"dump", "a", "b"},
                                             {"check"},
                                             {"check", "--strict"},
                                             {"check", "--data"},
                                             {"check", "--frob", "x"}}) {
    const ProcessResult result = Tool(args);
    EXPECT_EQ(result.exitCode, 2) << (args.empty() ? "" : args[0]);
    EXPECT_TRUE(Has(result.err, "usage:")) << result.err;
  }
}

}  // namespace
}  // namespace zunta
