#include "core/play/spoken_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/play/reading_order.h"

namespace zunta {
namespace {

// The names and announcements, word for word.
TEST(SpokenTexts, ReadAsWritten) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {PartTileName("это параллелограмм,"), "Часть определения: это параллелограмм,"},
      {PlaceName(3, 5, ""), "Место 3 из 5"},
      {PlaceName(1, 1, "Ромб —"), "Место 1 из 1: Ромб —"},
      {PickedUpText("у которого"), "взята: у которого"},
      {OverPlaceText(3, 5), "над местом 3 из 5"},
      {PutOnPlaceText(12), "положена на место 12"},
      {ReturnedText(), "возвращена"},
      {TimelineDescription(0, 0, 5), "Прошло 0,00 с, участок 1 из 5"},
      {TimelineDescription(507, 1, 5), "Прошло 5,07 с, участок 2 из 5"},
      {TimelineDescription(6123, 4, 5), "Прошло 1:01,23 с, участок 5 из 5"},
      {TimelineDescription(2500, 5, 5), "Прошло 25,00 с, время истекло"},
  };
  for (const auto& [got, expected] : cases) EXPECT_EQ(got, expected);
}

// Tiles are visited as a page is read: by rows from the top, left to right within a row, and
// in the order of their numbers where they stand on one point.
TEST(ReadingOrder, TopToBottomThenLeftToRight) {
  struct Case {
    const char* what;
    std::vector<TablePoint> positions;
    std::vector<int32_t> order;
  };
  const std::vector<Case> cases = {
      {"a shuffled column", {{22, 104}, {22, 22}, {22, 63}}, {2, 3, 1}},
      {"a placed tile on the row of a loose one", {{285, 63}, {22, 63}, {22, 22}}, {3, 2, 1}},
      {"tiles on one point", {{22, 22}, {22, 22}, {10, 40}}, {1, 2, 3}},
      {"no tiles", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadingOrder(c.positions), c.order);
  }
}

// Tab and Shift+Tab wrap around their cycle, and enter it at its first or last element.
TEST(ReadingOrder, StepsWrapAroundTheCycle) {
  struct Case {
    size_t count;
    int32_t current;
    bool forward;
    int32_t next;
  };
  const std::vector<Case> cases = {
      {4, 0, true, 1},   {4, 3, true, 0}, {4, 0, false, 3}, {4, 2, false, 1}, {4, -1, true, 0},
      {4, -1, false, 3}, {4, 4, true, 0}, {1, 0, true, 0},  {1, 0, false, 0}, {0, -1, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count << " " << c.current << " " << c.forward);
    EXPECT_EQ(StepInCycle(c.count, c.current, c.forward), c.next);
  }
}

}  // namespace
}  // namespace zunta
