// The time indicator as a widget: its pixels, labels, line and the events of a stepped count.
#include "gui/controls/timeline.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTest>
#include <algorithm>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "../gui_test_helpers.h"
#include "reader_events.h"

namespace zunta {
namespace {

using testing::PixelAt;
using testing::Pixels;
using testing::Rgb;

class TimelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadProgramFonts();
    timeline_.SetClock([this] { return clock_.Now(); });
    timeline_.SetInterval(1);
    timeline_.resize(600, 24);
    timeline_.show();
    Record();
  }

  void Record() {
    QObject::connect(&timeline_, &Timeline::StartCount, [this] {
      events_.push_back("StartCount");
      startedInsideStartCount_ = timeline_.Started();
    });
    QObject::connect(&timeline_, &Timeline::Change, [this](const QString& text) {
      events_.push_back("Change " + text.toStdString());
    });
    QObject::connect(&timeline_, &Timeline::ExpiredS, [this] { events_.push_back("ExpiredS"); });
    QObject::connect(&timeline_, &Timeline::Expired5, [this] { events_.push_back("Expired5"); });
    QObject::connect(&timeline_, &Timeline::Expired4, [this] { events_.push_back("Expired4"); });
    QObject::connect(&timeline_, &Timeline::Expired3, [this] { events_.push_back("Expired3"); });
    QObject::connect(&timeline_, &Timeline::Expired2, [this] { events_.push_back("Expired2"); });
  }

  // Starts a count at the clock's present time and waits until it runs.
  void StartCounting() {
    startSeconds_ = seconds_;
    timeline_.CountStart();
    ASSERT_TRUE(QTest::qWaitFor([this] { return timeline_.Started(); }, 5000));
  }

  // Moves the clock to `seconds` after the count's start and waits for the tick that reads it.
  void StepTo(double seconds) {
    seconds_ = startSeconds_ + seconds;
    clock_.SetSeconds(seconds_);
    const size_t before = events_.size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return events_.size() > before; }, 5000)) << seconds;
    // A few more ticks that read the same time must add nothing.
    QTest::qWait(5);
  }

  void SetTimes(double s, double five, double four, double three, double two) {
    timeline_.SetTimeS(Currency::FromDouble(s));
    timeline_.SetTime5(Currency::FromDouble(five));
    timeline_.SetTime4(Currency::FromDouble(four));
    timeline_.SetTime3(Currency::FromDouble(three));
    timeline_.SetTime2(Currency::FromDouble(two));
  }

  testing::SteppedClock clock_;
  Timeline timeline_;
  std::vector<std::string> events_;
  double seconds_ = 0;
  double startSeconds_ = 0;
  bool startedInsideStartCount_ = true;
};

// 3, 6, 9, 12, 15 s on 600 px: the fills meet at x 120, 240, 360 and 480 in the range colours.
TEST_F(TimelineTest, RangesAreDrawnWithTheirBoundaries) {
  const QImage image = Pixels(timeline_);
  const int y = 1;  // above the labels
  const std::vector<std::pair<int, QColor>> expected = {
      {0, ToQColor(4227312)},    {120, ToQColor(4227312)},  {121, ToQColor(19967)},
      {240, ToQColor(19967)},    {241, ToQColor(7380992)},  {360, ToQColor(7380992)},
      {361, ToQColor(12607488)}, {480, ToQColor(12607488)}, {481, ToQColor(4219008)},
      {599, ToQColor(4219008)}};
  for (const auto& [x, colour] : expected) {
    EXPECT_EQ(Rgb(PixelAt(image, x, y)), Rgb(colour)) << "x " << x;
    EXPECT_EQ(Rgb(PixelAt(image, x, 23)), Rgb(colour)) << "x " << x << " bottom row";
  }
}

