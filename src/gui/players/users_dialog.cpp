/*
 * Links the list kept in list_ to a list box, a text box and four buttons. Clicks and keys arrive
 * at the slots, which change list_ and then redraw the controls from it through ShowList or
 * ShowSelection, so list_ and not the widgets holds the selection. Fetching, adding and removing
 * run inside WhileBusy, which counts in busy_ and shuts the controls meanwhile. The slots test
 * busy_ as well, since Enter and Escape reach OkClick and reject without passing through a button.
 * state_.CurrentUser is written in OkClick and reject alone.
 */
#include "gui/players/users_dialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>

#include "core/app/application_state.h"
#include "gui/controls/control_pictures.h"
#include "gui/controls/l_button.h"
#include "gui/ui/design_units.h"
#include "gui/ui/dialog_look.h"
#include "gui/ui/plain_text.h"
#include "gui/ui/reader_focus.h"

namespace zunta {

namespace {

// Red sits in the lowest byte: 13687004 is 0xD0D8DC, so 0xDC gives red 220, 0xD8 green 216 and
// 0xD0 blue 208.
constexpr ColorValue kFormColour = 13687004;  // RGB 220,216,208
constexpr QColor kBoxColour(244, 240, 232);
constexpr int kMaxLength = 16;
// A line of a Windows list box in Tahoma 8.25: the font's 11 pixels and a pixel above and below.
constexpr int kListLineHeight = 13;

QString FromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

// The order matters: BuildControls must come before GetUsers and FindUser, which write to the
// widgets. openingUser_ is a copy taken before anything can change state_.CurrentUser, so reject
// can put it back. The size comes to 336 by 291 pixels (5040 / 15 and 4365 / 15).
UsersDialog::UsersDialog(ApplicationState& state, QWidget* parent)
    : FramedDialog(parent, QStringLiteral("Псевдонимы"), {DesignPixels(5040), DesignPixels(4365)},
                   kFormColour, DialogKeys::Swallow),
      state_(state),
      openingUser_(state.CurrentUser) {
  showMessage_ = [this](const QString& reason) {
    ShowPlainMessage(this, QMessageBox::Warning, windowTitle(), reason);
  };
  BuildControls();
  GetUsers();
  FindUser(state_.CurrentUser);
}

UsersDialog::~UsersDialog() {
  // The focus moves while the window's parts are taken down; the watch must not see that.
  disconnect(focusWatch_);
}

LButton* UsersDialog::NewButton(int leftTwips, int topTwips, const char* caption, const char* tip) {
  auto* button = new LButton(this);
  button->SetFaces(LoadButtonFaces(ButtonFaceSet::Wide));
  button->SetCaption(QString::fromUtf8(caption));
  button->setToolTip(QString::fromUtf8(tip));
  button->move(DesignPoint(leftTwips, topTwips));
  return button;
}

void UsersDialog::BuildControls() {
  label1_ = NewPlainLabel(QStringLiteral("Псевдоним:"), this);
  label1_->move(DesignPoint(285, 630));
  label1_->adjustSize();

  tUser_ = new QLineEdit(this);
  tUser_->setGeometry(DesignRect(285, 885, 2715, 285));
  tUser_->setMaxLength(kMaxLength);
  tUser_->setToolTip(QStringLiteral("Текущий псевдоним"));
  label1_->setBuddy(tUser_);  // a screen reader names the box by its label
  // ...without the colon, which it would spell out.
  label1_->setAccessibleName(QStringLiteral("Псевдоним"));
  SetBaseColour(*tUser_, kBoxColour);

  lstUser_ = new QListWidget(this);
  lstUser_->setGeometry(DesignRect(285, 1215, 2715, 2790));
  lstUser_->setSelectionMode(QAbstractItemView::SingleSelection);
  lstUser_->setToolTip(QStringLiteral("Список всех псевдонимов"));
  lstUser_->setAccessibleName(QStringLiteral("Список псевдонимов"));
  ReaderFocus::TellCurrentItem(*lstUser_);
  SetBaseColour(*lstUser_, kBoxColour);

  btnUserAdd_ = NewButton(3240, 1215, "Добавить", "Добавить псевдоним");
  btnUserRemove_ = NewButton(3240, 1755, "Удалить", "Удалить псевдоним");
  btnCancel_ = NewButton(3240, 2940, "Отмена", "Отмена");
  btnOK_ = NewButton(3240, 3555, "OK", "Выбрать псевдоним и закрыть");

  connect(btnUserAdd_, &LButton::Click, this, &UsersDialog::AddClick);
  connect(btnUserRemove_, &LButton::Click, this, &UsersDialog::RemoveClick);
  connect(btnCancel_, &LButton::Click, this, &UsersDialog::reject);
  connect(btnOK_, &LButton::Click, this, &UsersDialog::OkClick);
  // A click on the selected item puts its text back into the text box, as a new selection does.
  connect(lstUser_, &QListWidget::currentRowChanged, this, &UsersDialog::ListClick);
  connect(lstUser_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ListClick(lstUser_->row(item)); });
  connect(lstUser_, &QListWidget::itemDoubleClicked, this, [this] { OkClick(); });
  // Queued, so that the press that gave the focus places no cursor over the selection.
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now == tUser_)
      QMetaObject::invokeMethod(tUser_, &QLineEdit::selectAll, Qt::QueuedConnection);
  });
}

