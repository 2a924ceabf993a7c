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
      {PartTileName("это параллелограмм,", 0), "это параллелограмм,, не на месте"},
      {PartTileName("Ромб —", 2), "Ромб —, на месте 2"},
      {PartTileName("", 1), "пустая часть, на месте 1"},
      {PlaceName(3, 5, false), "Место 3 из 5"},
      {PlaceName(1, 1, true), "Место 1 из 1, занято"},
      {PickedUpText("у которого"), "взята, у которого"},
      {OverPlaceText(3, 5), "над местом 3 из 5"},
      {OverPlaceText(2, 5, "Ромб"), "над местом 2 из 5, на нём Ромб"},
      {OverPlaceText(2, 5, ""), "над местом 2 из 5, на нём пустая часть"},
      {PutOnPlaceText(12), "положена на место 12"},
      {SwappedText(3, "Бета", 1), "положена на место 3, Бета на месте 1"},
      {SwappedText(1, "Бета", 0), "положена на место 1, Бета не на месте"},
      {ReturnedText(), "возвращена"},
      {TimelineDescription(0, 0, 5), "Прошло 0,00 с, участок 1 из 5"},
      {TimelineDescription(507, 1, 5), "Прошло 5,07 с, участок 2 из 5"},
      {TimelineDescription(6123, 4, 5), "Прошло 1:01,23 с, участок 5 из 5"},
      {TimelineDescription(2500, 5, 5), "Прошло 25,00 с, время истекло"},
      {PlayStartText("Соберите определение", 24), "Соберите определение, 24 определения"},
      {PlayStartText("", 1), "1 определение"},
      {PlayStartText("Вопрос", 11), "Вопрос, 11 определений"},
      {DefinitionText(3, 24), "Определение 3 из 24"},
      {RightChoiceText(2, 5), "верно, место 2 из 5"},
      {WrongChoiceText(2), "неправильно, осталось 2 попытки"},
      {WrongChoiceText(1), "неправильно, осталась 1 попытка"},
      {RangePassedText(TimeRange::S), "время на шестёрку вышло"},
      {RangePassedText(TimeRange::Five), "время на пятёрку вышло"},
      {RangePassedText(TimeRange::Four), "время на четвёрку вышло"},
      {RangePassedText(TimeRange::Three), "время на тройку вышло"},
      {RangePassedText(TimeRange::Two), "время вышло"},
      {TimeAndTriesText(true, 6500, 3), "прошло 1 минута 5 секунд, осталось 3 попытки"},
      {TimeAndTriesText(true, 99, 1), "прошло 0 секунд, осталась 1 попытка"},
      {TimeAndTriesText(false, 6500, 0), "игра не идёт"},
      {FirstGameText(), "это первая игра"},
      {LastGameText(), "это последняя игра"},
  };
  for (const auto& [got, expected] : cases) EXPECT_EQ(got, expected);
}

// Every end of a play says its outcome; a completed one its time and grade, a lost one or one
// out of time its time, a stopped one nothing more.
TEST(SpokenTexts, OutcomesSayTimeAndGrade) {
  struct Case {
    PlayOutcome outcome;
    std::string said;
  };
  const std::vector<Case> cases = {
      {PlayOutcome::kPlainWin, "Вы выиграли, 8 минут 32 секунды, оценка 3"},
      {PlayOutcome::kNewGameRecord, "Вы выиграли, новый рекорд игры, 8 минут 32 секунды, оценка 3"},
      {PlayOutcome::kPersonalRecord, "Вы выиграли, личный рекорд, 8 минут 32 секунды, оценка 3"},
      {PlayOutcome::kWonOnLastTry, "Игра закончена, 8 минут 32 секунды, оценка 3"},
      {PlayOutcome::kLost, "Вы проиграли, 8 минут 32 секунды"},
      {PlayOutcome::kTimeLimit, "Истек лимит времени, 8 минут 32 секунды"},
      {PlayOutcome::kStopped, "Игра остановлена"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    // 8:32,98: the hundredths are not said, nor rounded into a second.
    EXPECT_EQ(OutcomeText(c.outcome, 51298, 3), c.said);
  }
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
