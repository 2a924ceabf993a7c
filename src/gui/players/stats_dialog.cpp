#include "gui/players/stats_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <utility>
#include <vector>

#include "core/app/application_state.h"
#include "gui/controls/control_pictures.h"
#include "gui/controls/l_button.h"
#include "gui/ui/design_units.h"
#include "gui/ui/plain_text.h"

namespace zunta {

namespace {

constexpr ColorValue kFormColour = 14213348;  // RGB 228,224,216
constexpr QColor kValueColour(236, 232, 224);
constexpr int kShapeBorder = 2;

// The captions: ssStats(1) to ssStats(4) and ssStats(7) beside the five values, top to bottom.
constexpr const char* kCaptions[] = {
    "Сыграно (данная игра):", "Средний результат игры:", "Лучший результат игры:",
    "Лучшая оценка игры:", "Абсолютный результат:"};
constexpr int kRowTops[] = {1530, 1905, 2280, 2655, 3030};
constexpr int kShapeTops[] = {1500, 1875, 2250, 2625, 3000};
constexpr int kCaptionLeft = 285;
constexpr int kValueLeft = 2655;

QComboBox* NewList(QWidget* parent, QRect geometry, const char* tip) {
  auto* list = new QComboBox(parent);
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
  BuildControls();
  GetUsers();
  FindUser(state_.CurrentUser);
  GetGames();
  const auto index = static_cast<size_t>(state_.CurrentGameIndex);
  if (state_.CurrentGameIndex > 0 && index < state_.GameFolders.size()) {
    FindGame(state_.GameFolders[index].Subtitle);
  }
}

StatsDialog::~StatsDialog() = default;

QLabel* StatsDialog::NewLabel(int leftTwips, int topTwips, const QString& text, bool filled) {
  QLabel* label = NewPlainLabel(text, this);
  label->move(DesignPoint(leftTwips, topTwips));
  if (filled) {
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
  NewLabel(285, 780, QStringLiteral("Псевдоним:"), false);
  lstUser_ = NewList(this, DesignRect(2580, 720, 2895, 315), "Текущий псевдоним");
  NewLabel(285, 1170, QStringLiteral("Игра:"), false);
  lstGame_ = NewList(this, DesignRect(2580, 1110, 4140, 315), "Текущая игра");
  for (int i = 0; i < 5; ++i) {
    NewLabel(kCaptionLeft, kRowTops[i], QString::fromUtf8(kCaptions[i]), false);
    sStats_[static_cast<size_t>(i + 1)] =
        NewLabel(kValueLeft, kRowTops[i], QStringLiteral("0"), true);
  }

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
  const QSignalBlocker blocker(lstUser_);
  lstUser_->clear();
  for (const std::string& name : view_.Users()) lstUser_->addItem(QString::fromStdString(name));
  lstUser_->setCurrentIndex(-1);
}

void StatsDialog::FindUser(const std::string& name) {
  lstUser_->setCurrentIndex(-1);
  lstUser_->setCurrentIndex(view_.FindUser(name));
}

void StatsDialog::GetGames() {
  std::vector<StatsGameItem> games;
  for (size_t i = 1; i < state_.GameFolders.size(); ++i) {
    games.push_back({state_.GameFolders[i].Subtitle, state_.GameFolders[i].ID});
  }
  view_.GetGames(std::move(games));
  const QSignalBlocker blocker(lstGame_);
  lstGame_->clear();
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
  StatsRefresh();
}

void StatsDialog::GameClick(int index) {
  lstGame_->setToolTip(QString());
  if (index < 0) return;
  view_.SelectGame(index);
  // A subtitle too long for the box can be read in full here.
  lstGame_->setToolTip(lstGame_->itemText(index));
  StatsRefresh();
}

void StatsDialog::StatsRefresh() {
  const auto figures = view_.StatsRefresh(state_.Results);
  if (!figures) return;
  SetValue(1, figures->Wins);
  SetValue(2, figures->Average);
  SetValue(3, figures->Best);
  SetValue(4, figures->Grade);
  SetValue(5, figures->Absolute);
}

void StatsDialog::SetValue(int index, const std::string& text) {
  QLabel* label = sStats_.at(static_cast<size_t>(index));
  label->setText(QString::fromStdString(text));
  label->adjustSize();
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
    painter.fillRect(shape, Qt::white);
    painter.fillRect(shape.adjusted(kShapeBorder, kShapeBorder, -kShapeBorder, -kShapeBorder),
                     kValueColour);
  }
}

}  // namespace zunta
