/*
 * Runs a game on the table, both as free arrangement and as the timed play. Game data comes from
 * the shared application state, round_ decides which moves and states are allowed, and the results
 * go out to the table and the PlayFace. A timed play passes through GameStart, StartTick, Choose
 * or RangePassed, then GameStop and WaitTick, with single-shot timers driving the waits between
 * them. ShowDefinition is the common path for laying out tiles; it hides the message strip and
 * shuffles, so callers show their own message after it. Definition and part numbers count from 1.
 */
#include "gui/play/table_play.h"

#include <QCursor>
#include <algorithm>
#include <ctime>
#include <optional>
#include <utility>

#include "core/app/application_state.h"
#include "core/app/play_log_entry.h"
#include "core/app/sound_cues.h"
#include "core/files/program_files.h"
#include "core/play/extra_parts.h"
#include "core/play/play_cue.h"
#include "core/play/play_outcome.h"
#include "core/play/random_order.h"
#include "core/play/record_lines.h"
#include "core/play/spoken_texts.h"
#include "core/play/task_parts.h"
#include "core/play/time_ranges.h"
#include "core/players/play_log.h"
#include "core/players/win_storage.h"
#include "gui/controls/mola.h"
#include "gui/play/game_table.h"
#include "gui/ui/program_fonts.h"

