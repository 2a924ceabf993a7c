#pragma once

#include <array>

#include "core/app/about_lines.h"
#include "gui/ui/framed_dialog.h"

class QLabel;

namespace zunta {

struct ApplicationState;
class LButton;

// The about box, frmAbout: the product, its maker and version, the credits and who made and
// checked the current game, in a column of centred lines over a centred OK button. Escape and OK
// close it, Enter does nothing; a press on the contact line opens a mail to the maker through
// the desktop's mail handler, a press anywhere else drags the box. Made for each use: the caller
// places it and runs exec().
class AboutDialog : public FramedDialog {
  Q_OBJECT

 public:
  AboutDialog(const ApplicationState& state, QWidget* parent);
  ~AboutDialog() override;

  // The controls, for tests.
  QLabel* ssAbout(int i) const { return ssAbout_[static_cast<size_t>(i)]; }
  LButton* btnOK() const { return btnOK_; }
  LButton* btnClose() const { return btnClose_; }

 protected:
  void EnterKey() override {}
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLabels();
  void BuildButtons();
  void PlaceLabels();
  bool GapBefore(int i) const;

  const std::array<AboutLine, kAboutLineCount> lines_;
  std::array<QLabel*, kAboutLineCount> ssAbout_{};
  LButton* btnOK_ = nullptr;
  LButton* btnClose_ = nullptr;
};

}  // namespace zunta
