#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/play/keyboard_arrangement.h"
#include "core/play/play_state.h"

class QKeyEvent;
class QWidget;

namespace zunta {

class GameTable;
class LiveStatus;

// The keyboard's way through the main window and onto its game table. Tab and Shift+Tab step
// through the window's controls, the part tiles among them in reading order. In the free
// arrangement Space picks the focused tile up, Up and Down move the marker over the places,
// Space or Enter drops the tile on the marked place (swapping with a tile lying there) and Esc
// puts it back; in a play Space or Enter chooses the focused tile and the digit keys 1 to 9 the
// tile in that row of the layout. Each step is said through the live status, which the window
// also says aloud. The command keys of the window (F-keys, Page Up and Down, T, and Esc while no
// tile is lifted) are left to the window.
class TableKeyboard : public QObject {
  Q_OBJECT

 public:
  // What the window does for the keyboard, exactly as for the mouse.
  struct Hooks {
    std::function<PlayState()> state;
    // A press on part tile `tile` during a play.
    std::function<void(int32_t tile)> choose;
    // The arrangement judged after a drop, as after a release.
    std::function<void()> judge;
    // A tile picked up while every tile is placed withdraws the verdict.
    std::function<void()> withdrawVerdict;
    std::function<void(int32_t cue)> playCue;
    // The window's controls in Tab order, the part tiles in their place among them; only those
    // shown and enabled are visited.
    std::function<std::vector<QWidget*>()> focusChain;
  };

  TableKeyboard(QWidget& window, GameTable& table, LiveStatus& status, Hooks hooks);
  ~TableKeyboard() override;

  // A key pressed or released in the window; true when the keyboard path used it.
  bool KeyPress(const QKeyEvent& event);
  bool KeyRelease(const QKeyEvent& event);
  // Puts a lifted tile back, saying so; nothing when none is lifted. For a mouse press on a
  // part tile, and for the focus leaving the lifted tile.
  void CancelPickUp();

 private:
  bool StepFocus(bool forward);
  bool TileKey(int32_t tile, const QKeyEvent& event);
  bool ArrangementKey(int32_t tile, const QKeyEvent& event);
  bool ChooseRow(int key);
  void Choose(int32_t tile);
  void Carry(const KeyboardArrangement::Step& step);
  void FocusChanged(QWidget* before, QWidget* now);

  QWidget& window_;
  GameTable& table_;
  LiveStatus& status_;
  Hooks hooks_;
  // A Space press that a tile took: its release must not reach a button that the focus may have
  // moved to meanwhile, where it would click.
  bool spaceTaken_ = false;
};

}  // namespace zunta
