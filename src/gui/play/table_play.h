#pragma once

#include <QObject>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/play/play_round.h"
#include "core/play/timeline_scale.h"
#include "gui/play/play_face.h"

namespace zunta {

struct ApplicationState;
class GameTable;

// The play on the game table: the game laid out, its definitions browsed and rearranged freely,
// and the timed play from its start through the presses, the ranges of the time bar and the end
// with its outcome and the storing of a win, back to free arrangement. It owns the round, the
// definition shown, the game's time per definition and its question, and the play's timers; it
// lays the definitions out on the table and says everything else through its face.
//
// Free arrangement (Idle) and the timed play are two paths: a press on a part tile drags it in the
// one (PartMouseDown, PartMouseMove, PartMouseUp) and chooses it in the other (Choose).
class TablePlay : public QObject {
  Q_OBJECT

 public:
  // `processMessages` lets pending window messages be processed during the long waits (the
  // shuffles, the stores' retries); it may be empty.
  TablePlay(ApplicationState& state, GameTable& table, PlayFace& face,
            std::function<void()> processMessages, QObject* parent = nullptr);

  // The window has opened: Waiting, the opening cue and its wait, the lamps off, the default time
  // ranges; Idle when the wait is over.
  void Open();

  // Reads game Index of the library and lays out its first definition; with SoundLoad the
  // game-load cue plays, without it the time ranges are set. An index outside the library, or a
  // file that cannot be read, leaves the table as it was.
  void TableLoad(int32_t Index, bool SoundLoad = true);
  void SetTimeRanges();
  // The game's record lines read afresh from the results file.
  void SetLocalRecord();

  // Free arrangement: the next and previous definitions, and the tiles shuffled afresh.
  void NextDefinition();
  void PreviousDefinition();
  void Reset();
  // In free arrangement, the definition on the table laid out afresh.
  void LayOutAgain();

  void GameStart();
  // The start's wait is over: the first try counts.
  void StartTick();
  // A range of the time bar has passed; at the last one the play ends at its time limit.
  void RangePassed(TimeRange range);
  // Ends the play for `reason`, stores a won play and shows its outcome.
  void GameStop(StopReason reason);
  // The end-of-play wait is over: the game is laid out again for free arrangement.
  void WaitTick();
  // A close request: true when the window is to close; a running play is stopped instead.
  bool RequestClose();
  // Says, on demand, the time the play has used and the tries it has left.
  void SayTimeAndTries();

  // The mouse on part tile `tile`, also what the keyboard's choosing and dropping come to.
  void PartMouseDown(int32_t tile, int16_t button);
  void PartMouseMove(int32_t tile);
  void PartMouseUp(int32_t tile);

  PlayState State() const { return round_.State(); }
  int32_t Grade() const { return round_.Grade(); }
  int32_t NextPart() const { return round_.NextPart(); }
  int32_t DefinitionNumber() const { return definitionNumber_; }
  int32_t CurrentDefinition() const { return currentDefinition_; }

 private:
  // Lays out the game already read: its first definition, subtitle, font and task.
  // The record lines are read afresh unless `readRecords` is false.
  void ShowGame(bool SoundLoad, bool readRecords = true);
  void ShowDefinition(int32_t Number);
  void ShowTaskOf(int32_t Number);
  // The extra tiles of definition `Number`, as many as the settings ask for.
  std::vector<std::string> ExtrasFor(int32_t Number) const;
  void ShufflePartTiles();
  void AdvanceDefinition();
  // The play path of a press: right or wrong against the due part.
  void Choose(int32_t tile);
  void StoreAndShowOutcome(PlayState before);
  // Appends the finished play to the log of plays beside the results file.
  void LogPlay(StopReason reason, PlayState before);
  void Say(const std::string& text);
  void SetLamps(LampLook look);
  void ShowLamps();
  QFont GameFont() const;

  ApplicationState& state_;
  GameTable& table_;
  PlayFace& face_;
  std::function<void()> processMessages_;
  PlayRound round_;
  int32_t definitionNumber_ = 6;
  float timePerDefinition_ = 1.5f;
  int32_t currentDefinition_ = 0;
  std::string questionText_;
  std::array<LampLook, 3> lamps_{LampLook::kOff, LampLook::kOff, LampLook::kOff};
  // The record lines show what storing the last win answered.
  bool recordsFromWin_ = false;

  QTimer tmrLoad_;
  QTimer tmrStart_;
  QTimer tmrWait_;
  QTimer tmrApplause_;
  QTimer tmrClaps_;
};

}  // namespace zunta
