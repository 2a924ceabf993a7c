/*
 * Builds the settings dialog by hand-placed coordinates and moves values between its controls and
 * the application state. The state is read once, when the controls are built, and written only in
 * accept, so closing in another way leaves it as it was. Browse changes just the text field. The
 * settings kept at construction are what Change later compares the state with.
 */
#include "gui/app/settings_dialog.h"
#include "gui/ui/design_units.h"
#include "gui/ui/dialog_look.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "core/app/application_state.h"
#include "gui/controls/control_pictures.h"
#include "gui/controls/l_button.h"
#include "gui/ui/plain_text.h"
#include "gui/ui/reader_focus.h"

namespace zunta {
namespace {

constexpr QSize kDialogSize(DesignPixels(6330), DesignPixels(6135));
constexpr int kMargin = kDialogMargin;
constexpr int kButtonWidth = 101;
constexpr int kFramedSwitches = 14;  // Check1(0) to Check1(13) sit in Frame1
constexpr int kFrameTop = 34;
constexpr int kFirstBoxTop = 20;  // inside the frame, below its caption
// Pitch and height are equal, so the boxes in the frame stand directly under one another.
constexpr int kBoxPitch = 16;
constexpr int kBoxHeight = 16;

// A switch value as a box state: 0 clear, 1 ticked, 2 greyed; any other value leaves it clear.
Qt::CheckState StateOf(int32_t value) {
  switch (value) {
    case 1:
      return Qt::Checked;
    case 2:
      return Qt::PartiallyChecked;
    default:
      return Qt::Unchecked;
  }
}

// The inverse of StateOf for 0, 1 and 2, which survive opening and OK unchanged. Another stored
// value, say 7, is shown clear and comes back as 0.
int32_t ValueOf(Qt::CheckState state) {
  switch (state) {
    case Qt::Checked:
      return 1;
    case Qt::PartiallyChecked:
      return 2;
    default:
      return 0;
  }
}

// Gives an empty string when the user cancels, which Browse takes as no choice.
QString DesktopFolderDialog(QWidget* parent, const QString& start) {
  return QFileDialog::getExistingDirectory(
      parent, QStringLiteral("Сетевая папка для записи данных"), start, QFileDialog::ShowDirsOnly);
}

}  // namespace

// The state is held by reference and must outlive the dialog. The settings for before_ are taken
// here, ahead of any edit; reading them later would leave Change with nothing to compare.
SettingsDialog::SettingsDialog(ApplicationState& state, QWidget* parent, bool voiceLocked)
    : FramedDialog(parent, QStringLiteral("Настройки"), kDialogSize, kDialogBackColour,
                   DialogKeys::AlsoToControl),
      state_(state),
      before_{state.SoundSwitches, state.NetFolder},
      chooseFolder_(DesktopFolderDialog) {
  BuildControls(voiceLocked);
}

SettingsDialog::~SettingsDialog() = default;

QCheckBox* SettingsDialog::NewCheckBox(int i, QWidget* parent, QPoint at, bool voiceLocked) {
  auto* box =
      new QCheckBox(QString::fromStdString(state_.SoundCaptions[static_cast<size_t>(i)]), parent);
  // Setting PartiallyChecked makes a QCheckBox tristate by itself, so a box that starts at 0 or 1
  // has two states from the beginning.
  box->setCheckState(StateOf(state_.SoundSwitches[static_cast<size_t>(i)]));
  // A greyed state comes only from the settings file; once the user clicks, the box has two.
  connect(box, &QCheckBox::clicked, box, [box] { box->setTristate(false); });
  // The width runs to the margin at the parent's right edge, so the parent must have its geometry
  // before its boxes are made.
  box->setGeometry(at.x(), at.y(), parent->width() - at.x() - kMargin, kBoxHeight);
  // Voice switches are those numbered below kSwitchShowUsers; the lock leaves the later ones
  // usable.
  const bool locked = voiceLocked && i < kSwitchShowUsers;
  box->setEnabled(!locked && i != kSwitchSoundTask);
  // A caption that leads on to the field below ends in a colon, which readers spell out.
  if (box->text().endsWith(u':')) box->setAccessibleName(box->text().chopped(1));
  return box;
}

// Places the controls from top to bottom, several of them measured from ones already placed, so
// the order of the steps matters. Every control has the dialog or the frame as its Qt parent,
// which deletes it; the member pointers own nothing.
void SettingsDialog::BuildControls(bool voiceLocked) {
  const int innerWidth = kDialogSize.width() - 2 * kMargin;
  frame1_ = new QGroupBox(QStringLiteral("Озвучивать"), this);
  // The height is 20 + 14 * 16 + 6 = 250: the caption, the boxes and a little room below.
  frame1_->setGeometry(kMargin, kFrameTop, innerWidth,
                       kFirstBoxTop + kFramedSwitches * kBoxPitch + 6);
  AddDragSource(frame1_);
  for (int i = 0; i < kFramedSwitches; ++i) {
    check1_[static_cast<size_t>(i)] =
        NewCheckBox(i, frame1_, QPoint(12, kFirstBoxTop + i * kBoxPitch), voiceLocked);
  }

  // QRect::bottom() is top + height - 1, here 34 + 250 - 1 = 283, so the first box below the frame
  // starts at 293 and each further one 20 lower. After the loop y is the top of the folder row.
  int y = frame1_->geometry().bottom() + 10;
  for (int i = kFramedSwitches; i < kSwitchCount; ++i) {
    check1_[static_cast<size_t>(i)] = NewCheckBox(i, this, QPoint(kMargin + 2, y), voiceLocked);
    y += kBoxPitch + 4;
  }

  const ButtonFaces browseFaces = LoadButtonFaces(ButtonFaceSet::Compact);
  btnBrowse_ = new LButton(this);
  btnBrowse_->SetFaces(browseFaces);
  btnBrowse_->SetCaption(QStringLiteral("Обзор…"));
  btnBrowse_->setToolTip(QStringLiteral("Выбрать сетевую папку"));
  // Set against the right margin by the width of its face, and placed before the text field, which
  // fills what is left.
  btnBrowse_->move(kDialogSize.width() - kMargin - browseFaces.inactive.width(), y + 2);
  connect(btnBrowse_, &LButton::Click, this, &SettingsDialog::Browse);

  text1_ = new QLineEdit(QString::fromStdString(state_.NetFolder), this);
  // Ends 6 pixels short of the button, so it needs btnBrowse_ already moved.
  text1_->setGeometry(kMargin, y + 2, btnBrowse_->x() - 6 - kMargin, 21);
  text1_->setToolTip(QStringLiteral("Поле для ввода сетевого пути к данных программы"));
  // Named for readers from the start, in words of their own: the tooltip is the design's text.
  text1_->setAccessibleName(QStringLiteral("Сетевой путь к данным программы"));
  text1_->setAccessibleDescription(
      QStringLiteral("Папка в сети, где хранятся псевдонимы и результаты"));
  ReaderFocus::TellFocusBeforeCaret(*text1_);
  // The button was created first and would come first in Qt's tab order; this puts the field
  // before it.
  setTabOrder(text1_, btnBrowse_);

  const ButtonFaces faces = LoadButtonFaces(ButtonFaceSet::Wide);
  const int buttonTop = kDialogSize.height() - kMargin - faces.inactive.height();
  btnCancel_ = new LButton(this);
  btnCancel_->SetFaces(faces);
  btnCancel_->SetCaption(QStringLiteral("Отмена"));
  btnCancel_->setToolTip(QStringLiteral("Закрыть"));
  // Both tooltips say "Закрыть"; a reader hears what each button does with the settings.
  btnCancel_->setAccessibleDescription(QStringLiteral("Закрыть без изменений"));
  // Cancel is placed before OK, whose position is counted from it.
  btnCancel_->move(kDialogSize.width() - kMargin - kButtonWidth, buttonTop);
  connect(btnCancel_, &LButton::Click, this, &SettingsDialog::reject);

  btnOK_ = new LButton(this);
  btnOK_->SetFaces(faces);
  btnOK_->SetCaption(QStringLiteral("OK"));
  btnOK_->setToolTip(QStringLiteral("Закрыть"));
  btnOK_->setAccessibleDescription(QStringLiteral("Сохранить настройки и закрыть"));
  btnOK_->move(btnCancel_->x() - 8 - kButtonWidth, buttonTop);
  connect(btnOK_, &LButton::Click, this, &SettingsDialog::accept);

  // Parts of other definitions among a definition's own: 0 keeps the table as designed.
  extraLabel_ = NewPlainLabel(QStringLiteral("Лишние части:"), this);
  extraLabel_->adjustSize();
  extraParts_ = new QComboBox(this);
  for (const char* count : {"0", "1", "2"}) extraParts_->addItem(QString::fromLatin1(count));
  // An index outside the list would leave the box with no selection, and accept would then store
  // -1. A stored 5 is shown as "2", and OK writes 2 back. The items stand in the order of their
  // numbers, so index and count are the same.
  extraParts_->setCurrentIndex(std::clamp(state_.ExtraParts, 0, 2));
  extraParts_->setToolTip(
      QStringLiteral("Сколько частей других определений игры показывать среди частей определения"));
  extraLabel_->setBuddy(extraParts_);
  // The label and the box are centred on the buttons' middle line; the box is 22 high, hence the
  // 11 above it.
  const int rowMiddle = buttonTop + faces.inactive.deviceIndependentSize().toSize().height() / 2;
  extraLabel_->move(kMargin, rowMiddle - extraLabel_->height() / 2);
  extraParts_->setGeometry(extraLabel_->geometry().right() + 6, rowMiddle - 11, 48, 22);
  setTabOrder(btnBrowse_, extraParts_);
}

// Fills only the text field; the state gets the folder when the dialog is accepted, and Cancel
// still drops it.
void SettingsDialog::Browse() {
  const QString typed = text1_->text().trimmed();
  // Starts from the typed folder if it exists, otherwise from the home folder; a half-typed or
  // unreachable path is not passed on.
  const QString start = !typed.isEmpty() && QFileInfo(typed).isDir() ? typed : QDir::homePath();
  const QString chosen = chooseFolder_ ? chooseFolder_(this, start) : QString();
  // A cancelled choice, or no chooser set, keeps the typed text.
  if (chosen.isEmpty()) return;
  QString folder = QDir::toNativeSeparators(chosen);
  // A drive root already ends in a separator and gets no second one.
  if (!folder.endsWith(QDir::separator())) folder += QDir::separator();
  text1_->setText(folder);
}

// Compares the present state, not the controls, with the settings at opening: edits not yet
// accepted do not count.
SettingsChange SettingsDialog::Change() const {
  // The stores' local home is where start-up put them, beside the settings file.
  return CompareSettings(before_, DialogSettings{state_.SoundSwitches, state_.NetFolder},
                         state_.Locations.WritableFolder);
}

// The state is filled before the base class closes the dialog, so a caller returning from exec()
// finds it complete.
void SettingsDialog::accept() {
  for (int i = 0; i < kSwitchCount; ++i) {
    state_.SoundSwitches[static_cast<size_t>(i)] =
        ValueOf(check1_[static_cast<size_t>(i)]->checkState());
  }
  state_.NetFolder = NetFolderFromText(text1_->text().toStdString(), kUpperCaseNetFolder);
  // The index is the number itself, as the list was filled with 0, 1 and 2 in order.
  state_.ExtraParts = extraParts_->currentIndex();
  FramedDialog::accept();
}

}  // namespace zunta