namespace zunta {

namespace {

// The pause between GameStart and StartTick, during which the table is hidden and the clock has
// not started.
constexpr int kStartWaitMs = 500;
// How long the word on a win the results file did not take stays: long enough to be read.
constexpr int kStoreWordMs = 6000;

// Passes the length along because a string_view need not end in a null character.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TablePlay::TablePlay(ApplicationState& state, GameTable& table, PlayFace& face,
                     std::function<void()> processMessages, QObject* parent)
    : QObject(parent),
      state_(state),
      table_(table),
      face_(face),
      processMessages_(std::move(processMessages)) {
  // Each wait must end once; a repeating tmrWait_ would lay the game out again and again.
  for (QTimer* timer : {&tmrLoad_, &tmrStart_, &tmrWait_, &tmrApplause_, &tmrClaps_}) {
    timer->setSingleShot(true);
  }
  connect(&tmrLoad_, &QTimer::timeout, this, [this] { round_.OpeningEnded(); });
  connect(&tmrStart_, &QTimer::timeout, this, &TablePlay::StartTick);
  connect(&tmrWait_, &QTimer::timeout, this, &TablePlay::WaitTick);
  // Applause and claps do not end the wait themselves: they lead into tmrWait_, so each ending
  // returns to free arrangement through WaitTick, here 100 ms later.
  connect(&tmrApplause_, &QTimer::timeout, this, [this] { tmrWait_.start(100); });
  connect(&tmrClaps_, &QTimer::timeout, this, [this] { tmrWait_.start(100); });
}

// Puts the round into its opening and leaves it when tmrLoad_ fires: after 3200 ms if the opening
// cue is switched on, otherwise after 250 ms. Until a game is loaded, the definition count and
// time per definition hold defaults.
void TablePlay::Open() {
  round_.Opened();
  if (state_.SoundSwitches[kSwitchSoundStart] != 0) {
    face_.PlayCue(kCueAppStart);
    tmrLoad_.start(3200);
  } else {
    tmrLoad_.start(250);
  }
  SetLamps(LampLook::kOff);
  definitionNumber_ = 6;
  timePerDefinition_ = 1.5f;
  face_.ShowTimeRanges(DefaultTimeRanges());
}

// --- The game on the table ---------------------------------------------------------------------

void TablePlay::TableLoad(int32_t Index, bool SoundLoad) {
  // Entry 0 of GameFolders cannot be loaded: with a list of size 4, the valid indexes are 1 to 3.
  // Any other index leaves the table as it is.
  if (Index < 1 || Index >= static_cast<int32_t>(state_.GameFolders.size())) return;
  const std::string path =
      state_.GameFolders[static_cast<size_t>(Index)].Folder + "/" + std::string(kGameFileName);
  table_.HideAll();
  if (!state_.Game.Read(path)) {
    // The table stays empty under the last game's lines; its records are read again all the same.
    SetLocalRecord();
    return;
  }
  // Set only after a successful read, so a failed load keeps the previous index.
  state_.CurrentGameIndex = Index;
  ShowGame(SoundLoad);
}

// Shows the game already held in the state without reading its file, which lets WaitTick reuse it
// after a play. With readRecords false the record lines are left untouched.
void TablePlay::ShowGame(bool SoundLoad, bool readRecords) {
  const ZUNTAGame& game = state_.Game;
  face_.MessageHide();
  face_.ShowCurrentUser();
  questionText_ = game.Question();
  timePerDefinition_ = game.Time5();
  face_.ShowSubtitle(QString::fromStdString(game.Subtitle()), "Текущая игра");
  face_.ShowTaskFont(GameFont());
  // Must come before ShowDefinition, which checks its number against this count; a count left from
  // a shorter game could turn valid numbers away.
  definitionNumber_ = game.Count();
  ShowDefinition(1);
  ShowTaskOf(1);
  if (SoundLoad) {
    face_.PlayCue(kCueGameLoad);
  } else {
    SetTimeRanges();
  }
  if (readRecords) SetLocalRecord();
}

void TablePlay::SetTimeRanges() {
  face_.ShowTimeRanges(zunta::SetTimeRanges(definitionNumber_, timePerDefinition_));
}

// A record that cannot be read is shown as an empty one, so a failing results file never stops a
// game from being shown. The two reads fail independently: the game's best can appear without the
// player's own.
void TablePlay::SetLocalRecord() {
  Currency best;
  std::string holder;
  if (!state_.Results.BestAbs(state_.Game.ID(), best, holder).Ok()) best = Currency();
  Currency own;
  Currency average;
  int32_t grade = 0;
  int32_t wins = 0;
  if (!state_.Results.GetStat(state_.CurrentUser, state_.Game.ID(), own, average, grade, wins)
           .Ok()) {
    own = Currency();
  }
  face_.ShowRecords(QString::fromStdString(GameRecordLine(best, holder)),
                    QString::fromStdString(PersonalRecordLine(own)));
}

// A game without a font name gets Times New Roman, and a size of zero or less becomes 12.
QFont TablePlay::GameFont() const {
  const int32_t size = state_.Game.TSize();
  const QString family = QString::fromStdString(state_.Game.TFont());
  return ProgramFont(family.isEmpty() ? QString("Times New Roman") : family, size > 0 ? size : 12);
}

// A number outside 1 to definitionNumber_ changes nothing, not even the current definition. The
// tiles are laid out before the shuffle because the shuffle takes its length from the table's tile
// count.
void TablePlay::ShowDefinition(int32_t Number) {
  if (Number < 1 || Number > definitionNumber_) return;
  face_.MessageHide();
  currentDefinition_ = Number;
  table_.ShowDefinition(SplitTask(state_.Game.Task(Number)), GameFont(), ExtrasFor(Number));
  ShufflePartTiles();
}

// Hands the whole game's definitions to the choice, not just the one on the table, so extra tiles
// can be drawn from the others. The list starts at 0 while Number counts from 1: definition 3 is
// definitions[2].
std::vector<std::string> TablePlay::ExtrasFor(int32_t Number) const {
  if (state_.ExtraParts <= 0) return {};
  std::vector<std::vector<std::string>> definitions;
  for (int32_t d = 1; d <= state_.Game.Count(); ++d) {
    definitions.push_back(SplitTask(state_.Game.Task(d)));
  }
  return ExtraParts::Choose(definitions, Number, state_.ExtraParts,
                            [this] { return state_.Random.Next(); });
}

void TablePlay::ShowTaskOf(int32_t Number) {
  face_.ShowTask(QString::fromStdString(state_.Game.TaskAssemble(Number)));
}

void TablePlay::ShufflePartTiles() {
  face_.MessageHide();
  // Over this definition's tiles alone: tiles left hidden by a longer definition shown before
  // would otherwise take rows, and this definition's tiles land in rows beyond its own.
  table_.ShufflePartTiles(RandomOrder(
      table_.TileCount(), [this] { return state_.Random.Next(); }, processMessages_));
}

// --- Free arrangement ----------------------------------------------------------------------------

void TablePlay::NextDefinition() {
  // At the last definition the number stays put, but the definition is still laid out and shuffled
  // afresh: with 6 definitions, 5 leads to 6 and 6 to 6 again.
  if (round_.State() == PlayState::Closing) return;
  ShowDefinition(currentDefinition_ < definitionNumber_ ? currentDefinition_ + 1
                                                        : currentDefinition_);
  ShowTaskOf(currentDefinition_);
  Say(DefinitionText(currentDefinition_, definitionNumber_));
}

void TablePlay::PreviousDefinition() {
  if (round_.State() == PlayState::Closing) return;
  ShowDefinition(currentDefinition_ < 2 ? currentDefinition_ : currentDefinition_ - 1);
  ShowTaskOf(currentDefinition_);
  Say(DefinitionText(currentDefinition_, definitionNumber_));
}

void TablePlay::LayOutAgain() {
  if (round_.State() == PlayState::Idle) ShowDefinition(currentDefinition_);
}

void TablePlay::Reset() {
  if (round_.State() != PlayState::Closing) ShufflePartTiles();
}

// A press starts a drag in free arrangement and is a choice during a play. Only the drag looks at
// the button, and needs its lowest bit set; in other states the tile is merely raised.
void TablePlay::PartMouseDown(int32_t tile, int16_t button) {
  Mola* part = table_.PartTile(tile);
  if (part == nullptr) return;
  part->raise();
  const PlayState now = round_.State();
  if (now == PlayState::Idle) {
    if ((button & 1) == 0) return;
    table_.BeginDrag(tile, QCursor::pos());
    // The old verdict no longer holds once a tile of a full arrangement is taken up.
    if (table_.Arrangement().AllSnapped()) face_.MessageHide();
  } else if (IsPlaying(now)) {
    Choose(tile);
  }
}

void TablePlay::PartMouseMove(int32_t tile) {
  if (!table_.Dragging()) return;
  switch (table_.DragTo(tile, QCursor::pos())) {
    case FreeArrangement::Change::kSnapped:
      face_.PlayCue(kCueInsert);
      break;
    case FreeArrangement::Change::kLeft:
      face_.PlayCue(kCueRemove);
      break;
    case FreeArrangement::Change::kNone:
      break;
  }
}

// Gives a verdict only when all places are filled; a release before that just ends the drag.
void TablePlay::PartMouseUp(int32_t) {
  table_.EndDrag();
  const FreeArrangement& arrangement = table_.Arrangement();
  if (!arrangement.AllSnapped()) return;
  if (arrangement.Correct(table_.PartCaptions(), table_.Parts())) {
    face_.MessageShow("Верно", kColorRight);
    face_.PlayCue(kCueRight);
    face_.Announce("Верно");
  } else {
    face_.MessageShow("Неправильно", kColorWrong);
    face_.PlayCue(kCueWrong);
    face_.Announce("Неправильно");
  }
}

// --- The timed play ------------------------------------------------------------------------------

void TablePlay::GameStart() {
  if (!round_.Start()) return;
  SetLamps(LampLook::kOff);
  SetTimeRanges();
  table_.hide();
  round_.SetOrder(RandomOrder(
      definitionNumber_, [this] { return state_.Random.Next(); }, processMessages_));
  AdvanceDefinition();
  face_.ShowSubtitle(QString::fromStdString(questionText_), QString());
  // Clears the definition's text left from free arrangement; in a play it comes back only on the
  // last try.
  face_.ShowTask(QString());
  face_.ShowPhase(PlayPhase::kStarting);
  tmrStart_.start(kStartWaitMs);
  face_.PlayCue(kCueTry3);
  Say(PlayStartText(questionText_, definitionNumber_));
}

// GameStop does not stop tmrStart_, so this tick can arrive after a play was stopped during its
// starting wait. The round's answer decides whether the table is shown and the clock started.
void TablePlay::StartTick() {
  if (!round_.BeginCounting()) return;
  face_.ShowPhase(PlayPhase::kCounting);
  table_.show();
  SetLamps(LampLook::kOn);
  face_.StartClock();
  if (round_.OrderPosition() >= 1 && round_.OrderPosition() <= definitionNumber_) {
    Say(DefinitionText(round_.OrderPosition(), definitionNumber_));
  }
}

void TablePlay::AdvanceDefinition() {
  const int32_t d = round_.Advance();
  ShowDefinition(d);
  if (round_.State() == PlayState::LastTry) ShowTaskOf(d);
}

// Hands the round the caption of the pressed tile and the part now due, then carries out its
// answer. Captions are compared, not tile numbers, so either of two tiles with the same text will
// do.
void TablePlay::Choose(int32_t tile) {
  // Taken before Press, so the cases below place and announce the part just chosen even if the
  // round has moved on. Part 3 is parts[2].
  const int32_t due = round_.NextPart();
  const std::vector<std::string>& parts = table_.Parts();
  if (due < 1 || static_cast<size_t>(due) > parts.size()) return;
  const std::string caption = table_.PartTile(tile)->Caption().toStdString();
  switch (round_.Press(caption, parts[static_cast<size_t>(due) - 1], table_.PartCount())) {
    case PlayRound::Choice::kNone:
      return;
    case PlayRound::Choice::kPartPlaced:
      table_.PutOnPlace(tile, due);
      Say(RightChoiceText(due, table_.PartCount()));
      return;
    case PlayRound::Choice::kPlayCompleted:
      table_.PutOnPlace(tile, due);
      Say(RightChoiceText(due, table_.PartCount()));
      GameStop(StopReason::Completed);
      return;
    case PlayRound::Choice::kDefinitionDone:
      table_.PutOnPlace(tile, due);
      Say(RightChoiceText(due, table_.PartCount()));
      // AdvanceDefinition comes before the message because laying out a definition hides the
      // strip; the other way round, the word would vanish at once.
      AdvanceDefinition();
      face_.Message("Верно", kColorRight, 1000);
      face_.PlayCue(kCueRight);
      Say(DefinitionText(round_.OrderPosition(), definitionNumber_));
      return;
    case PlayRound::Choice::kSecondTry:
      // A wrong choice lays the same definition out afresh and shuffled, so parts already placed
      // have to be placed again. The message follows the layout for the same reason as above.
      ShowDefinition(currentDefinition_);
      face_.Message("Неправильно: Вторая попытка", kColorWrong, 2500);
      face_.PlayCue(kCueWrong);
      lamps_[0] = LampLook::kUsed;
      ShowLamps();
      Say(WrongChoiceText(TriesLeft(round_.State())));
      return;
    case PlayRound::Choice::kLastTry:
      ShowDefinition(currentDefinition_);
      ShowTaskOf(currentDefinition_);
      face_.Message("Неправильно: Последняя попытка", kColorLastTry, 3000);
      face_.PlayCue(kCueWrong);
      lamps_[1] = LampLook::kUsed;
      ShowLamps();
      Say(WrongChoiceText(TriesLeft(round_.State())));
      return;
    case PlayRound::Choice::kLost:
      GameStop(StopReason::Lost);
      return;
  }
}

void TablePlay::RangePassed(TimeRange range) {
  // The last range's end is said with the outcome it brings.
  if (range != TimeRange::Two) Say(RangePassedText(range));
  switch (range) {
    case TimeRange::S:
      face_.PlayTimeCue("RANGEA");
      break;
    case TimeRange::Five:
      face_.PlayTimeCue("RANGEB");
      break;
    case TimeRange::Four:
      face_.PlayTimeCue("RANGEC");
      break;
    case TimeRange::Three:
      face_.PlayTimeCue("RANGEE");
      break;
    case TimeRange::Two:
      // The last range is the time limit: the play ends with it.
      face_.PlayTimeCue("TIMEOUT");
      // The round hears of the passed range before the stop, so that the stop and its outcome see
      // it; returning here keeps it from being told twice.
      round_.RangePassed(range);
      GameStop(StopReason::TimeLimit);
      return;
  }
  round_.RangePassed(range);
}

void TablePlay::GameStop(StopReason reason) {
  // The clock stops first: the time is read separately for the store, the log and the spoken
  // outcome, and all must agree.
  face_.StopClock();
  // Stopping changes the round's state, and the outcome depends on the state the play was stopped
  // in, so that one is kept.
  const PlayState before = round_.Stop(reason);
  StoreAndShowOutcome(before);
  face_.ShowPhase(PlayPhase::kEnding);
}

void TablePlay::StoreAndShowOutcome(PlayState before) {
  const StopReason reason = round_.Reason();
  Currency elapsed;
  Currency gameBest;
  bool isBest = false;
  // What is said instead of the outcome's words when the results file did not take the win: no
  // record is announced that no other machine can see.
  std::string storeWord;
  recordsFromWin_ = false;
  if (StoresResult(reason, before)) {
    // The time is stored as whole hundredths: 12.34 seconds is 1234.
    elapsed = Currency::FromWhole(face_.ClockHundredths());
    // The game's record and the player's best come from the same locked read that stores the
    // win: another machine's win cannot fall in between.
    const WinStorageOutcome stored =
        StoreWonPlay(state_.Results, state_.Pending, state_.CurrentUser, state_.Game.ID(), elapsed,
                     round_.Grade());
    if (stored.Place == WinPlace::kShared) {
      // The outcome is judged against the best from before this win, while the record lines show
      // the best after it. If the shared store did not take the win, gameBest and isBest keep
      // their defaults.
      gameBest = stored.Stored.previousGameBest;
      isBest = stored.Stored.isBest;
      face_.ShowRecords(
          QString::fromStdString(GameRecordLine(stored.Stored.gameBest, stored.Stored.gameHolder)),
          QString::fromStdString(PersonalRecordLine(stored.Stored.personalBest)));
      recordsFromWin_ = true;
    } else {
      storeWord = stored.Message;
    }
  }
  LogPlay(reason, before);
  const PlayOutcome outcome = ChooseOutcome(reason, before, elapsed, gameBest, isBest);
  OutcomeActions actions = ActionsFor(outcome, OutcomeSoundsFor(state_.SoundSwitches));
  if (!storeWord.empty()) {
    face_.Message(QString::fromStdString(storeWord), kColorLastTry, kStoreWordMs);
    // The wait must outlast the word, since WaitTick hides the strip: a 2500 ms wait becomes 6000,
    // and an 8000 ms wait stays.
    actions.timerMs = std::max(actions.timerMs, kStoreWordMs);
  } else if (!actions.message.empty()) {
    face_.Message(FromUtf8(actions.message), actions.color, actions.messageMs);
  }
  Say(OutcomeText(outcome, face_.ClockHundredths(), round_.Grade()));
  if (actions.lamps != LampChange::kNone) {
    const LampLook to = actions.lamps == LampChange::kToUsed ? LampLook::kUsed : LampLook::kFailed;
    // Changes only lamps still lit, so tries spent earlier keep their look. After one wrong
    // choice, kToFailed turns used, on, on into used, failed, failed.
    for (LampLook& lamp : lamps_) {
      if (lamp == LampLook::kOn) lamp = to;
    }
    ShowLamps();
  }
  QTimer& timer = actions.timer == EndTimer::kApplause ? tmrApplause_
                  : actions.timer == EndTimer::kClaps  ? tmrClaps_
                                                       : tmrWait_;
  timer.start(actions.timerMs);
  if (actions.cue >= 0) face_.PlayCue(actions.cue);
  if (actions.timeCueInsert) face_.PlayTimeCue("INSERT");
}

void TablePlay::LogPlay(StopReason reason, PlayState before) {
  const std::optional<PlayEnding> ending = PlayEndingOf(reason, before);
  // Nothing is logged when the stop does not count as an ending, or when no results file is set,
  // since the log's path is derived from it.
  if (!ending || state_.Results.Path().empty()) return;
  PlayLog log;
  log.SetPath(PlayLog::PathBeside(state_.Results.Path()));
  log.SetMessageProcessing(processMessages_);
  // The log is the teacher's account of the plays, not the pupil's result: a line that cannot be
  // written costs the report one play, and the play goes on as it would without a log.
  static_cast<void>(
      log.Append(FinishedPlay(std::time(nullptr), state_.ApplicationId, state_.CurrentUser,
                              state_.Game.ID(), face_.ClockHundredths(), round_.Grade(), *ending)));
}

// Ends the wait after a play: the commands return, and the game is laid out again from its first
// definition.
void TablePlay::WaitTick() {
  face_.ShowPhase(PlayPhase::kFree);
  round_.WaitEnded();
  // The game stays as it was read when it was loaded: laid out again, not read again.
  if (state_.CurrentGameIndex < 1 ||
      state_.CurrentGameIndex >= static_cast<int32_t>(state_.GameFolders.size())) {
    return;
  }
  table_.HideAll();
  // The record lines stay as the stored win answered them.
  ShowGame(true, !recordsFromWin_);
  // The flag covers one return only; later calls read the records again.
  recordsFromWin_ = false;
}

void TablePlay::SayTimeAndTries() {
  const PlayState now = round_.State();
  Say(TimeAndTriesText(IsPlaying(now), face_.ClockHundredths(), TriesLeft(now)));
}

void TablePlay::Say(const std::string& text) {
  face_.Announce(QString::fromStdString(text));
}

// Returns whether the window may close. During a play the request only stops the play and answers
// false, so closing takes another request.
bool TablePlay::RequestClose() {
  if (IsPlaying(round_.State())) {
    GameStop(StopReason::StoppedByClose);
    return false;
  }
  return round_.RequestClose();
}

// --- Lamps
// ----------------------------------------------------------------------------------------

void TablePlay::SetLamps(LampLook look) {
  lamps_.fill(look);
  ShowLamps();
}

void TablePlay::ShowLamps() {
  face_.ShowLamps(lamps_);
}

}  // namespace zunta
