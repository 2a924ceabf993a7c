#pragma once

#include <QLabel>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/play/play_round.h"
#include "gui/controls/color_value.h"
#include "gui/controls/timeline.h"

class QTextEdit;

namespace zunta {

struct ApplicationState;
class CTLamp;
class CuePlayer;
class GameTable;
class LButton;
class LiveStatus;
class MessageStrip;
class TableKeyboard;
class WindowDragger;

// The program's main window: the game table with everything around it, the play and its timers,
// the commands of its buttons and keys, the record and status lines. The rules of the play live in
// core/play; this window wires them to its controls, its clock, its sound players and the stores.
// It shares the application state with start-up and the dialogs and owns nothing of it.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // The two cue players (either may be absent) and what lets pending window messages be processed
  // during the long waits (the stores' retries, the shuffles).
  struct Collaborators {
    CuePlayer* sounds = nullptr;
    CuePlayer* timeSounds = nullptr;
    std::function<void()> processMessages;
  };

  // The dialogs the window opens; the ones not made yet are not offered.
  enum class Dialog { kGames, kUsers, kStats, kSettings, kAbout };

  // Creates and loads the window hidden, as its opening runs: Waiting, the opening cue and its
  // wait, the lamps off, the default time ranges.
  MainWindow(ApplicationState& state, Collaborators collaborators, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Loads game Index of the library and lays out its first definition; with SoundLoad the
  // game-load cue plays, without it the time ranges are set.
  void TableLoad(int32_t Index, bool SoundLoad = true);
  void GameStart();
  // Ends the play for `reason`, stores a won play and shows its outcome.
  void GameStop(StopReason reason);
  void Message(const QString& Value, ColorValue Color, int32_t Interval);
  void MessageShow(const QString& Value, ColorValue Color);
  void MessageHide();
  void SetNetStatus(bool NetGame);
  void SetLocalRecord();
  // The caption and title from the current pseudonym.
  void ShowCurrentUser();
  void GameNext();
  void GamePred();
  void SetTimeRanges();
  // Esc and the close button: closes from Idle, stops a running play.
  void CloseRequest();

  int32_t DefinitionNumber() const { return definitionNumber_; }
  PlayState State() const { return round_.State(); }

  // What a dialog command does; the window places nothing itself.
  void SetDialogOpener(Dialog dialog, std::function<void()> open);

  // For tests and the gallery.
  GameTable* Table() const { return table_; }
  Timeline* TimeBar() const { return timeline_; }
  MessageStrip* Strip() const { return strip_; }
  // What the window last said to a screen reader of the keyboard's steps on the table.
  LiveStatus* Status() const { return status_; }
  CTLamp* Lamp(int i) const { return lamps_[static_cast<size_t>(i)]; }
  LButton* StartButton() const { return btnStart_; }
  LButton* StopButton() const { return btnStop_; }
  LButton* CloseButton() const { return btnClose_; }
  LButton* ResetButton() const { return bReset_; }
  QString TaskText() const;
  QString SubtitleText() const { return sSubtitle_->text(); }
  QString GameRecordText() const { return sLocal_->text(); }
  QString PersonalRecordText() const { return sRecord_->text(); }
  QString NetStatusText() const { return sNetStatus_->text(); }
  QString TitleText() const { return sTitle_->text(); }
  QString TimeText() const { return sTime_->text(); }
  int32_t Grade() const { return round_.Grade(); }
  int32_t NextPart() const { return round_.NextPart(); }
  int32_t CurrentDefinition() const { return currentDefinition_; }

 signals:
  // The closing wait is over: the window is gone and the program may end.
  void Unloaded();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildTimeline();
  void BuildButtons();
  void BuildStatusLines();
  LButton* NewButton(int x, int y, int kind, const QString& caption, const QString& tip);
  QLabel* NewLabel(int x, int y, double points, const QString& text, const QString& tip,
                   bool bold = false);
  void ConnectCommands();
  void Opening();

  bool HandleKey(int key, Qt::KeyboardModifiers modifiers);
  void BuildKeyboard();
  // The controls in the order Tab visits them: the title bar's buttons, the settings, the part
  // tiles in reading order, the table's buttons, the bottom row.
  std::vector<QWidget*> FocusChain() const;
  void OpenDialog(Dialog dialog);
  void Help();
  void PlayCue(int cue);
  void PlayTimeCue(const char* name);
  QString Caption() const;
  QFont GameFont() const;
  void CentreSubtitle();
  void SetTask(const QString& text);

  void ShowDefinition(int32_t Number);
  void ShufflePartTiles();
  void AdvanceDefinition();
  void NextDefinition();
  void PreviousDefinition();
  void SetPlayButtonsEnabled(bool enabled);

  void StartTick();
  void WaitTick();
  void RangePassed(TimeRange range, const char* cue);

  void PartMouseDown(int32_t tile, int16_t button);
  void PartMouseMove(int32_t tile);
  void PartMouseUp(int32_t tile);
  void Choose(int32_t tile);
  void StoreAndShowOutcome(PlayState before);

  ApplicationState& state_;
  Collaborators with_;
  PlayRound round_;
  int32_t definitionNumber_ = 6;
  float timePerDefinition_ = 1.5f;
  int32_t currentDefinition_ = 0;
  std::string questionText_;
  bool unloading_ = false;
  std::array<std::function<void()>, 5> dialogOpeners_;

  // Controls, all children of the window.
  QLabel* sTitle_ = nullptr;
  QLabel* sTime_ = nullptr;
  QLabel* sSubtitle_ = nullptr;
  QLabel* sLocal_ = nullptr;
  QLabel* sRecord_ = nullptr;
  QLabel* sNetStatus_ = nullptr;
  Timeline* timeline_ = nullptr;
  MessageStrip* strip_ = nullptr;
  GameTable* table_ = nullptr;
  QTextEdit* tTask_ = nullptr;
  std::array<CTLamp*, 3> lamps_{};
  LButton* btnAbout_ = nullptr;
  LButton* btnClose_ = nullptr;
  LButton* btnSetts_ = nullptr;
  LButton* bReset_ = nullptr;
  LButton* bDefinitionPred_ = nullptr;
  LButton* bDefinitionNext_ = nullptr;
  LButton* btnStart_ = nullptr;
  LButton* btnStop_ = nullptr;
  LButton* btnPred_ = nullptr;
  LButton* btnGames_ = nullptr;
  LButton* btnNext_ = nullptr;
  LButton* btnUsers_ = nullptr;
  LButton* btnStats_ = nullptr;
  LButton* btnHelp_ = nullptr;
  WindowDragger* dragger_ = nullptr;
  LiveStatus* status_ = nullptr;
  TableKeyboard* keyboard_ = nullptr;

  QTimer tmrLoad_;
  QTimer tmrStart_;
  QTimer tmrWait_;
  QTimer tmrApplause_;
  QTimer tmrClaps_;
  QTimer tmrUnload_;
};

}  // namespace zunta
