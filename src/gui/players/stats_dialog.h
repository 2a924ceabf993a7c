#pragma once

#include <array>
#include <string>

#include "core/players/statistics_view.h"
#include "gui/ui/framed_dialog.h"

class QComboBox;
class QLabel;

namespace zunta {

struct ApplicationState;
class Announcer;
class LButton;

// The statistics dialog: for a pseudonym and a game chosen in two sorted drop-down lists, the won
// plays, the average and best time, the grade of the best play and the game's absolute record
// with its holder, refreshed at once on every selection. OK, Escape and Enter close it; it
// changes nothing. Its list and figure rules live in StatisticsView.
//
// For screen readers each figure is named with its caption ("Лучшая оценка игры, 3") and can be
// reached by Tab: readers pass over short labels such as "3" when they read a dialog out. A
// pseudonym or game chosen anew is said with its figures.
class StatsDialog : public FramedDialog {
  Q_OBJECT

 public:
  // Made for each use: both lists are filled and the current pseudonym and game selected at once,
  // so that exec() is all that is left to do.
  StatsDialog(ApplicationState& state, QWidget* parent = nullptr);
  ~StatsDialog() override;

  // Fills the pseudonym list from the players file.
  void GetUsers();
  // Selects the pseudonym (any letter case); nothing stays selected when it is absent.
  void FindUser(const std::string& name);
  // Fills the game list from the game library.
  void GetGames();
  // Selects the game by its subtitle (any letter case); nothing stays selected when it is absent.
  void FindGame(const std::string& subtitle);

  // The controls, for tests and the gallery: the lists and the five value labels (1 to 5).
  QComboBox* UserList() const { return lstUser_; }
  QComboBox* GameList() const { return lstGame_; }
  QLabel* Value(int index) const { return sStats_.at(static_cast<size_t>(index)); }
  LButton* OkButton() const { return btnOK_; }
  Announcer* Voice() const { return announcer_; }

 protected:
  void EnterKey() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void BuildControls();
  QLabel* NewLabel(int leftTwips, int topTwips, const QString& text, bool filled);
  void UserClick(int index);
  void GameClick(int index);
  // Shows the figures of the pair selected; false, changing nothing, until both are selected.
  bool StatsRefresh();
  void SetValue(int index, const std::string& text, const std::string& said);
  void SayFigures(const QString& chosen);

  ApplicationState& state_;
  StatisticsView view_;

  QComboBox* lstUser_ = nullptr;
  QComboBox* lstGame_ = nullptr;
  std::array<QLabel*, 6> sStats_{};   // 1 to 5; 0 stays empty
  std::array<QLabel*, 6> ssStats_{};  // their captions, 1 to 5 alike
  LButton* btnOK_ = nullptr;
  Announcer* announcer_ = nullptr;
  // The lists' first selections, made while the dialog is built, are read out with the dialog.
  bool built_ = false;
};

}  // namespace zunta
