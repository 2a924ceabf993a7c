/*
 * Draws five coloured spans into an off-screen image and moves a line across them while a count
 * runs. A change of colour, end time, font or size leads to DrawScale, which renews the image, the
 * scale and the labels; paintEvent only copies the image to the screen. CountStart arms a
 * single-shot timer, BeginCount then notes the clock and starts the repeating timer, and Tick
 * hands the time since that start to count_. When the time has advanced, Tick moves the line,
 * emits Change and then an expiry signal if one is due.
 */
#include "gui/controls/timeline.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "core/play/timeline_text.h"
#include "gui/controls/control_accessibility.h"
#include "gui/controls/mouse_codes.h"

namespace zunta {
namespace {

constexpr ColorValue kBarBackground = 14737632;  // grey 224
constexpr ColorValue kWhite = 16777215;
constexpr int32_t kNewInterval = 16;
constexpr int32_t kMinInterval = 1;
constexpr int32_t kMaxInterval = 100;

QFont NewInstanceFont() {
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSizeF(8);
  font.setBold(false);
  font.setItalic(false);
  font.setUnderline(false);
  return font;
}

}  // namespace

Timeline::Timeline(QWidget* parent) : QWidget(parent), clock_(std::chrono::steady_clock::now) {
  InstallControlAccessibility();
  tickTimer_.setTimerType(Qt::PreciseTimer);
  startTimer_.setTimerType(Qt::PreciseTimer);
  startTimer_.setSingleShot(true);
  connect(&tickTimer_, &QTimer::timeout, this, &Timeline::Tick);
  connect(&startTimer_, &QTimer::timeout, this, &Timeline::BeginCount);

  for (auto& label : labels_) {
    label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setText(QStringLiteral("0"));
    // Labels and line let the mouse through, so a press on them still reaches the bar's own
    // mousePressEvent.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setMargin(0);
    label->setIndent(0);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  line_ = new QWidget(this);
  line_->setAttribute(Qt::WA_TransparentForMouseEvents);
  line_->setAutoFillBackground(true);

  // The setters below use the labels and the line, so both must exist by now. The flag keeps each
  // setter from drawing before the bar has its size and all five end times.
  settingUp_ = true;
  colours_ = {4227312, 19967, 7380992, 12607488, 4219008};
  SetTime(TimeRange::S, Currency::FromWhole(3));
  SetTime(TimeRange::Five, Currency::FromWhole(6));
  SetTime(TimeRange::Four, Currency::FromWhole(9));
  SetTime(TimeRange::Three, Currency::FromWhole(12));
  SetTime(TimeRange::Two, Currency::FromWhole(15));
  SetForeColor(kWhite);
  SetLineColor(kWhite);
  SetInterval(kNewInterval);
  SetFont(NewInstanceFont());
  settingUp_ = false;

  resize(462, 24);
  canvas_ = QImage(size(), QImage::Format_RGB32);
  canvas_.fill(ToQColor(kBarBackground));
  Reset();
  DrawScale();
}

Timeline::~Timeline() = default;

ColorValue Timeline::Color(TimeRange range) const {
  return colours_[Index(range)];
}

void Timeline::SetColor(TimeRange range, ColorValue value) {
  colours_[Index(range)] = value;
  if (!settingUp_) DrawScale();
}

Currency Timeline::Time(TimeRange range) const {
  return times_[Index(range)];
}

void Timeline::SetTime(TimeRange range, Currency seconds) {
  // The end time is kept twice: times_ feeds the drawing and count_ decides the expiry. Changing
  // only one would let the line and the expiry signals disagree.
  times_[Index(range)] = seconds;
  count_.SetEnd(range, seconds);
  if (!settingUp_) DrawScale();
}

bool Timeline::TimeVisible() const {
  return timeVisible_;
}

void Timeline::SetTimeVisible(bool visible) {
  timeVisible_ = visible;
  for (int i = 0; i < kTimeRangeCount; ++i) {
    // labelFits_ holds the result of the last PlaceLabel, so showing the labels again needs no new
    // measuring and leaves a too wide one hidden.
    labels_[static_cast<size_t>(i)]->setVisible(visible && labelFits_[static_cast<size_t>(i)]);
  }
}

void Timeline::SetInterval(int32_t milliseconds) {
  // 0 becomes 1 and 250 becomes 100. A running timer keeps its period, but a change made while a
  // start is pending already sets the tick period, as BeginCount reads interval_ again.
  interval_ = std::clamp(milliseconds, kMinInterval, kMaxInterval);
}

void Timeline::SetFont(const QFont& value) {
  setFont(value);
  for (QLabel* label : labels_) label->setFont(value);
  if (!settingUp_) DrawScale();
}

void Timeline::SetForeColor(ColorValue value) {
  foreColor_ = value;
  ApplyLabelColour();
}

void Timeline::ApplyLabelColour() {
  for (QLabel* label : labels_) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ToQColor(foreColor_));
    label->setPalette(palette);
  }
}

