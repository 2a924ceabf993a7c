#pragma once

#include <QString>
#include <array>
#include <functional>

#include "core/app/build_config.h"
#include "core/app/settings_change.h"
#include "gui/ui/framed_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QGroupBox;
class QLineEdit;

namespace zunta {

struct ApplicationState;
class LButton;

// The settings dialog, frmSetts: the sixteen switches as check boxes and the network data folder
// as a text. OK (or Enter) copies them into the application state; Cancel (or Escape) changes
// nothing. Made for each use: the caller places it, runs exec(), and then does the follow-up that
// Change() describes. With voiceLocked the voice switches (all but the last two) cannot be
// changed; the task-voicing box never can. «Обзор…» beside the folder text picks the folder with
// the desktop's folder dialog.
class SettingsDialog : public FramedDialog {
  Q_OBJECT

 public:
  SettingsDialog(ApplicationState& state, QWidget* parent, bool voiceLocked = VoiceLocked);
  ~SettingsDialog() override;

  // Asks for a folder, starting at `start`; "" when none was chosen. The desktop's folder dialog
  // unless a test sets another.
  using FolderChooser = std::function<QString(QWidget* parent, const QString& start)>;
  void SetFolderChooser(FolderChooser chooser) { chooseFolder_ = std::move(chooser); }

  // What the dialog changed in the state, from its opening until now; nothing before OK.
  SettingsChange Change() const;

  // OK and Enter: the boxes' states into SoundSwitches (disabled boxes included), the folder
  // text into NetFolder and the number of extra parts into ExtraParts, then close.
  void accept() override;

  // The controls, for tests.
  QCheckBox* Check1(int i) const { return check1_[static_cast<size_t>(i)]; }
  QGroupBox* Frame1() const { return frame1_; }
  QLineEdit* Text1() const { return text1_; }
  LButton* btnBrowse() const { return btnBrowse_; }
  QComboBox* ExtraPartsBox() const { return extraParts_; }
  LButton* btnOK() const { return btnOK_; }
  LButton* btnCancel() const { return btnCancel_; }

 private:
  void BuildControls(bool voiceLocked);
  QCheckBox* NewCheckBox(int i, QWidget* parent, QPoint at, bool voiceLocked);
  void Browse();

  ApplicationState& state_;
  const DialogSettings before_;
  std::array<QCheckBox*, kSwitchCount> check1_{};
  QGroupBox* frame1_ = nullptr;
  QLineEdit* text1_ = nullptr;
  LButton* btnOK_ = nullptr;
  LButton* btnCancel_ = nullptr;
  LButton* btnBrowse_ = nullptr;
  QLabel* extraLabel_ = nullptr;
  QComboBox* extraParts_ = nullptr;
  FolderChooser chooseFolder_;
};

}  // namespace zunta