void UsersDialog::SetMessageShower(std::function<void(const QString&)> show) {
  showMessage_ = std::move(show);
}

// A count rather than a flag lets calls nest: an inner call takes busy_ from 1 to 2 and back to 1,
// and the controls open again when the outer one brings it to 0.
void UsersDialog::WhileBusy(const std::function<void()>& call) {
  ++busy_;
  ShowBusy();
  call();
  --busy_;
  ShowBusy();
}

void UsersDialog::ShowBusy() {
  const bool idle = busy_ == 0;
  tUser_->setReadOnly(!idle);
  lstUser_->setEnabled(idle);
  btnUserAdd_->setEnabled(idle);
  btnUserRemove_->setEnabled(idle);
  btnCancel_->setEnabled(idle);
  btnOK_->setEnabled(idle);
}

void UsersDialog::GetUsers() {
  WhileBusy([this] { list_.GetUsers(state_.Users); });
  ShowList();
}

void UsersDialog::FindUser(const std::string& name) {
  list_.FindUser(name);
  ShowSelection();
}

void UsersDialog::FindDefaultUser() {
  list_.FindDefaultUser();
  ShowSelection();
}

void UsersDialog::ShowList() {
  // Emptying and refilling the box must not call ListClick, which would write a passing row into
  // list_. ShowSelection blocks the same box again; its blocker restores the state it found, so
  // signals stay blocked until this function ends.
  const QSignalBlocker blocker(lstUser_);
  lstUser_->clear();
  const QFontMetrics metrics(lstUser_->font());
  for (const std::string& name : list_.Names()) {
    auto* item = new QListWidgetItem(FromUtf8(name), lstUser_);
    // The row is as high as the font needs but at least 13 pixels: a font height of 11 gives 13,
    // one of 16 gives 16.
    item->setSizeHint(
        {metrics.horizontalAdvance(item->text()) + 4, std::max(kListLineHeight, metrics.height())});
  }
  ShowSelection();
}

void UsersDialog::ShowSelection() {
  const QSignalBlocker blocker(lstUser_);
  const int row = list_.Selected();
  // A negative row means that list_ has nothing selected. The box then shows no selection, while
  // the text box keeps what it holds.
  if (row < 0) {
    lstUser_->clearSelection();
    lstUser_->setCurrentRow(-1);
    return;
  }
  lstUser_->setCurrentRow(row);
  lstUser_->scrollToItem(lstUser_->item(row));
  tUser_->setText(FromUtf8(list_.Names()[static_cast<size_t>(row)]));
}

void UsersDialog::ListClick(int row) {
  // The row is -1 when the box loses its current item; that must not reach list_.
  if (busy_ > 0 || row < 0) return;
  list_.Select(row);
  ShowSelection();
}

void UsersDialog::AddClick() {
  if (busy_ > 0) return;
  const std::string typed = tUser_->text().toStdString();
  ListChange change;
  WhileBusy([&] { change = list_.Add(state_.Users, typed); });
  ShowChange(change);
}

void UsersDialog::RemoveClick() {
  if (busy_ > 0) return;
  const std::string typed = tUser_->text().toStdString();
  ListChange change;
  WhileBusy([&] { change = list_.Remove(state_.Users, state_.Results, typed); });
  ShowChange(change);
}

void UsersDialog::ShowChange(const ListChange& change) {
  // Done and Refusal are tested separately. The list is redrawn before the message appears, and
  // without a refusal the focus stays where it is.
  if (change.Done) ShowList();
  if (!change.Refusal) return;
  if (showMessage_) showMessage_(FromUtf8(*change.Refusal));
  // The text box again, for a correction.
  tUser_->setFocus();
  tUser_->selectAll();
}

void UsersDialog::OkClick() {
  // While nothing has been selected or added NewUser is empty; OK then does nothing and the dialog
  // stays open.
  if (busy_ > 0 || list_.NewUser().empty()) return;
  state_.CurrentUser = list_.NewUser();
  accept();
}

// Cancel and Escape both end here, Escape through FramedDialog::EscapeKey. The opening name is put
// back before the base class closes the dialog, so whoever called exec() finds it already
// restored.
void UsersDialog::reject() {
  if (busy_ > 0) return;
  state_.CurrentUser = openingUser_;
  FramedDialog::reject();
}

// The base class would call accept directly and close without storing the chosen name in
// state_.CurrentUser.
void UsersDialog::EnterKey() {
  OkClick();
}

}  // namespace zunta