void Timeline::SetLineColor(ColorValue value) {
  lineColor_ = value;
  QPalette palette = line_->palette();
  // The line is a plain widget that fills its own background, so its colour is the Window role,
  // whereas the labels' text takes WindowText.
  palette.setColor(QPalette::Window, ToQColor(value));
  line_->setPalette(palette);
}

void Timeline::CountStart() {
  Reset();
  startTimer_.start(interval_);
}

void Timeline::CountStop() {
  // A start still pending is cancelled too: a stopped bar must not begin counting by itself.
  startTimer_.stop();
  tickTimer_.stop();
  started_ = false;
}

int32_t Timeline::RangesPassed() const {
  // The search runs from the last range down, so the highest one raised decides: if Four (index 2)
  // is the last raised, the result is 3, even when Five was skipped.
  for (int i = kTimeRangeCount - 1; i >= 0; --i) {
    if (count_.Fired(static_cast<TimeRange>(i))) return i + 1;
  }
  return 0;
}

void Timeline::NotifyReaders() {
  // The description changes, not the value: readers speak a bar's new value as a percentage of
  // its range, which tells a pupil nothing; the window says in words which range has passed. The
  // value is there for a reader that asks.
  NotifyAccessible(this, QAccessible::DescriptionChanged);
}

void Timeline::Reset() {
  count_.Reset();
  linePosition_ = -1;
  MoveLine(-1);
  startTimer_.stop();
  tickTimer_.stop();
  started_ = false;
  // Comes last, so that a reader asking in response finds the count already cleared.
  NotifyReaders();
}

void Timeline::SetClock(Clock clock) {
  // An empty function falls back to the steady clock, which keeps clock_ callable at all times.
  clock_ = clock ? std::move(clock) : Clock(std::chrono::steady_clock::now);
}

void Timeline::BeginCount() {
  startTimer_.stop();
  tickTimer_.start(interval_);
  // Read before StartCount is emitted, so time spent in its handlers counts as running time.
  countAtStart_ = clock_();
  emit StartCount();
  // A StartCount handler that stopped the count leaves it stopped.
  started_ = tickTimer_.isActive();
}

void Timeline::Tick() {
  // A reading 5.07 seconds after the start gives 507 hundredths, which Change reports as "5,07".
  if (!count_.Advance(HundredthsOf(clock_() - countAtStart_))) return;
  const int x = LineX(scale_, count_.Elapsed());
  if (x > linePosition_) {
    linePosition_ = x;
    MoveLine(x);
  }
  emit Change(QString::fromStdString(FormatHundredths(count_.TimeElapsed())));
  const TimelineCount::Expiry expiry = count_.CheckExpiry();
  if (expiry.raise) RaiseExpiry(*expiry.raise);
  // Stopping follows the signal, so Started still reads true in a handler of the last expiry
  // unless a handler has stopped the count.
  if (expiry.stop) CountStop();
}

void Timeline::RaiseExpiry(TimeRange range) {
  // A reader hears of the running time as each range passes, not on every tick.
  NotifyReaders();
  switch (range) {
    case TimeRange::S:
      emit ExpiredS();
      break;
    case TimeRange::Five:
      emit Expired5();
      break;
    case TimeRange::Four:
      emit Expired4();
      break;
    case TimeRange::Three:
      emit Expired3();
      break;
    case TimeRange::Two:
      emit Expired2();
      break;
  }
}

