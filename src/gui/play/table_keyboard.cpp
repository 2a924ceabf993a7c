#include "gui/play/table_keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "core/app/sound_cues.h"
#include "core/play/reading_order.h"
#include "gui/controls/mola.h"
#include "gui/play/game_table.h"
#include "gui/play/live_status.h"

namespace zunta {
namespace {

Qt::KeyboardModifiers Held(const QKeyEvent& event) {
  return event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

bool IsEnter(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

TableKeyboard::TableKeyboard(QWidget& window, GameTable& table, LiveStatus& status, Hooks hooks)
    : QObject(&window), window_(window), table_(table), status_(status), hooks_(std::move(hooks)) {
  connect(qApp, &QApplication::focusChanged, this, &TableKeyboard::FocusChanged);
}

TableKeyboard::~TableKeyboard() = default;

bool TableKeyboard::KeyPress(const QKeyEvent& event) {
  const int key = event.key();
  const Qt::KeyboardModifiers held = Held(event);
  if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && held == Qt::ShiftModifier)) {
    return StepFocus(false);
  }
  if (key == Qt::Key_Tab && held == Qt::NoModifier) return StepFocus(true);
  if (held != Qt::NoModifier) return false;
  const int32_t tile = table_.PartIndexOf(QApplication::focusWidget());
  if (tile != 0 && TileKey(tile, event)) return true;
  if (IsPlaying(hooks_.state()) && key >= Qt::Key_1 && key <= Qt::Key_9) {
    if (!event.isAutoRepeat()) ChooseRow(key);
    return true;
  }
  return false;
}

bool TableKeyboard::KeyRelease(const QKeyEvent& event) {
  if (event.key() != Qt::Key_Space || !spaceTaken_ || event.isAutoRepeat()) return false;
  spaceTaken_ = false;
  return true;
}

bool TableKeyboard::StepFocus(bool forward) {
  // Leaving a lifted tile puts it back, as Esc would.
  CancelPickUp();
  std::vector<QWidget*> chain;
  for (QWidget* widget : hooks_.focusChain()) {
    if (widget != nullptr && widget->isVisible() && widget->isEnabled()) chain.push_back(widget);
  }
  const auto at = std::find(chain.begin(), chain.end(), QApplication::focusWidget());
  const auto current = static_cast<int32_t>(at - chain.begin());
  const int32_t next = StepInCycle(chain.size(), current, forward);
  if (next < 0) return true;
  // The window now shows where the focus is, as Qt does for its own Tab.
  window_.setAttribute(Qt::WA_KeyboardFocusChange, true);
  chain[static_cast<size_t>(next)]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

bool TableKeyboard::TileKey(int32_t tile, const QKeyEvent& event) {
  const PlayState state = hooks_.state();
  if (state == PlayState::Idle) return ArrangementKey(tile, event);
  if (!IsPlaying(state)) return false;
  if (event.key() != Qt::Key_Space && !IsEnter(event.key())) return false;
  if (event.key() == Qt::Key_Space) spaceTaken_ = true;
  // A held key would choose again and again, and wrong choices cost tries.
  if (!event.isAutoRepeat()) Choose(tile);
  return true;
}

bool TableKeyboard::ArrangementKey(int32_t tile, const QKeyEvent& event) {
  const int key = event.key();
  const bool lifted = table_.Lifted();
  if (key == Qt::Key_Space || (lifted && IsEnter(key))) {
    if (key == Qt::Key_Space) spaceTaken_ = true;
    if (event.isAutoRepeat()) return true;
    if (lifted) {
      Carry(table_.Drop());
      hooks_.judge();
      return true;
    }
    // Picking up a tile while all are placed withdraws the verdict, as a press does.
    if (table_.Arrangement().AllSnapped()) hooks_.withdrawVerdict();
    Carry(table_.PickUp(tile));
    return true;
  }
  if (!lifted) return false;
  if (key == Qt::Key_Up || key == Qt::Key_Down) {
    Carry(table_.MoveMarker(key == Qt::Key_Down));
    return true;
  }
  if (key == Qt::Key_Escape) {
    // Esc cancels only the pick-up; the window stays.
    CancelPickUp();
    if (table_.Arrangement().AllSnapped()) hooks_.judge();
    return true;
  }
  return false;
}

bool TableKeyboard::ChooseRow(int key) {
  const int32_t tile = table_.PartTileInRow(key - Qt::Key_0);
  if (tile == 0) return false;
  Choose(tile);
  return true;
}

void TableKeyboard::Choose(int32_t tile) {
  hooks_.choose(tile);
}

void TableKeyboard::CancelPickUp() {
  if (!table_.Lifted()) return;
  Carry(table_.CancelPickUp());
}

void TableKeyboard::Carry(const KeyboardArrangement::Step& step) {
  if (step.announcement.empty()) return;
  switch (step.change) {
    case FreeArrangement::Change::kSnapped:
      hooks_.playCue(kCueInsert);
      break;
    case FreeArrangement::Change::kLeft:
      hooks_.playCue(kCueRemove);
      break;
    case FreeArrangement::Change::kNone:
      break;
  }
  status_.Announce(QString::fromStdString(step.announcement));
}

void TableKeyboard::FocusChanged(QWidget* before, QWidget* now) {
  // The window losing activation takes the focus only for a while; anything else that takes it
  // from the lifted tile (a click elsewhere, a dialog) puts the tile back.
  if (now == nullptr || !table_.Lifted()) return;
  if (before == table_.PartTile(table_.LiftedTile()) && now != before) CancelPickUp();
}

}  // namespace zunta