// The labels read the end times and stand just inside the right end of their ranges, centred
// in height, in white text.
TEST_F(TimelineTest, LabelsReadTheEndTimesInsideTheirRanges) {
  const std::vector<std::pair<TimeRange, std::string>> texts = {{TimeRange::S, "3"},
                                                                {TimeRange::Five, "6"},
                                                                {TimeRange::Four, "9"},
                                                                {TimeRange::Three, "12"},
                                                                {TimeRange::Two, "15"}};
  const std::vector<int> rightEnds = {120, 240, 360, 480, 599};
  const QFontMetrics metrics(timeline_.Font());
  const int top = LabelTop(24, metrics.height());
  const QImage image = Pixels(timeline_);
  for (size_t i = 0; i < texts.size(); ++i) {
    const auto [range, text] = texts[i];
    EXPECT_EQ(timeline_.LabelText(range).toStdString(), text);
    const QRect label = timeline_.LabelGeometry(range);
    EXPECT_EQ(label.width(), metrics.horizontalAdvance(QString::fromStdString(text)));
    EXPECT_EQ(label.right(), rightEnds[i] - 2) << text;
    EXPECT_EQ(label.top(), top) << text;
    bool white = false;
    for (int x = label.left(); x <= label.right(); ++x) {
      for (int y = label.top(); y <= label.bottom(); ++y) {
        const QColor pixel = PixelAt(image, x, y);
        white = white || (pixel.red() > 230 && pixel.green() > 230 && pixel.blue() > 230);
      }
    }
    EXPECT_TRUE(white) << "no white text in label " << text;
  }
}

// A range too narrow for its label shows none rather than a clipped one; the others keep theirs,
// TimeVisible still rules them all, and a wider range shows its label again.
TEST_F(TimelineTest, ARangeTooNarrowForItsLabelShowsNone) {
  SetTimes(0.5, 100, 200, 300, 600);  // the first range is half a pixel wide
  EXPECT_FALSE(timeline_.LabelShown(TimeRange::S));
  for (const TimeRange range : {TimeRange::Five, TimeRange::Four, TimeRange::Two}) {
    EXPECT_TRUE(timeline_.LabelShown(range)) << static_cast<int>(range);
  }
  EXPECT_TRUE(timeline_.TimeVisible());
  timeline_.SetTimeVisible(false);
  EXPECT_FALSE(timeline_.LabelShown(TimeRange::Two));
  timeline_.SetTimeVisible(true);
  EXPECT_TRUE(timeline_.LabelShown(TimeRange::Two));
  EXPECT_FALSE(timeline_.LabelShown(TimeRange::S));
  SetTimes(3, 6, 9, 12, 15);
  EXPECT_TRUE(timeline_.LabelShown(TimeRange::S));
  timeline_.SetTimeVisible(false);
  SetTimes(0.5, 100, 200, 300, 600);
  SetTimes(3, 6, 9, 12, 15);
  EXPECT_FALSE(timeline_.LabelShown(TimeRange::S)) << "a redraw shows labels TimeVisible hid";
}

// A count of 15 s raises StartCount, the five expiries at their ends in order, and stops.
TEST_F(TimelineTest, FullCountRaisesEveryExpiryInOrder) {
  StartCounting();
  EXPECT_FALSE(startedInsideStartCount_);
  for (double t : {1.5, 3.0, 6.0, 9.0, 12.0, 15.0}) StepTo(t);
  const std::vector<std::string> expected = {
      "StartCount",  "Change 1,50", "Change 3,00",  "ExpiredS", "Change 6,00",  "Expired5",
      "Change 9,00", "Expired4",    "Change 12,00", "Expired3", "Change 15,00", "Expired2"};
  EXPECT_EQ(events_, expected);
  EXPECT_FALSE(timeline_.Started());
  EXPECT_EQ(timeline_.TimeElapsed(), 1500);
  // Stopped: later readings of the clock change nothing.
  clock_.SetSeconds(seconds_ + 5);
  QTest::qWait(20);
  EXPECT_EQ(events_.size(), expected.size());
  EXPECT_EQ(timeline_.TimeElapsed(), 1500);
}

// A jump over several range ends raises only the last one reached; the skipped ones never come.
TEST_F(TimelineTest, JumpRaisesOnlyTheLatestRange) {
  StartCounting();
  StepTo(10);
  StepTo(10.5);
  StepTo(16);
  const std::vector<std::string> expected = {"StartCount",   "Change 10,00", "Expired4",
                                             "Change 10,50", "Change 16,00", "Expired2"};
  EXPECT_EQ(events_, expected);
}

// Equal end times for S and 5 raise only Expired5 at that boundary.
TEST_F(TimelineTest, EqualEndsRaiseOnlyTheLaterRange) {
  SetTimes(6, 6, 9, 12, 15);
  StartCounting();
  StepTo(3);
  StepTo(6);
  const std::vector<std::string> expected = {"StartCount", "Change 3,00", "Change 6,00",
                                             "Expired5"};
  EXPECT_EQ(events_, expected);
}

// With every end time 0 the first tick expires the count and stops it.
TEST_F(TimelineTest, ZeroTimeLimitExpiresAtOnce) {
  SetTimes(0, 0, 0, 0, 0);
  StartCounting();
  StepTo(0.01);
  const std::vector<std::string> expected = {"StartCount", "Change 0,01", "Expired2"};
  EXPECT_EQ(events_, expected);
  EXPECT_FALSE(timeline_.Started());
}

