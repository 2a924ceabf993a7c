#pragma once

#include <QLabel>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/play/play_state.h"
#include "gui/controls/color_value.h"
#include "gui/controls/control_pictures.h"
#include "gui/controls/timeline.h"
#include "gui/play/table_play.h"
#include "gui/play/window_face.h"
#include "gui/play/window_zoomer.h"
#include "gui/ui/zoomed_layout.h"

namespace zunta {

struct ApplicationState;
class Announcer;
class CTLamp;
class CuePlayer;
class GameTable;
class LButton;
class LiveStatus;
class MessageStrip;
class TableKeyboard;
class TaskBox;
class WindowDragger;

// The program's main window: the game table with everything around it, the commands of its
// buttons and keys, the record and status lines. The play on the table is a TablePlay, which
// speaks to the window through its PlayFace; the window carries out what it shows and sounds with
// its controls, its clock and its sound players. It shares the application state with start-up
// and the dialogs and owns nothing of it.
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

  // Loads game Index of the library and lays out its first definition (TablePlay::TableLoad).
  void TableLoad(int32_t Index, bool SoundLoad = true) { play_->TableLoad(Index, SoundLoad); }
  void SetTimeRanges() { play_->SetTimeRanges(); }
  void SetLocalRecord() { play_->SetLocalRecord(); }
  void Message(const QString& Value, ColorValue Color, int32_t Interval);
  void MessageShow(const QString& Value, ColorValue Color);
  void MessageHide();
  void SetNetStatus(bool NetGame);
  // The line that says a shared file is held by another computer, from a second into a store
  // call's wait until the wait ends (waiting false).
  void ShowStoreWait(bool waiting);
  // The caption and title from the current pseudonym.
  void ShowCurrentUser();
  // The definition on the table laid out afresh, in free arrangement (the extra tiles asked for
  // have changed); nothing during a play.
  void LayOutTableAgain();
  void GameNext();
  void GamePred();
  // Esc and the close button: closes from Idle, stops a running play.
  void CloseRequest();

  // The zoom: every design size of the window (places, sizes, fonts, pictures) times it. At
  // start, the saved zoom or the largest that lets the whole window fit its screen's free area;
  // Ctrl+= and Ctrl+- step it in and out (never larger than fits), Ctrl+0 takes it back to 1 (or
  // to what fits); a double click on the title bar maximises the window, at the largest zoom that
  // fits, and restores it. The window stays inside the free area.
  WindowZoomer& Zoomer() { return zoomer_; }
  void StartZoom(double saved) { zoomer_.Start(saved); }
  void ZoomTo(double zoom) { zoomer_.ZoomTo(zoom); }
  void SetMaximised(bool maximised) { zoomer_.SetMaximised(maximised); }
  double Zoom() const { return zoomer_.Zoom(); }
  bool Maximised() const { return zoomer_.Maximised(); }
  double FittingZoom() const { return zoomer_.Fitting(); }
  void KeepOnScreen() { zoomer_.KeepOnScreen(); }

  TablePlay& Play() { return *play_; }
  int32_t DefinitionNumber() const { return play_->DefinitionNumber(); }
  PlayState State() const { return play_->State(); }

  // How the help page is opened with the desktop's program for it: false when the desktop cannot.
  // The desktop's own way unless a test gives another.
  void SetDocumentOpener(std::function<bool(const QString& file)> open) {
    openDocument_ = std::move(open);
  }

  // What a dialog command does; the window places nothing itself.
  void SetDialogOpener(Dialog dialog, std::function<void()> open);

  // For tests and the gallery.
  GameTable* Table() const { return table_; }
  Timeline* TimeBar() const { return timeline_; }
  MessageStrip* Strip() const { return strip_; }
  // What the window last said to a screen reader of the keyboard's steps on the table.
  LiveStatus* Status() const { return status_; }
  // What the window says aloud to a screen reader.
  Announcer* Voice() const { return announcer_; }
  CTLamp* Lamp(int i) const { return lamps_[static_cast<size_t>(i)]; }
  LButton* StartButton() const { return btnStart_; }
  LButton* StopButton() const { return btnStop_; }
  LButton* CloseButton() const { return btnClose_; }
  LButton* ResetButton() const { return bReset_; }
  LButton* GamesButton() const { return btnGames_; }
  QString TaskText() const;
  QString SubtitleText() const { return sSubtitle_->text(); }
  QString GameRecordText() const { return sLocal_->text(); }
  QString PersonalRecordText() const { return sRecord_->text(); }
  QString NetStatusText() const { return sNetStatus_->text(); }
  QString TitleText() const { return sTitle_->text(); }
  QString TimeText() const { return sTime_->text(); }
  int32_t Grade() const { return play_->Grade(); }
  int32_t NextPart() const { return play_->NextPart(); }
  int32_t CurrentDefinition() const { return play_->CurrentDefinition(); }

 signals:
  // The closing wait is over: the window is gone and the program may end.
  void Unloaded();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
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
  void ShowLampPictures();
  int Zoomed(int design) const;
  void ApplyZoom(double zoom);

  ApplicationState& state_;
  Collaborators with_;
  bool unloading_ = false;
  bool storeWaitShown_ = false;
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
  TaskBox* tTask_ = nullptr;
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
  Announcer* announcer_ = nullptr;
  TableKeyboard* keyboard_ = nullptr;
  // Made after the controls they play on and speak through, and gone before them.
  std::unique_ptr<WindowFace> face_;
  std::unique_ptr<TablePlay> play_;

  QTimer tmrUnload_;

  std::function<bool(const QString& file)> openDocument_;
  ZoomedLayout layout_;
  std::vector<std::pair<LButton*, ButtonFaceSet>> faces_;
  WindowZoomer zoomer_;
};

}  // namespace zunta
