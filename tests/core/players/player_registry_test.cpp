#include "core/players/player_registry.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "core/text/code_page.h"
#include "store_bytes.h"
#include "temp_dir.h"

namespace zunta {
namespace {

using testing::Header;
using testing::kKira;
using testing::kMila;
using testing::kZunta;
using testing::ReadFileBytes;
using testing::TextArray;
using testing::TextValue;
using testing::WriteFileBytes;
using Names = std::vector<std::string>;

class PlayerRegistryTest : public ::testing::Test {
 protected:
  PlayerRegistryTest() { users.SetPath(file.string()); }

  Names List() {
    const auto list = users.UsersGet();
    EXPECT_TRUE(list.Ok()) << (list.Ok() ? "" : list.Error().description);
    return list.Ok() ? list.Value() : Names();
  }

  testing::TempDir dir;
  std::filesystem::path file = dir / "vusers.ctr";
  LRNUsers users;
};

// A new file is what other instances expect to find: magic, 35 zero bytes, a one-entry list.
TEST_F(PlayerRegistryTest, InitCreatesTheFileByteForByte) {
  const auto made = users.Init();
  ASSERT_TRUE(made.Ok());
  EXPECT_TRUE(made.Value());
  EXPECT_EQ(ReadFileBytes(file), Header() + TextArray({kZunta}));
  EXPECT_EQ(users.Current(), "");
  EXPECT_EQ(users.Count(), 0);
  EXPECT_EQ(List(), Names({"Зунта"}));
  // A second Init reads the file as it is and leaves no temporary files behind.
  EXPECT_TRUE(users.Init().Ok());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

// A file written by another instance, with a current pseudonym and bytes after the list.
TEST_F(PlayerRegistryTest, ReadsAFileWrittenElsewhere) {
  WriteFileBytes(file, Header(TextValue(kKira)) + TextArray({kZunta, kKira, kMila}) + "garbage");
  ASSERT_TRUE(users.Init().Ok());
  EXPECT_EQ(users.Current(), "Кира");
  EXPECT_EQ(users.Count(), 2);
  EXPECT_EQ(List(), Names({"Зунта", "Кира", "Мила"}));
}

// The order of the shared list: ascending after entry 0, and pseudonyms that sort before the
// built-in one appended in the order of adding.
TEST_F(PlayerRegistryTest, UserAddKeepsTheListsOrder) {
  WriteFileBytes(file, Header() + TextArray({kZunta, kKira, kMila}));
  ASSERT_TRUE(users.Init().Ok());
  for (const char* nick : {"Лада", "Юра", "Алла", "Борис", "Zorro"}) {
    const auto added = users.UserAdd(nick);
    ASSERT_TRUE(added.Ok()) << nick;
    EXPECT_TRUE(added.Value()) << nick;
  }
  EXPECT_EQ(List(), Names({"Зунта", "Кира", "Лада", "Мила", "Юра", "Алла", "Борис", "Zorro"}));
  EXPECT_EQ(users.Count(), 7);
  // The list is written whole at offset 64 in the file's encoding.
  EXPECT_EQ(ReadFileBytes(file),
            Header() + TextArray({kZunta, kKira, ToCodePage("Лада"), kMila, ToCodePage("Юра"),
                                  ToCodePage("Алла"), ToCodePage("Борис"), "Zorro"}));
}

// Only the bytes that change are written, yet the file reads exactly as if the whole list had
// been written again at offset 64 over what was there: on a long class list of names alike, for
// names that go first, in the middle and last, with entry 0 in another spelling and with old
// bytes behind the list.
TEST_F(PlayerRegistryTest, ChangesLeaveTheFileAsAWholeListWrittenOverIt) {
  std::vector<std::string> names = {std::string(kZunta)};
  for (int i = 0; i < 60; ++i) names.push_back(ToCodePage("Ученик" + std::to_string(100 + i)));
  const auto encode = [](const std::vector<std::string>& list) {
    std::string out = testing::ArrayHeader(0x2008, static_cast<int32_t>(list.size()));
    for (const std::string& name : list) {
      out += testing::U16(static_cast<uint16_t>(name.size())) + name;
    }
    return out;
  };
  struct Step {
    const char* nick;
    bool add;
    size_t place;  // where the name goes, or the entry it removes
  };
  // The class is Ученик100 to Ученик159 after the built-in pseudonym. A name goes before the
  // first entry after entry 0 that it sorts after no more, or last when there is none or it
  // sorts before the built-in one ("0-й").
  const Step steps[] = {
      {"Иван", true, 1},        {"Ученик1305", true, 33}, {"Яна", true, 63},
      {"0-й", true, 64},        {"ученик100", false, 2},  {"яна", false, 62},
      {"Ученик1595", true, 63}, {"ИВАН", false, 1},       {"Ученик159", false, 60},
  };
  for (const bool otherEntry0 : {false, true}) {
    SCOPED_TRACE(otherEntry0 ? "entry 0 in another case" : "entry 0 as written");
    std::vector<std::string> list = names;
    std::string model = Header() + encode(list) + std::string(300, '\x7F');
    if (otherEntry0) model.replace(64 + 14, kZunta.size(), "\xE7\xF3\xED\xF2\xE0");  // зунта
    WriteFileBytes(file, model);
    for (const Step& step : steps) {
      SCOPED_TRACE(step.nick);
      const auto changed = step.add ? users.UserAdd(step.nick) : users.UserRemove(step.nick);
      ASSERT_TRUE(changed.Ok());
      ASSERT_TRUE(changed.Value());
      if (step.add) {
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(step.place), ToCodePage(step.nick));
      } else {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(step.place));
      }
      const std::string whole = encode(list);
      if (model.size() < 64 + whole.size()) model.resize(64 + whole.size());
      model.replace(64, whole.size(), whole);
      ASSERT_EQ(ReadFileBytes(file), model);
    }
  }
}

// A pseudonym that exists in another letter case is not added, wherever it stands: also after
// entries that sort after it (the walk that stopped at the first such entry let "алла" in).
TEST_F(PlayerRegistryTest, UserAddRefusesAnExistingPseudonymInAnyCase) {
  ASSERT_TRUE(users.Init().Ok());
  ASSERT_TRUE(users.UserAdd("Кира").Value());
  ASSERT_TRUE(users.UserAdd("Алла").Value());
  ASSERT_TRUE(users.UserAdd("Zorro").Value());
  const std::string before = ReadFileBytes(file);
  for (const char* nick : {"алла", "АЛЛА", "zORRO", "КИРА", "зунта", "ЗУНТА", "Зунта"}) {
    const auto added = users.UserAdd(nick);
    ASSERT_TRUE(added.Ok()) << nick;
    EXPECT_FALSE(added.Value()) << nick;
  }
  EXPECT_EQ(ReadFileBytes(file), before);
  EXPECT_EQ(List(), Names({"Зунта", "Кира", "Алла", "Zorro"}));
}

// Removal in any letter case; the file keeps its length and the list reads back one shorter.
TEST_F(PlayerRegistryTest, UserRemoveNeverShortensTheFile) {
  WriteFileBytes(file, Header() + TextArray({kZunta, kKira, kMila}));
  const auto length = std::filesystem::file_size(file);
  const auto removed = users.UserRemove("КИРА");
  ASSERT_TRUE(removed.Ok());
  EXPECT_TRUE(removed.Value());
  EXPECT_EQ(std::filesystem::file_size(file), length);
  EXPECT_EQ(ReadFileBytes(file).substr(0, length - 6), Header() + TextArray({kZunta, kMila}));
  EXPECT_EQ(List(), Names({"Зунта", "Мила"}));
  EXPECT_EQ(users.Count(), 1);
}

// Nothing to remove writes nothing; the built-in pseudonym is refused before any file access.
TEST_F(PlayerRegistryTest, UserRemoveOfTheBuiltInOrAnAbsentPseudonym) {
  WriteFileBytes(file, Header() + TextArray({kZunta, kKira}));
  const std::string before = ReadFileBytes(file);
  const auto absent = users.UserRemove("Мила");
  ASSERT_TRUE(absent.Ok());
  EXPECT_FALSE(absent.Value());
  EXPECT_EQ(ReadFileBytes(file), before);

  std::filesystem::remove(file);  // no file: a member that touched it would fail with error 8
  for (const char* nick : {"ЗУНТА", "зунта", "Зунта"}) {
    const auto builtIn = users.UserRemove(nick);
    ASSERT_TRUE(builtIn.Ok()) << nick;
    EXPECT_FALSE(builtIn.Value()) << nick;
  }
}

// The current pseudonym: stored at offset 30 as a text of at most 16 characters.
TEST_F(PlayerRegistryTest, CurrentIsCutToSixteenCharacters) {
  ASSERT_TRUE(users.Init().Ok());
  users.SetCurrent("Кира");
  EXPECT_EQ(users.Current(), "Кира");
  EXPECT_EQ(ReadFileBytes(file).substr(30, 8), TextValue(kKira));
  const struct {
    const char* given;
    const char* kept;
  } cases[] = {
      {"Александра Петро", "Александра Петро"},     // 16 characters
      {"Александра Петров", "Александра Петро"},    // 17
      {"Александра Петровна", "Александра Петро"},  // 19
  };
  for (const auto& c : cases) {
    users.SetCurrent(c.given);
    EXPECT_EQ(users.Current(), c.kept) << c.given;
    EXPECT_EQ(ReadFileBytes(file).substr(30, 20), TextValue(ToCodePage(c.kept))) << c.given;
  }
  // The list is not touched.
  EXPECT_EQ(List(), Names({"Зунта"}));
}

// Count and Current never fail: without a file they answer from what they last knew.
TEST_F(PlayerRegistryTest, CountAndCurrentNeverFail) {
  EXPECT_EQ(users.Count(), 0);
  EXPECT_EQ(users.Current(), "");
  WriteFileBytes(file, Header(TextValue(kMila)) + TextArray({kZunta, kKira, kMila}));
  EXPECT_EQ(users.Count(), 2);
  std::filesystem::remove(file);
  EXPECT_EQ(users.Count(), 2);
  EXPECT_EQ(users.Current(), "");
  // Nor does storing the current pseudonym create a file.
  users.SetCurrent("Кира");
  EXPECT_FALSE(std::filesystem::exists(file));
  // A file that is not a players file is left alone.
  WriteFileBytes(file, std::string(80, 'x'));
  users.SetCurrent("Кира");
  EXPECT_EQ(ReadFileBytes(file), std::string(80, 'x'));
  EXPECT_EQ(users.Current(), "");
}

// The errors of Init, with the registry's source name.
TEST_F(PlayerRegistryTest, InitErrors) {
  const struct {
    const char* name;
    std::string content;
  } damaged[] = {
      {"wrong magic",
       "2007 Quarn KLUV Data Filx\r\n" + std::string(37, '\0') + TextArray({kZunta})},
      {"entry 0 in another case", Header() + TextArray({"\xE7\xF3\xED\xF2\xE0"})},  // зунта
      {"entry 0 another name", Header() + TextArray({kKira, kZunta})},
      {"empty list", Header() + TextArray({})},
      {"list cut short", Header() + TextArray({kZunta}).substr(0, 15)},
      {"no list", Header()},
      {"shorter than the magic", "2007 Quarn"},
      {"empty file", ""},
  };
  for (const auto& c : damaged) {
    WriteFileBytes(file, c.content);
    const auto result = users.Init();
    ASSERT_FALSE(result.Ok()) << c.name;
    EXPECT_EQ(result.Error().number, 2) << c.name;
    EXPECT_EQ(result.Error().source, "LRNUsers") << c.name;
    EXPECT_EQ(result.Error().description, "Неправильный формат файла данных") << c.name;
    EXPECT_EQ(ReadFileBytes(file), c.content) << c.name;
  }

  LRNUsers unset;
  const auto noPath = unset.Init();
  ASSERT_FALSE(noPath.Ok());
  EXPECT_EQ(noPath.Error().number, 1);
  EXPECT_EQ(noPath.Error().source, "LRNUsers");
  EXPECT_EQ(noPath.Error().description, "Не задан файл данных");

  // A missing folder cannot be created into.
  LRNUsers nowhere;
  nowhere.SetPath((dir / "missing" / "vusers.ctr").string());
  const auto noFolder = nowhere.Init();
  ASSERT_FALSE(noFolder.Ok());
  EXPECT_EQ(noFolder.Error().number, 8);
}

// A file deleted after Init: every member that needs it gives up at once with error 8 and the
// not-found failure's number, and none creates it again.
TEST_F(PlayerRegistryTest, MissingFileEndsTheRetriesAtOnce) {
  ASSERT_TRUE(users.Init().Ok());
  std::filesystem::remove(file);
  int attempts = 0;
  users.SetMessageProcessing([&] { ++attempts; });
  const StoreResult<bool> results[] = {users.UserAdd("Кира"), users.UserRemove("Кира")};
  for (const auto& result : results) {
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.Error().number, 8);
    EXPECT_EQ(result.Error().source, FailureSource(ENOENT));
    EXPECT_EQ(result.Error().description, "Невозможно открыть файл данных");
  }
  const auto list = users.UsersGet();
  ASSERT_FALSE(list.Ok());
  EXPECT_EQ(list.Error().number, 8);
  EXPECT_EQ(attempts, 3);
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace zunta
