/*
 * Shows five figures for a chosen player and game, and has them spoken when the choice changes.
 * The constructor builds the controls, fills both lists with their signals blocked, then selects
 * the current player and game, which runs the same handlers as a user's click. Each handler passes
 * the list position to view_, asks it for figures from the stored results and writes them into the
 * value labels. The spoken text is put together from those labels' accessible names, so the labels
 * must be refreshed first.
 */
#include "gui/players/stats_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <utility>
#include <vector>

#include "core/app/application_state.h"
#include "gui/controls/control_pictures.h"
#include "gui/controls/elided_combo_box.h"
#include "gui/controls/l_button.h"
#include "gui/ui/announcer.h"
#include "gui/ui/design_units.h"
#include "gui/ui/plain_text.h"

namespace zunta {

namespace {

// Red is in the low byte: 228 + 224 * 256 + 216 * 65536 = 14213348.
constexpr ColorValue kFormColour = 14213348;  // RGB 228,224,216
constexpr QColor kValueColour(236, 232, 224);
constexpr int kShapeBorder = 2;

// The captions: ssStats(1) to ssStats(4) and ssStats(7) beside the five values, top to bottom.
constexpr const char* kCaptions[] = {
    "Сыграно (данная игра):", "Средний результат игры:", "Лучший результат игры:",
    "Лучшая оценка игры:", "Абсолютный результат:"};
// The captions as a reader says them before each figure.
constexpr const char* kSpokenCaptions[] = {"Сыграно, данная игра", "Средний результат игры",
                                           "Лучший результат игры", "Лучшая оценка игры",
                                           "Абсолютный результат"};
constexpr int kRowTops[] = {1530, 1905, 2280, 2655, 3030};
// Each shape starts 30 units above its row's text (1500 against 1530), so the two arrays must be
// changed together.
constexpr int kShapeTops[] = {1500, 1875, 2250, 2625, 3000};
constexpr int kCaptionLeft = 285;
constexpr int kValueLeft = 2655;

QComboBox* NewList(QComboBox* list, QRect geometry, const char* tip) {
  list->setEditable(false);
  list->setGeometry(geometry);
  list->setToolTip(QString::fromUtf8(tip));
  QPalette palette = list->palette();
  palette.setColor(QPalette::Base, kValueColour);
  palette.setColor(QPalette::Button, kValueColour);
  list->setPalette(palette);
  return list;
}

}  // namespace

StatsDialog::StatsDialog(ApplicationState& state, QWidget* parent)
    : FramedDialog(parent, QStringLiteral("Статистика"), {DesignPixels(7020), DesignPixels(4380)},
                   kFormColour, DialogKeys::Swallow),
      state_(state) {
  // The controls come first: the calls below fill the lists and rely on the signals connected
  // there.
  BuildControls();
  GetUsers();
  FindUser(state_.CurrentUser);
  GetGames();
  const auto index = static_cast<size_t>(state_.CurrentGameIndex);
  // Entry 0 of GameFolders is never offered in the list, so an index of 0 selects no game, and
  // neither does one past the end.
  if (state_.CurrentGameIndex > 0 && index < state_.GameFolders.size()) {
    FindGame(state_.GameFolders[index].Subtitle);
  }
  // Until here SayFigures stays silent, so the selections made above fill in the figures without
  // announcing them.
  built_ = true;
}

StatsDialog::~StatsDialog() = default;

QLabel* StatsDialog::NewLabel(int leftTwips, int topTwips, const QString& text, bool filled) {
  QLabel* label = NewPlainLabel(text, this);
  label->move(DesignPoint(leftTwips, topTwips));
  if (filled) {
    // A child label does not paint its palette's Window colour unless it fills its own background.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, kValueColour);
    label->setPalette(palette);
  }
  label->adjustSize();
  AddDragSource(label);
  return label;
}

void StatsDialog::BuildControls() {
  // The lists are not given their captions as labels: a reader names a labelled drop-down list
  // by its label alone and would no longer say the pseudonym or game chosen in it.
  NewLabel(285, 780, QStringLiteral("Псевдоним:"), false);
  lstUser_ = NewList(new QComboBox(this), DesignRect(2580, 720, 2895, 315), "Текущий псевдоним");
  NewLabel(285, 1170, QStringLiteral("Игра:"), false);
  // A subtitle too long for the box ends in an ellipsis there, and is whole in the open list and
  // in the box's tooltip.
  lstGame_ = NewList(new ElidedComboBox(this), DesignRect(2580, 1110, 4140, 315), "Текущая игра");
  for (int i = 0; i < 5; ++i) {
    // Rows count from 1 while the caption arrays count from 0: i = 0 fills row 1, i = 4 fills row
    // 5.
    const auto row = static_cast<size_t>(i + 1);
    ssStats_[row] = NewLabel(kCaptionLeft, kRowTops[i], QString::fromUtf8(kCaptions[i]), false);
    sStats_[row] = NewLabel(kValueLeft, kRowTops[i], QStringLiteral("0"), true);
    // Labels take no focus by default; with this the Tab key can stop at each figure.
    sStats_[row]->setFocusPolicy(Qt::TabFocus);
    // Gives the caption and the value their accessible names even before there are figures to
    // show.
    SetValue(i + 1, "0", "0");
  }
  announcer_ = new Announcer(this);  // owned by the dialog

  btnOK_ = new LButton(this);
  btnOK_->SetFaces(LoadButtonFaces(ButtonFaceSet::Wide));
  btnOK_->SetCaption(QStringLiteral("OK"));
  btnOK_->setToolTip(QStringLiteral("Закрыть"));
  btnOK_->move(DesignPoint(2820, 3630));
  SetCentredButton(btnOK_);

  connect(btnOK_, &LButton::Click, this, &StatsDialog::accept);
  connect(lstUser_, &QComboBox::currentIndexChanged, this, &StatsDialog::UserClick);
  connect(lstGame_, &QComboBox::currentIndexChanged, this, &StatsDialog::GameClick);
}

void StatsDialog::GetUsers() {
  view_.GetUsers(state_.Users);
  // Adding the first item to an empty combo box makes it current, which would run UserClick in the
  // middle of filling. The signals are blocked until the selection is back at -1.
  const QSignalBlocker blocker(lstUser_);
  lstUser_->clear();
  for (const std::string& name : view_.Users()) lstUser_->addItem(QString::fromStdString(name));
  lstUser_->setCurrentIndex(-1);
}

void StatsDialog::FindUser(const std::string& name) {
  // Going through -1 makes the next call a real change, so UserClick runs even if this player was
  // already selected. The -1 itself is ignored there.
  lstUser_->setCurrentIndex(-1);
  lstUser_->setCurrentIndex(view_.FindUser(name));
}

void StatsDialog::GetGames() {
  std::vector<StatsGameItem> games;
  // Starts at 1 to leave out entry 0, as the constructor's check on the current index does.
  for (size_t i = 1; i < state_.GameFolders.size(); ++i) {
    games.push_back({state_.GameFolders[i].Subtitle, state_.GameFolders[i].ID});
  }
  view_.GetGames(std::move(games));
  const QSignalBlocker blocker(lstGame_);
  lstGame_->clear();
  // Filled from the view's own list, in its order, so that a row number in the box can be handed
  // straight to SelectGame.
  for (const StatsGameItem& game : view_.Games()) {
    lstGame_->addItem(QString::fromStdString(game.Subtitle));
  }
  lstGame_->setCurrentIndex(-1);
}

void StatsDialog::FindGame(const std::string& subtitle) {
  lstGame_->setCurrentIndex(-1);
  lstGame_->setCurrentIndex(view_.FindGame(subtitle));
}

void StatsDialog::UserClick(int index) {
  if (index < 0) return;
  view_.SelectUser(index);
  if (StatsRefresh()) SayFigures(lstUser_->itemText(index));
}

void StatsDialog::GameClick(int index) {
  // Cleared before the index is checked, so that no tooltip of an earlier game remains when
  // nothing is selected.
  lstGame_->setToolTip(QString());
  if (index < 0) return;
  view_.SelectGame(index);
  // A subtitle too long for the box can be read in full here.
  lstGame_->setToolTip(lstGame_->itemText(index));
  if (StatsRefresh()) SayFigures(lstGame_->itemText(index));
}

bool StatsDialog::StatsRefresh() {
  const auto figures = view_.StatsRefresh(state_.Results);
  // Without figures the labels keep their previous texts, and the false result keeps the callers
  // from announcing them.
  if (!figures) return false;
  SetValue(1, figures->Wins, figures->Wins);
  // Average, best and absolute results have a separate wording for speech; wins and grade are
  // spoken as they are shown.
  SetValue(2, figures->Average, figures->AverageSaid);
  SetValue(3, figures->Best, figures->BestSaid);
  SetValue(4, figures->Grade, figures->Grade);
  SetValue(5, figures->Absolute, figures->AbsoluteSaid);
  return true;
}

// Writes one row, `index` running from 1 to 5. `text` is what the label shows, `said` is what a
// reader hears after the spoken caption; row 1 with "0" is named "Сыграно, данная игра, 0".
void StatsDialog::SetValue(int index, const std::string& text, const std::string& said) {
  const auto row = static_cast<size_t>(index);
  QLabel* label = sStats_.at(row);
  label->setText(QString::fromStdString(text));
  label->adjustSize();
  const QString name =
      QString::fromUtf8(kSpokenCaptions[row - 1]) + ", " + QString::fromStdString(said);
  label->setAccessibleName(name);
  // The caption bears the same name: a reader reading the dialog out says each figure once.
  ssStats_.at(row)->setAccessibleName(name);
}

void StatsDialog::SayFigures(const QString& chosen) {
  if (!built_) return;
  QStringList said = {chosen};
  // Slot 0 holds no label, so the loop starts at row 1.
  for (size_t row = 1; row < sStats_.size(); ++row) said.append(sStats_[row]->accessibleName());
  announcer_->Say(said.join(QStringLiteral(". ")));
}

void StatsDialog::EnterKey() {
  accept();
}

void StatsDialog::paintEvent(QPaintEvent* event) {
  FramedDialog::paintEvent(event);
  // The filled rectangles behind the values, their white border drawn inside.
  QPainter painter(this);
  for (const int top : kShapeTops) {
    const QRect shape = DesignRect(2580, top, 4140, 270);
    // The whole shape is painted white, then its inside again 2 pixels in from each edge, which
    // leaves the border. The value labels are child widgets and so are drawn on top.
    painter.fillRect(shape, Qt::white);
    painter.fillRect(shape.adjusted(kShapeBorder, kShapeBorder, -kShapeBorder, -kShapeBorder),
                     kValueColour);
  }
}

}  // namespace zunta
