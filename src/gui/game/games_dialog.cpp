#include "gui/game/games_dialog.h"
#include "gui/ui/design_units.h"
#include "gui/ui/dialog_look.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "core/app/application_state.h"
#include "gui/controls/control_pictures.h"
#include "gui/controls/l_button.h"
#include "gui/ui/plain_text.h"
#include "gui/ui/reader_focus.h"

namespace zunta {
namespace {

constexpr QSize kDialogSize(DesignPixels(7500), DesignPixels(5265));
constexpr ColorValue kBoxColour = 0xE8F0F4;
constexpr int kMargin = kDialogMargin;
constexpr int kButtonWidth = 101;
constexpr int kButtonHeight = 31;
constexpr int kListWidth = kDialogSize.width() - 2 * kMargin - kButtonWidth - 10;
constexpr int kRowAir = 5;  // pixels a list row has beyond its text

void SetBoxColour(QWidget& box) {
  SetBaseColour(box, ToQColor(kBoxColour));
}

}  // namespace

GamesDialog::GamesDialog(ApplicationState& state, QWidget* parent)
    : FramedDialog(parent, QStringLiteral("Список игр"), kDialogSize, kDialogBackColour,
                   DialogKeys::Swallow),
      state_(state) {
  BuildControls();
}

GamesDialog::~GamesDialog() = default;

void GamesDialog::BuildControls() {
  label1_ = NewPlainLabel(QStringLiteral("Название игры:"), this);
  label1_->move(kMargin, 38);
  label1_->adjustSize();

  tGame_ = new QLineEdit(this);
  label1_->setBuddy(tGame_);  // a screen reader names the box by its label
  // ...without the colon, which it would spell out.
  label1_->setAccessibleName(QStringLiteral("Название игры"));
  tGame_->setGeometry(kMargin, 55, kListWidth, 21);
  // The box shows the chosen line; what is typed into it finds a game.
  SetBoxColour(*tGame_);
  tGame_->installEventFilter(this);
  connect(tGame_, &QLineEdit::textEdited, this, &GamesDialog::NameTyped);

  lstGame_ = new QListWidget(this);
  lstGame_->setSelectionMode(QAbstractItemView::SingleSelection);
  lstGame_->setToolTip(QStringLiteral("Список игр текущего раздела"));
  lstGame_->setAccessibleName(QStringLiteral("Список игр"));
  ReaderFocus::TellCurrentItem(*lstGame_);
  // Rows a little higher than their text, as many as fit whole, and names too long for the
  // list cut with an ellipsis rather than reached by a scroll bar across the last row.
  lstGame_->setUniformItemSizes(true);
  lstGame_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lstGame_->setTextElideMode(Qt::ElideRight);
  lstGame_->installEventFilter(this);
  rowHeight_ = QFontMetrics(lstGame_->font()).height() + kRowAir;
  const int room = kDialogSize.height() - 84 - kMargin - 2 * lstGame_->frameWidth();
  lstGame_->setGeometry(kMargin, 84, kListWidth,
                        room / rowHeight_ * rowHeight_ + 2 * lstGame_->frameWidth());
  SetBoxColour(*lstGame_);
  connect(lstGame_, &QListWidget::itemSelectionChanged, this, &GamesDialog::SelectionChanged);
  connect(lstGame_, &QListWidget::itemDoubleClicked, this, &GamesDialog::accept);

  const int buttonLeft = kDialogSize.width() - kMargin - kButtonWidth;
  const ButtonFaces faces = LoadButtonFaces(ButtonFaceSet::Wide);
  btnOK_ = new LButton(this);
  btnOK_->SetFaces(faces);
  btnOK_->SetCaption(QStringLiteral("OK"));
  btnOK_->setToolTip(QStringLiteral("Выбрать игру и закрыть"));
  btnOK_->move(buttonLeft, 50);
  connect(btnOK_, &LButton::Click, this, &GamesDialog::accept);

  btnCancel_ = new LButton(this);
  btnCancel_->SetFaces(faces);
  btnCancel_->SetCaption(QStringLiteral("Отмена"));
  btnCancel_->setToolTip(QStringLiteral("Отмена"));
  btnCancel_->move(buttonLeft, 50 + kButtonHeight + 8);
  connect(btnCancel_, &LButton::Click, this, &GamesDialog::reject);

  setTabOrder(lstGame_, btnOK_);
  setTabOrder(btnOK_, btnCancel_);
  setTabOrder(btnCancel_, tGame_);
}

void GamesDialog::GetGames() {
  list_.GetGames(state_.GameFolders);
  const QSignalBlocker quiet(lstGame_);
  lstGame_->clear();
  for (int row = 0; row < list_.Count(); ++row) {
    auto* item = new QListWidgetItem(QString::fromStdString(list_.Line(row)));
    item->setData(Qt::UserRole, list_.ItemData(row));
    item->setSizeHint(QSize(lstGame_->viewport()->width(), rowHeight_));
    lstGame_->addItem(item);
  }
  SelectionChanged();
}

void GamesDialog::FindGame(const std::string& subtitle) {
  lstGame_->clearSelection();
  const int row = list_.FindRow(subtitle);
  if (row < 0) return;
  // The selection signal runs SelectionChanged, and that is how list_ learns of the row found
  // here.
  lstGame_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
  lstGame_->scrollToItem(lstGame_->item(row));
}

void GamesDialog::SelectionChanged() {
  tGame_->setToolTip(QString());
  const QList<QListWidgetItem*> selected = lstGame_->selectedItems();
  list_.Select(selected.isEmpty() ? -1 : lstGame_->row(selected.first()));
  if (list_.Selected() < 0) return;
  // While a name is typed the box keeps what was typed.
  if (!typing_) tGame_->setText(QString::fromStdString(list_.ChosenName()));
  tGame_->setToolTip(QString::fromStdString(list_.GameTip()));
}

void GamesDialog::NameTyped(const QString& text) {
  const int row = list_.FindTyped(text.toStdString());
  if (row < 0) return;  // the line chosen before stays chosen, and shown
  typing_ = true;
  lstGame_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
  lstGame_->scrollToItem(lstGame_->item(row));
  typing_ = false;
}

void GamesDialog::accept() {
  if (list_.CanChoose()) FramedDialog::accept();
}

void GamesDialog::reject() {
  // Restored before the base class closes the dialog, so GameIndex is right as soon as exec()
  // returns.
  list_.Cancel();
  FramedDialog::reject();
}

void GamesDialog::showEvent(QShowEvent* event) {
  FramedDialog::showEvent(event);
  // The dialog is reused, and without this the focus would return to the control that had it last.
  lstGame_->setFocus();
}

bool GamesDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tGame_ && event->type() == QEvent::FocusIn && !passingTyping_) {
    // After the press that gave the focus has placed the cursor.
    QMetaObject::invokeMethod(tGame_, &QLineEdit::selectAll, Qt::QueuedConnection);
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool plain = (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
    if (watched == lstGame_ && plain && !key->text().isEmpty() && key->text().at(0).isPrint()) {
      // Typing over the list types into the name box: a new name, the box's text replaced.
      passingTyping_ = true;
      tGame_->setFocus(Qt::OtherFocusReason);
      passingTyping_ = false;
      tGame_->selectAll();
      QApplication::sendEvent(tGame_, key);
      return true;
    }
    const int code = key->key();
    if (watched == tGame_ && (code == Qt::Key_Up || code == Qt::Key_Down ||
                              code == Qt::Key_PageUp || code == Qt::Key_PageDown)) {
      // The arrows move through the list from the name box too.
      QApplication::sendEvent(lstGame_, key);
      return true;
    }
  }
  return FramedDialog::eventFilter(watched, event);
}

}  // namespace zunta
