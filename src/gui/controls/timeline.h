#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>

#include "core/play/timeline_count.h"
#include "core/play/timeline_scale.h"
#include "core/text/currency.h"
#include "gui/controls/color_value.h"

class QLabel;

namespace zunta {

// The time bar above the game table: five coloured ranges laid out in proportion to their end
// times, a label with each range's end time, and a one-pixel line that moves right as the play's
// time passes. The running time is always read from a monotonic clock, so late ticks do not make
// it drift; the bar raises `Change` on every tick that changed it and one expiry event as each
// range end is passed, and stops itself at the end of the last range.
class Timeline : public QWidget {
  Q_OBJECT

 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  explicit Timeline(QWidget* parent = nullptr);
  ~Timeline() override;

  // Fill colours of the ranges; a change redraws the bar.
  ColorValue ColorS() const { return Color(TimeRange::S); }
  ColorValue Color5() const { return Color(TimeRange::Five); }
  ColorValue Color4() const { return Color(TimeRange::Four); }
  ColorValue Color3() const { return Color(TimeRange::Three); }
  ColorValue Color2() const { return Color(TimeRange::Two); }
  void SetColorS(ColorValue value) { SetColor(TimeRange::S, value); }
  void SetColor5(ColorValue value) { SetColor(TimeRange::Five, value); }
  void SetColor4(ColorValue value) { SetColor(TimeRange::Four, value); }
  void SetColor3(ColorValue value) { SetColor(TimeRange::Three, value); }
  void SetColor2(ColorValue value) { SetColor(TimeRange::Two, value); }
  ColorValue Color(TimeRange range) const;
  void SetColor(TimeRange range, ColorValue value);

  // End times of the ranges in seconds; a change sets the range's limit (× 100 hundredths) and
  // redraws the bar. Time2 is the end of the bar and the time limit.
  Currency TimeS() const { return Time(TimeRange::S); }
  Currency Time5() const { return Time(TimeRange::Five); }
  Currency Time4() const { return Time(TimeRange::Four); }
  Currency Time3() const { return Time(TimeRange::Three); }
  Currency Time2() const { return Time(TimeRange::Two); }
  void SetTimeS(Currency seconds) { SetTime(TimeRange::S, seconds); }
  void SetTime5(Currency seconds) { SetTime(TimeRange::Five, seconds); }
  void SetTime4(Currency seconds) { SetTime(TimeRange::Four, seconds); }
  void SetTime3(Currency seconds) { SetTime(TimeRange::Three, seconds); }
  void SetTime2(Currency seconds) { SetTime(TimeRange::Two, seconds); }
  Currency Time(TimeRange range) const;
  void SetTime(TimeRange range, Currency seconds);

  // The running time as of the last tick in whole hundredths (half to even); 0 after Reset.
  int64_t TimeElapsed() const { return count_.TimeElapsed(); }
  // Whether counting is running.
  bool Started() const { return started_; }
  // How many ranges the running time has passed, 0 to 5: one past the last range whose expiry has
  // been raised since the last Reset (a range overtaken with a later one counts as passed).
  int32_t RangesPassed() const;

  // Visibility of the five labels.
  bool TimeVisible() const;
  void SetTimeVisible(bool visible);

  // Period of the start and tick timers in ms, clamped to 1..100; takes effect at the next start.
  int32_t Interval() const { return interval_; }
  void SetInterval(int32_t milliseconds);

  // The font of the bar and its labels; a change redraws the bar.
  QFont Font() const { return font(); }
  void SetFont(const QFont& value);

  // Text colour of the labels and colour of the indicator line.
  ColorValue ForeColor() const { return foreColor_; }
  void SetForeColor(ColorValue value);
  ColorValue LineColor() const { return lineColor_; }
  void SetLineColor(ColorValue value);

  // Resets, then starts counting one Interval later (raising StartCount then). Calling it during a
  // count starts afresh.
  void CountStart();
  // Stops counting (also a start still pending). The elapsed time, the line and the raised
  // expiries stay as they are.
  void CountStop();
  // Stops counting, hides the line, sets the elapsed time to 0 and forgets the raised expiries.
  void Reset();

  // Replaces the clock the running time is read from (the steady clock unless set), so that a
  // test can step time. Set it while no count runs: a count reads its start and ticks from it.
  void SetClock(Clock clock);

  // The indicator line's x, -1 after Reset; the scale of the last drawing; a label's text and
  // geometry, and whether it is shown. For the window's layout and for tests.
  int LinePosition() const { return linePosition_; }
  const TimelineScale& Scale() const { return scale_; }
  QString LabelText(TimeRange range) const;
  QRect LabelGeometry(TimeRange range) const;
  bool LabelShown(TimeRange range) const;
  QRect LineGeometry() const;

 signals:
  // Counting has begun; Started still reads false inside a handler.
  void StartCount();
  // The running time changed; the text is the elapsed time as "5,07" or "1:00,00".
  void Change(const QString& TimeString);
  // A mouse button was pressed on the bar, at (X, Y) in pixels rounded half to even.
  void MouseDown(int16_t Button, int16_t Shift, float X, float Y);
  void ExpiredS();
  void Expired5();
  void Expired4();
  void Expired3();
  void Expired2();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  static constexpr int Index(TimeRange range) { return static_cast<int>(range); }

  void DrawScale();
  void PlaceLabel(TimeRange range);
  void MoveLine(int x);
  void BeginCount();
  void Tick();
  void RaiseExpiry(TimeRange range);
  // Tells readers that the running time and range have changed, for those that ask.
  void NotifyReaders();
  void ApplyLabelColour();

  std::array<ColorValue, kTimeRangeCount> colours_{};
  std::array<Currency, kTimeRangeCount> times_{};
  std::array<QLabel*, kTimeRangeCount> labels_{};
  // A label too wide for its range is not shown, whatever TimeVisible says.
  std::array<bool, kTimeRangeCount> labelFits_{true, true, true, true, true};
  bool timeVisible_ = true;
  QWidget* line_ = nullptr;
  QImage canvas_;
  TimelineScale scale_;
  TimelineCount count_;
  QTimer tickTimer_;
  QTimer startTimer_;
  Clock clock_;
  std::chrono::steady_clock::time_point countAtStart_{};
  ColorValue foreColor_ = 0;
  ColorValue lineColor_ = 0;
  int32_t interval_ = 1;
  int linePosition_ = -1;
  bool started_ = false;
  // While the constructor sets every property, the bar is drawn once at its end.
  bool settingUp_ = false;
};

}  // namespace zunta