// The running time passes from 59,99 to 1:00,00 at one minute.
TEST_F(TimelineTest, ChangeTextPassesToMinutes) {
  SetTimes(30, 60.5, 90, 100, 120);
  StartCounting();
  StepTo(59.99);
  StepTo(60);
  std::vector<std::string> changes;
  std::copy_if(events_.begin(), events_.end(), std::back_inserter(changes),
               [](const std::string& event) { return event.starts_with("Change"); });
  EXPECT_EQ(changes, (std::vector<std::string>{"Change 59,99", "Change 1:00,00"}));
}

// The line moves right with the time, one pixel wide in the line colour, never to the left.
TEST_F(TimelineTest, LineFollowsTheTime) {
  EXPECT_EQ(timeline_.LinePosition(), -1);
  StartCounting();
  StepTo(7.5);  // 7.5 s × 40 px
  EXPECT_EQ(timeline_.LinePosition(), 300);
  EXPECT_EQ(timeline_.LineGeometry(), QRect(300, 0, 1, 26));
  const QImage image = Pixels(timeline_);
  EXPECT_EQ(Rgb(PixelAt(image, 300, 1)), "255,255,255");
  EXPECT_EQ(Rgb(PixelAt(image, 299, 1)), Rgb(ToQColor(7380992)));
  EXPECT_EQ(Rgb(PixelAt(image, 301, 1)), Rgb(ToQColor(7380992)));
  // A clock that steps back (an injected one may) does not pull the line left.
  StepTo(5);
  EXPECT_EQ(timeline_.LinePosition(), 300);
}

// A resize during a count redraws the bar at the new width and hides the line until its new
// position passes the old one.
TEST_F(TimelineTest, ResizeDuringCountRedrawsAndHidesTheLine) {
  StartCounting();
  StepTo(7.5);
  ASSERT_EQ(timeline_.LinePosition(), 300);
  timeline_.resize(300, 24);
  QCoreApplication::processEvents();
  EXPECT_EQ(timeline_.LineGeometry().x(), -1);
  EXPECT_EQ(timeline_.Scale().ends[0], 60);
  QImage image = Pixels(timeline_);
  EXPECT_EQ(Rgb(PixelAt(image, 60, 1)), Rgb(ToQColor(4227312)));
  EXPECT_EQ(Rgb(PixelAt(image, 61, 1)), Rgb(ToQColor(19967)));
  StepTo(9);  // 180 px at the new width: not past 300
  EXPECT_EQ(timeline_.LineGeometry().x(), -1);
  timeline_.resize(1200, 24);
  QCoreApplication::processEvents();
  StepTo(10);  // 800 px
  EXPECT_EQ(timeline_.LineGeometry().x(), 800);
  image = Pixels(timeline_);
  EXPECT_EQ(Rgb(PixelAt(image, 240, 1)), Rgb(ToQColor(4227312)));
  EXPECT_EQ(Rgb(PixelAt(image, 241, 1)), Rgb(ToQColor(19967)));
}

// A bar drawn and counting before it is first shown keeps its line when it appears: being shown
// at the size it was drawn for is no resize.
TEST(TimelineShowTest, FirstShowKeepsTheLine) {
  testing::SteppedClock clock;
  Timeline timeline;
  timeline.SetClock([&clock] { return clock.Now(); });
  timeline.SetInterval(1);
  timeline.resize(600, 24);
  timeline.SetTime2(Currency::FromWhole(15));  // the window sets its ranges: drawn at 600 px
  timeline.CountStart();
  ASSERT_TRUE(QTest::qWaitFor([&] { return timeline.Started(); }, 5000));
  clock.SetSeconds(7.5);
  ASSERT_TRUE(QTest::qWaitFor([&] { return timeline.LinePosition() == 300; }, 5000));
  timeline.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&timeline));
  EXPECT_EQ(timeline.LineGeometry().x(), 300);
  EXPECT_EQ(Rgb(PixelAt(Pixels(timeline), 300, 1)), "255,255,255");
}

