#pragma once

#include <string>

#include "core/game/game_list.h"
#include "gui/ui/framed_dialog.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace zunta {

struct ApplicationState;
class LButton;

// The game list dialog, frmGames: picks a game by its name from every game of the library. Made
// once at start-up and only hidden between uses, so the chosen game survives from one showing to
// the next. The caller places it, calls FindGame with the current game's name, runs exec() and
// reads GameIndex(): 0 after Cancel or Escape (the cancel value stays 0 unless SetGameIndex is
// used), otherwise the library index of the line chosen with OK, Enter or a double click. A name
// typed into the name box (or over the list, which passes it there) selects the first game that
// begins with it, or else holds it.
class GamesDialog : public FramedDialog {
  Q_OBJECT

 public:
  GamesDialog(ApplicationState& state, QWidget* parent);
  ~GamesDialog() override;

  // Refills the list from the state's GameFolders, one line per game in the library's order.
  void GetGames();
  // Clears the selection, then selects the first line equal to `subtitle` without regard to
  // letter case; none stays selected when no line matches.
  void FindGame(const std::string& subtitle);

  int GameIndex() const { return list_.GameIndex(); }
  // Sets the chosen index and the value that Cancel restores.
  void SetGameIndex(int NewValue) { list_.SetGameIndex(NewValue); }

  // OK, Enter and a double click: closes only once a line has been chosen.
  void accept() override;
  // Cancel, Escape and any other way of closing: the cancel value back into GameIndex.
  void reject() override;

  // The controls, for tests.
  QListWidget* lstGame() const { return lstGame_; }
  QLineEdit* tGame() const { return tGame_; }
  LButton* btnOK() const { return btnOK_; }
  LButton* btnCancel() const { return btnCancel_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void SelectionChanged();
  void NameTyped(const QString& text);

  ApplicationState& state_;
  GameList list_;
  QLabel* label1_ = nullptr;
  QLineEdit* tGame_ = nullptr;
  QListWidget* lstGame_ = nullptr;
  LButton* btnOK_ = nullptr;
  LButton* btnCancel_ = nullptr;
  int rowHeight_ = 0;
  bool typing_ = false;         // a selection made by typing leaves the typed text in the box
  bool passingTyping_ = false;  // the box takes the focus for typing: nothing selected to type over
};

}  // namespace zunta
