/*
 * Turns the lines that AboutLines delivers into one label each and stacks the visible ones between
 * the title bar and the OK button. The texts are fixed at construction, so the layout is worked
 * out once, after labels and buttons exist. The labels other than the contact line are registered
 * as drag sources with FramedDialog; a press on the contact line is caught in eventFilter and
 * opens its link instead.
 */
#include "gui/ui/about_dialog.h"
#include "core/app/program_title.h"
#include "gui/ui/design_units.h"
#include "gui/ui/dialog_look.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>
#include <algorithm>

#include "core/app/application_state.h"
#include "gui/controls/control_pictures.h"
#include "gui/controls/l_button.h"
#include "gui/ui/program_fonts.h"
#include "zunta_version.h"

namespace zunta {
namespace {

// 6930 / 15 by 5685 / 15 gives 462 by 379 pixels. The lines are 456 wide, which leaves 3 pixels on
// either side.
constexpr QSize kDialogSize(DesignPixels(6930), DesignPixels(5685));
constexpr int kLineWidth = DesignPixels(6840);
constexpr int kColumnTop = 28;                // below the title bar
constexpr int kHeadingGap = 9;                // above each heading
constexpr int kBottomMargin = kDialogMargin;  // below the OK button
constexpr int kProductLine = 0;

ProgramVersion BuildVersion() {
  return {ZUNTA_COMPANY_NAME, ZUNTA_VERSION_MAJOR, ZUNTA_VERSION_MINOR};
}

void SetTextColour(QLabel& label, const QColor& colour) {
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, colour);
  label.setPalette(palette);
}

}  // namespace

AboutDialog::AboutDialog(const ApplicationState& state, QWidget* parent)
    : FramedDialog(parent, QString("О программе %1 ...").arg(kProgramTitle), kDialogSize,
                   kDialogBackColour, DialogKeys::AlsoToControl),
      lines_(AboutLines(state.Game, BuildVersion())) {
  // PlaceLabels comes last: it measures the labels in their final fonts and reads the top of the
  // OK button.
  BuildLabels();
  BuildButtons();
  PlaceLabels();
}

AboutDialog::~AboutDialog() = default;

void AboutDialog::BuildLabels() {
  for (int i = 0; i < kAboutLineCount; ++i) {
    const AboutLine& line = lines_[static_cast<size_t>(i)];
    auto* label = new QLabel(QString::fromStdString(line.Text), this);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    if (i == kProductLine) label->setFont(ProgramFont(QStringLiteral("Tahoma"), 9.75, true));
    SetTextColour(*label, line.Heading ? QColor(0, 0, 255) : QColor(0, 0, 0));
    label->setVisible(line.Visible);
    ssAbout_[static_cast<size_t>(i)] = label;
    if (i != kAboutContactLine) AddDragSource(label);
  }
  QLabel* contact = ssAbout_[kAboutContactLine];
  QFont underlined = contact->font();
  underlined.setUnderline(true);
  contact->setFont(underlined);
  contact->setToolTip(QStringLiteral("Отправить E-mail..."));
  contact->setCursor(HandCursor());
  contact->installEventFilter(this);
}

// A little room above each heading, below the product's line and above the place line.
bool AboutDialog::GapBefore(int i) const {
  return lines_[static_cast<size_t>(i)].Heading || i == kProductLine + 1 ||
         i == kAboutLineCount - 1;
}

// The shown lines one below the other, the column centred in the room between the title bar and
// the OK button; hidden lines take no room.
void AboutDialog::PlaceLabels() {
  // The first pass measures the wrapped heights and sums them, the second places the labels,
  // because the starting point depends on the total.
  std::array<int, kAboutLineCount> heights{};
  std::array<int, kAboutLineCount> gaps{};
  int total = 0;
  bool first = true;
  for (int i = 0; i < kAboutLineCount; ++i) {
    const auto at = static_cast<size_t>(i);
    if (!lines_[at].Visible) continue;
    heights[at] = ssAbout_[at]->heightForWidth(kLineWidth);
    // The first visible line gets no gap, even when it is a heading, so the column's height counts
    // lines and the gaps between them.
    gaps[at] = !first && GapBefore(i) ? kHeadingGap : 0;
    total += gaps[at] + heights[at];
    first = false;
  }
  // Half the spare room goes above the column. With the button at 340 and a total of 212, 340 - 28
  // - 212 leaves 100, so the lines start at 28 + 50 = 78. A column too tall for the room starts at
  // 28.
  int y = kColumnTop + std::max(0, (btnOK_->y() - kColumnTop - total) / 2);
  for (int i = 0; i < kAboutLineCount; ++i) {
    const auto at = static_cast<size_t>(i);
    if (!lines_[at].Visible) continue;
    y += gaps[at];
    ssAbout_[at]->setGeometry((kDialogSize.width() - kLineWidth) / 2, y, kLineWidth, heights[at]);
    y += heights[at];
  }
}

void AboutDialog::BuildButtons() {
  btnOK_ = new LButton(this);
  btnOK_->SetFaces(LoadButtonFaces(ButtonFaceSet::Wide));
  btnOK_->SetCaption(QStringLiteral("OK"));
  btnOK_->setToolTip(QStringLiteral("Закрыть"));
  // The 0 is a placeholder: SetCentredButton works out the horizontal place through FrameDraw,
  // which keeps the y set here.
  btnOK_->move(0, kDialogSize.height() - kBottomMargin - btnOK_->height());
  SetCentredButton(btnOK_);
  connect(btnOK_, &LButton::Click, this, &AboutDialog::accept);

  btnClose_ = new LButton(this);
  btnClose_->SetFaces(LoadButtonFaces(ButtonFaceSet::Close));
  btnClose_->setToolTip(QStringLiteral("Закрыть"));
  btnClose_->move(kDialogSize.width() - 6 - btnClose_->width(), 5);
  btnClose_->hide();
  connect(btnClose_, &LButton::Click, this, &AboutDialog::accept);
}

// While the dialog is shown it filters the whole application as well as the contact label. The
// application's filter runs first, and returning true ends the event there, so one press opens the
// link once. Other events go on to the base class, which handles keys and dragging.
bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ssAbout_[kAboutContactLine] && event->type() == QEvent::MouseButtonPress) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(ContactLink())));
    return true;
  }
  return FramedDialog::eventFilter(watched, event);
}

}  // namespace zunta
