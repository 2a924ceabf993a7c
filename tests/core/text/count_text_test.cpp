#include "core/text/count_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zunta {
namespace {

// Numbers take the word's form Russian gives them: the teens, the tens and the negative included.
TEST(CountText, NumbersAgreeWithTheirWords) {
  const std::vector<std::pair<int64_t, std::string>> counts = {
      {0, "0 попыток"},     {1, "1 попытка"},   {2, "2 попытки"},     {4, "4 попытки"},
      {5, "5 попыток"},     {11, "11 попыток"}, {12, "12 попыток"},   {14, "14 попыток"},
      {21, "21 попытка"},   {22, "22 попытки"}, {25, "25 попыток"},   {101, "101 попытка"},
      {111, "111 попыток"}, {-1, "-1 попытка"}, {-12, "-12 попыток"},
  };
  for (const auto& [count, text] : counts) {
    SCOPED_TRACE(count);
    EXPECT_EQ(CountText(count, "попытка", "попытки", "попыток"), text);
  }
}

}  // namespace
}  // namespace zunta
