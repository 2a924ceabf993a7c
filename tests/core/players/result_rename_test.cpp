#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/players/result_store.h"
#include "core/text/code_page.h"
#include "store_bytes.h"
#include "temp_dir.h"

namespace zunta {
namespace {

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

class ResultRenameTest : public ::testing::Test {
 protected:
  ResultRenameTest() { results.SetPath(file.string()); }

  testing::TempDir dir;
  std::filesystem::path file = dir / "vgames.ctr";
  LRNSesss results;
};

// Every record of the pupil (in any letter case) takes the new name, longer or shorter, with the
// rest of each record byte for byte (the first win's currency average and 16-bit wins, a later
// win's double and 32-bit wins), and the other pupils' records after it in their order.
TEST_F(ResultRenameTest, RenamesEveryRecordOfThePupil) {
  const std::string yura = ToCodePage("Юра");
  const std::string alexandra = ToCodePage("Александра");
  WriteFileBytes(
      file, Header() + ValueArray({EmptyValue(), NewRecord(kMila, kGame, 350, 4),
                                   NewRecord(kKira, kGame, 400, 3), NewRecord(yura, kOther, 200, 5),
                                   UpdatedRecord(kKira, kOther, 300, 310.5, 5, 7)}));
  const auto renamed = results.GameRename("КИРА", "Александра");
  ASSERT_TRUE(renamed.Ok());
  EXPECT_TRUE(renamed.Value());
  const std::string longer =
      Header() + ValueArray({EmptyValue(), NewRecord(kMila, kGame, 350, 4),
                             NewRecord(alexandra, kGame, 400, 3), NewRecord(yura, kOther, 200, 5),
                             UpdatedRecord(alexandra, kOther, 300, 310.5, 5, 7)});
  EXPECT_EQ(ReadFileBytes(file), longer);

  ASSERT_TRUE(results.GameRename("александра", "Ая").Ok());
  const std::string shorter =
      Header() +
      ValueArray({EmptyValue(), NewRecord(kMila, kGame, 350, 4),
                  NewRecord(ToCodePage("Ая"), kGame, 400, 3), NewRecord(yura, kOther, 200, 5),
                  UpdatedRecord(ToCodePage("Ая"), kOther, 300, 310.5, 5, 7)});
  // The list ends earlier; what lay behind it stays and is never read.
  EXPECT_EQ(ReadFileBytes(file).substr(0, shorter.size()), shorter);
  EXPECT_EQ(std::filesystem::file_size(file), longer.size());

  std::vector<std::string> walked;
  ASSERT_TRUE(results
                  .RecordsVisit([&](const ResultRecord& record) {
                    walked.push_back(record.Nick + " " + std::to_string(record.Wins));
                  })
                  .Ok());
  EXPECT_EQ(walked, (std::vector<std::string>{"Мила 1", "Ая 1", "Юра 1", "Ая 7"}));

  const std::string before = ReadFileBytes(file);
  const auto none = results.GameRename("Кира", "Лада");
  ASSERT_TRUE(none.Ok());
  EXPECT_FALSE(none.Value());
  EXPECT_EQ(ReadFileBytes(file), before);
}

// A damaged file is not written, and the walk over it says so.
TEST_F(ResultRenameTest, ADamagedFileIsLeftAlone) {
  const std::string damaged =
      Header() + ValueArray({EmptyValue(), NewRecord(kKira, kGame, 400, 3)}).substr(0, 60);
  WriteFileBytes(file, damaged);
  const auto renamed = results.GameRename("Кира", "Мила");
  ASSERT_FALSE(renamed.Ok());
  EXPECT_EQ(renamed.Error().number, StoreError::kCannotRead);
  EXPECT_EQ(ReadFileBytes(file), damaged);
  EXPECT_FALSE(results.RecordsVisit([](const ResultRecord&) {}).Ok());
}

}  // namespace
}  // namespace zunta
