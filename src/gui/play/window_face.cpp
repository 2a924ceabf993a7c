#include "gui/play/window_face.h"

#include <QApplication>
#include <QTimer>
#include <utility>

#include "core/app/application_state.h"
#include "core/app/program_title.h"
#include "core/app/sound_cues.h"
#include "gui/controls/ct_lamp.h"
#include "gui/controls/cue_player.h"
#include "gui/controls/l_button.h"
#include "gui/controls/timeline.h"
#include "gui/play/game_table.h"
#include "gui/play/message_strip.h"
#include "gui/play/task_box.h"
#include "gui/ui/announcer.h"

namespace zunta {

namespace {

int32_t LampState(LampLook look) {
  switch (look) {
    case LampLook::kOff:
      return CTLamp::kOff;
    case LampLook::kOn:
      return CTLamp::kOn;
    case LampLook::kUsed:
      return CTLamp::kUsed;
    case LampLook::kFailed:
      return CTLamp::kFailed;
  }
  return CTLamp::kOff;
}

}  // namespace

WindowFace::WindowFace(const ApplicationState& state, CuePlayer* sounds, CuePlayer* timeSounds,
                       Controls controls, std::function<int(int)> zoomed)
    : state_(state),
      sounds_(sounds),
      timeSounds_(timeSounds),
      c_(controls),
      zoomed_(std::move(zoomed)) {}

void WindowFace::PlayCue(int cue) {
  if (sounds_ == nullptr || !CueAllowed(cue, state_.SoundSwitches)) return;
  if (!shown_) {
    waiting_.push_back(state_.SoundCues[static_cast<size_t>(cue)]);
    return;
  }
  sounds_->PlayCue(state_.SoundCues[static_cast<size_t>(cue)]);
}

void WindowFace::WindowShown() {
  if (shown_) return;
  shown_ = true;
  // Once the window has been drawn, not in the middle of showing it.
  QTimer::singleShot(0, c_.window, [this] {
    for (const std::string& name : waiting_) sounds_->PlayCue(name);
    waiting_.clear();
  });
}

void WindowFace::PlayTimeCue(const char* name) {
  if (timeSounds_ != nullptr) timeSounds_->PlayCue(name);
}

void WindowFace::Message(const QString& Value, ColorValue Color, int32_t Interval) {
  c_.strip->Message(Value, Color, Interval);
}

void WindowFace::MessageShow(const QString& Value, ColorValue Color) {
  c_.strip->MessageShow(Value, Color);
}

void WindowFace::MessageHide() {
  c_.strip->MessageHide();
}

void WindowFace::ShowRecords(const QString& gameRecord, const QString& personalRecord) {
  c_.gameRecord->setText(gameRecord);
  c_.gameRecord->adjustSize();
  c_.personalRecord->setText(personalRecord);
  c_.personalRecord->adjustSize();
}

QString WindowFace::Caption() const {
  return QString("%1 — (%2)").arg(kProgramTitle, QString::fromStdString(state_.CurrentUser));
}

void WindowFace::ShowCurrentUser() {
  c_.window->setWindowTitle(Caption());
  c_.title->setText(Caption());
  c_.title->adjustSize();
  // Readers spell the dash and the brackets out: they hear the title and the pseudonym alone.
  const QString spoken =
      QString("%1, %2").arg(kProgramTitle, QString::fromStdString(state_.CurrentUser));
  c_.window->setAccessibleName(spoken);
  c_.title->setAccessibleName(spoken);
}

void WindowFace::ShowTask(const QString& text) {
  c_.task->SetTask(text);
}

void WindowFace::ShowTaskFont(const QFont& font) {
  c_.task->SetGameFont(font);
}

void WindowFace::ShowSubtitle(const QString& text, const QString& tip) {
  c_.subtitle->setText(text);
  c_.subtitle->setToolTip(tip);
  CentreSubtitle();
}

void WindowFace::CentreSubtitle() {
  c_.subtitle->adjustSize();
  c_.subtitle->move(c_.table->x() + (c_.table->width() - c_.subtitle->width()) / 2, zoomed_(71));
}

// --- The play's commands, lamps and clock
// ----------------------------------------------------------

void WindowFace::ShowPhase(PlayPhase phase) {
  if (phase == PlayPhase::kStarting) {
    // The focus waits on the start button for the stop button: were a button that is about to
    // be turned off to keep it, the focus would pass on to whatever comes next (the close
    // button) and a reader would announce that first.
    const QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr && focused->window() == c_.window) c_.start->setFocus();
  }
  const bool dialogs = phase == PlayPhase::kFree || phase == PlayPhase::kEnding;
  for (LButton* button :
       {c_.about, c_.users, c_.stats, c_.help, c_.reset, c_.definitionNext, c_.definitionPred}) {
    button->setEnabled(dialogs);
  }
  switch (phase) {
    case PlayPhase::kFree:
      // The focus moves before the button that has it is turned off, so that it never passes
      // through another control (a reader would announce each).
      c_.start->setEnabled(true);
      c_.start->setFocus();
      c_.stop->setEnabled(false);
      for (LButton* button : {c_.pred, c_.next, c_.games}) button->setEnabled(true);
      c_.close->setToolTip("Закрыть");
      return;
    case PlayPhase::kStarting:
      for (LButton* button : {c_.games, c_.pred, c_.next}) button->setEnabled(false);
      c_.close->setToolTip("Остановить игру");
      return;
    case PlayPhase::kCounting:
      c_.stop->setEnabled(true);
      c_.stop->setFocus();
      c_.start->setEnabled(false);
      return;
    case PlayPhase::kEnding:
      c_.close->setToolTip("Нет функции");
      return;
  }
}

void WindowFace::ShowLamps(const std::array<LampLook, 3>& lamps) {
  for (size_t i = 0; i < c_.lamps.size(); ++i) c_.lamps[i]->SetState(LampState(lamps[i]));
}

void WindowFace::ShowTimeRanges(const TimeRangeEnds& ends) {
  for (int r = 0; r < kTimeRangeCount; ++r) {
    c_.timeline->SetTime(static_cast<TimeRange>(r), ends[static_cast<size_t>(r)]);
  }
}

void WindowFace::StartClock() {
  c_.timeline->CountStart();
}

void WindowFace::StopClock() {
  c_.timeline->CountStop();
}

int64_t WindowFace::ClockHundredths() const {
  return c_.timeline->TimeElapsed();
}

void WindowFace::Announce(const QString& text) {
  c_.announcer->Say(text);
}

}  // namespace zunta
