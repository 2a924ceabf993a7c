#pragma once

#include <QFont>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/play/play_face.h"

namespace zunta {

struct ApplicationState;
class Announcer;
class CTLamp;
class CuePlayer;
class GameTable;
class LButton;
class MessageStrip;
class TaskBox;
class Timeline;

// What the play shows and sounds, carried out on the main window's controls: the message strip,
// the task box, the line above the table, the title and record lines, the lamps, the time bar,
// the commands of each phase, the cues under the sound switches, and what a screen reader hears.
class WindowFace final : public PlayFace {
 public:
  // The window's controls the play speaks through; all of them the window's children.
  struct Controls {
    QWidget* window = nullptr;
    QLabel* title = nullptr;
    QLabel* subtitle = nullptr;
    QLabel* gameRecord = nullptr;
    QLabel* personalRecord = nullptr;
    MessageStrip* strip = nullptr;
    TaskBox* task = nullptr;
    Timeline* timeline = nullptr;
    GameTable* table = nullptr;
    Announcer* announcer = nullptr;
    std::array<CTLamp*, 3> lamps{};
    LButton* start = nullptr;
    LButton* stop = nullptr;
    LButton* close = nullptr;
    LButton* about = nullptr;
    LButton* users = nullptr;
    LButton* stats = nullptr;
    LButton* help = nullptr;
    LButton* reset = nullptr;
    LButton* definitionNext = nullptr;
    LButton* definitionPred = nullptr;
    LButton* pred = nullptr;
    LButton* next = nullptr;
    LButton* games = nullptr;
  };

  // `zoomed` turns a design size into the window's pixels at its zoom; either player may be
  // absent.
  WindowFace(const ApplicationState& state, CuePlayer* sounds, CuePlayer* timeSounds,
             Controls controls, std::function<int(int)> zoomed);

  void Message(const QString& Value, ColorValue Color, int32_t Interval) override;
  void MessageShow(const QString& Value, ColorValue Color) override;
  void MessageHide() override;
  void ShowTask(const QString& text) override;
  void ShowTaskFont(const QFont& font) override;
  void ShowSubtitle(const QString& text, const QString& tip) override;
  void ShowCurrentUser() override;
  void ShowRecords(const QString& gameRecord, const QString& personalRecord) override;
  void PlayCue(int cue) override;
  void PlayTimeCue(const char* name) override;
  void ShowPhase(PlayPhase phase) override;
  void ShowLamps(const std::array<LampLook, 3>& lamps) override;
  void ShowTimeRanges(const TimeRangeEnds& ends) override;
  void StartClock() override;
  void StopClock() override;
  int64_t ClockHundredths() const override;
  void Announce(const QString& text) override;

  // The line above the table centred over it again, as after a zoom.
  void CentreSubtitle();
  // The window has shown (again): the cues asked for before it first did are played now.
  void WindowShown();

 private:
  QString Caption() const;

  const ApplicationState& state_;
  CuePlayer* sounds_;
  CuePlayer* timeSounds_;
  Controls c_;
  std::function<int(int)> zoomed_;
  // The first cue brings up the sound system, which the window need not wait for: a cue asked
  // for before the window shows (the opening one) waits for it.
  bool shown_ = false;
  std::vector<std::string> waiting_;
};

}  // namespace zunta