// CountStart during a count starts afresh: flags cleared, line hidden, time 0, StartCount again.
TEST_F(TimelineTest, CountStartDuringCountStartsAfresh) {
  StartCounting();
  StepTo(4);
  timeline_.CountStart();
  EXPECT_FALSE(timeline_.Started());
  EXPECT_EQ(timeline_.TimeElapsed(), 0);
  EXPECT_EQ(timeline_.LinePosition(), -1);
  EXPECT_EQ(timeline_.LineGeometry().x(), -1);
  startSeconds_ = seconds_;
  ASSERT_TRUE(QTest::qWaitFor([this] { return timeline_.Started(); }, 5000));
  StepTo(3);
  const std::vector<std::string> expected = {"StartCount", "Change 4,00", "ExpiredS",
                                             "StartCount", "Change 3,00", "ExpiredS"};
  EXPECT_EQ(events_, expected);
}

// CountStop keeps the time, the line and the raised ranges; a start still pending is cancelled.
TEST_F(TimelineTest, CountStopKeepsTheReadingAndCancelsAPendingStart) {
  StartCounting();
  StepTo(3.5);
  timeline_.CountStop();
  EXPECT_FALSE(timeline_.Started());
  EXPECT_EQ(timeline_.TimeElapsed(), 350);
  EXPECT_EQ(timeline_.LinePosition(), 140);
  clock_.SetSeconds(seconds_ + 10);
  QTest::qWait(20);
  EXPECT_EQ(timeline_.TimeElapsed(), 350);

  timeline_.SetInterval(20);
  timeline_.CountStart();
  timeline_.CountStop();
  QTest::qWait(80);
  EXPECT_FALSE(timeline_.Started());
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "StartCount"), 1);
}

// Interval is clamped to 1..100 ms.
TEST_F(TimelineTest, IntervalIsClamped) {
  const std::vector<std::pair<int32_t, int32_t>> cases = {{0, 1},   {-5, 1},    {1, 1},
                                                          {16, 16}, {100, 100}, {250, 100}};
  for (const auto& [set, read] : cases) {
    timeline_.SetInterval(set);
    EXPECT_EQ(timeline_.Interval(), read) << set;
  }
}

// A press on the bar reports the button, the modifiers and the position rounded half to even.
TEST_F(TimelineTest, MouseDownReportsRoundedPosition) {
  std::vector<std::tuple<int16_t, int16_t, float, float>> presses;
  QObject::connect(&timeline_, &Timeline::MouseDown,
                   [&](int16_t button, int16_t shift, float x, float y) {
                     presses.emplace_back(button, shift, x, y);
                   });
  QTest::mousePress(&timeline_, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
  QTest::mouseRelease(&timeline_, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
  testing::SendMouse(timeline_, QEvent::MouseButtonPress, QPointF(2.5, 3.5), Qt::RightButton,
                     Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_EQ(presses[0], std::make_tuple(int16_t{1}, int16_t{0}, 10.0f, 5.0f));
  EXPECT_EQ(presses[1], std::make_tuple(int16_t{2}, int16_t{3}, 2.0f, 4.0f));
}

// A reader meets the bar as a progress bar named by its tooltip: its value is the running time in
// seconds out of the time limit, its description the time and the range reached.
TEST_F(TimelineTest, ReadersFollowTheRanges) {
  SetTimes(1, 2, 3, 4, 5);
  timeline_.setToolTip("Индикатор расхода времени");
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(&timeline_);
  ASSERT_NE(bar, nullptr);
  QAccessibleValueInterface* value = bar->valueInterface();
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(bar->role(), QAccessible::ProgressBar);
  EXPECT_EQ(bar->text(QAccessible::Name), "Индикатор расхода времени");
  EXPECT_DOUBLE_EQ(value->maximumValue().toDouble(), 5.0);
  EXPECT_DOUBLE_EQ(value->minimumValue().toDouble(), 0.0);
  StartCounting();
  const std::vector<std::pair<double, std::string>> steps = {
      {0.5, "Прошло 0,50 с, участок 1 из 5"},
      {1.25, "Прошло 1,25 с, участок 2 из 5"},
      {1.5, "Прошло 1,50 с, участок 2 из 5"},
      {3.5, "Прошло 3,50 с, участок 4 из 5"},
      {5.0, "Прошло 5,00 с, время истекло"}};
  for (const auto& [seconds, description] : steps) {
    SCOPED_TRACE(seconds);
    StepTo(seconds);
    EXPECT_EQ(bar->text(QAccessible::Description).toStdString(), description);
    EXPECT_DOUBLE_EQ(value->currentValue().toDouble(), seconds);
  }
  timeline_.Reset();
  EXPECT_EQ(bar->text(QAccessible::Description), "Прошло 0,00 с, участок 1 из 5");
}

}  // namespace
}  // namespace zunta