void Timeline::MoveLine(int x) {
  // At x = -1 the one-pixel line lies just outside the left edge, which hides it without changing
  // its visibility.
  line_->setGeometry(x, 0, 1, height() + 2);
  line_->raise();
}

void Timeline::DrawScale() {
  const TimelineScale scale = LayOutTimelineScale(width(), times_);
  // When no scale can be laid out, the previous image, scale and labels stay in place.
  if (!scale.drawn) return;
  scale_ = scale;
  const int barHeight = height();
  // A hidden widget gets its resize event only when shown, so a setter called before that can find
  // the image in the old size.
  if (canvas_.size() != size()) {
    canvas_ = QImage(size(), QImage::Format_RGB32);
    canvas_.fill(ToQColor(kBarBackground));
  }
  {
    QPainter painter(&canvas_);
    for (int i = 0; i < kTimeRangeCount; ++i) {
      const TimelineScale::Span span = scale.fills[i];
      // Both ends of a span belong to it, hence the + 1: a span from 10 to 19 is 10 pixels wide.
      painter.fillRect(QRect(span.first, 0, span.last - span.first + 1, barHeight + 1),
                       ToQColor(colours_[i]));
    }
  }
  for (int i = 0; i < kTimeRangeCount; ++i) PlaceLabel(static_cast<TimeRange>(i));
  line_->setGeometry(-1, 0, 1, barHeight + 2);
  line_->raise();
  update();
}

void Timeline::PlaceLabel(TimeRange range) {
  QLabel* label = labels_[Index(range)];
  label->setText(QString::fromStdString(FormatSeconds(times_[Index(range)].RoundToWhole())));
  const QFontMetrics metrics(label->font());
  const int labelWidth = metrics.horizontalAdvance(label->text());
  const int labelHeight = metrics.height();
  const QFontMetrics firstMetrics(labels_[0]->font());
  // The height of the first label's font sets the top for all five, which keeps them in one row.
  const int top = LabelTop(height(), firstMetrics.height());
  label->setGeometry(LabelLeft(scale_, range, labelWidth), top, labelWidth, labelHeight);
  const bool fits = LabelFits(scale_, range, labelWidth);
  labelFits_[static_cast<size_t>(Index(range))] = fits;
  label->setVisible(timeVisible_ && fits);
}

QString Timeline::LabelText(TimeRange range) const {
  return labels_[Index(range)]->text();
}

QRect Timeline::LabelGeometry(TimeRange range) const {
  return labels_[Index(range)]->geometry();
}

bool Timeline::LabelShown(TimeRange range) const {
  // Asks relative to the bar, so the answer holds even while the bar itself is hidden.
  return labels_[Index(range)]->isVisibleTo(this);
}

QRect Timeline::LineGeometry() const {
  return line_->geometry();
}

void Timeline::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), ToQColor(kBarBackground));
  painter.drawImage(0, 0, canvas_);
}

void Timeline::resizeEvent(QResizeEvent* event) {
  // A widget shown for the first time hears of the size it was given while hidden; when the
  // drawing already has that size, nothing changed.
  if (event->size() == canvas_.size()) return;
  // The drawing persists: the old picture is kept in the new size, then the scale is redrawn.
  QImage resized(event->size(), QImage::Format_RGB32);
  resized.fill(ToQColor(kBarBackground));
  {
    // The block ends the painter before its image is moved into canvas_.
    QPainter painter(&resized);
    painter.drawImage(0, 0, canvas_);
  }
  canvas_ = std::move(resized);
  if (!settingUp_) DrawScale();
}

void Timeline::mousePressEvent(QMouseEvent* event) {
  emit MouseDown(ButtonMask(event->button()), ShiftMask(event->modifiers()),
                 RoundedCoordinate(event->position().x()),
                 RoundedCoordinate(event->position().y()));
}

}  // namespace zunta
