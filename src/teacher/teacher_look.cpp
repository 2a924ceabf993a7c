/*
 * Gives the whole application its look: fonts, palette and a style sheet that draws the push
 * buttons from pictures in the resources. ApplyTeacherLook sets these in one call, and
 * MakePlainLabel is a separate helper for single labels.
 */
#include "teacher/teacher_look.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>

#include "gui/ui/program_fonts.h"

// The pictures of the program's buttons live in the gui library's resources, which a static
// library must register itself.
static void LoadProgramPictures() {
  // The macro declares the resource's init function in the scope where it stands, so this function
  // has to stay outside the namespace or the program will not link.
  Q_INIT_RESOURCE(zunta_gui);
}

namespace zunta {

namespace {

// The faces are 101 × 31 with a rounded border of about five pixels: stretched between their
// borders, they fit any caption.
constexpr const char* kStyle = R"(
QPushButton {
  border-image: url(:/zunta/buttons/wide_inactive.png) 6 6 6 6 stretch;
  border-width: 6px;
  padding: 0px 8px;
  min-height: 19px;
  min-width: 77px;
  color: black;
}
QPushButton:hover, QPushButton:focus {
  border-image: url(:/zunta/buttons/wide_active.png) 6 6 6 6 stretch;
}
QPushButton:pressed {
  border-image: url(:/zunta/buttons/wide_pressed.png) 6 6 6 6 stretch;
}
QPushButton:disabled { color: rgb(150, 146, 140); }
QTabWidget::pane { border: 1px solid rgb(128, 128, 128); top: -1px; }
QTabBar::tab {
  background: rgb(200, 196, 188);
  border: 1px solid rgb(128, 128, 128);
  padding: 5px 18px;
  margin-right: 2px;
}
QTabBar::tab:selected { background: rgb(220, 216, 208); border-bottom-color: rgb(220, 216, 208); }
QHeaderView::section {
  background: rgb(208, 204, 196);
  border: 0px;
  border-right: 1px solid rgb(160, 156, 150);
  border-bottom: 1px solid rgb(160, 156, 150);
  padding: 3px 6px;
}
QLabel#TitleBar {
  background: rgb(0, 0, 255);
  color: white;
  padding: 6px 12px;
}
QTableWidget { gridline-color: rgb(200, 196, 188); }
QLabel#Verdict { font-weight: bold; }
QGroupBox { font-weight: bold; border: 1px solid rgb(160, 156, 150); margin-top: 10px; padding-top: 6px; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0px 4px; }
)";

}  // namespace

// The order matters: the pictures are registered before the style sheet names them by their
// `:/zunta/buttons/` paths, and the fonts are loaded before ProgramFont asks for one.
void ApplyTeacherLook(QApplication& application) {
  LoadProgramPictures();
  LoadProgramFonts();
  application.setFont(ProgramFont(QStringLiteral("Tahoma"), 9));
  // Starting from the current palette keeps the roles not set here. setColor without a group also
  // covers the disabled state, so the grey caption of a disabled button comes from the style
  // sheet.
  QPalette palette = application.palette();
  palette.setColor(QPalette::Window, kTeacherFormColour);
  palette.setColor(QPalette::Button, kTeacherFormColour);
  palette.setColor(QPalette::Base, kTeacherBoxColour);
  palette.setColor(QPalette::AlternateBase, QColor(234, 230, 222));
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::Text, Qt::black);
  palette.setColor(QPalette::Highlight, QColor(0, 0, 160));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  application.setPalette(palette);
  application.setStyleSheet(QString::fromUtf8(kStyle));
}

// Left to itself, a QLabel guesses whether its text is rich text, so a name that looks like markup
// would be rendered as such. A widget that is not a QLabel, or a null pointer, is left alone.
void MakePlainLabel(QWidget* label) {
  if (auto* plain = qobject_cast<QLabel*>(label)) plain->setTextFormat(Qt::PlainText);
}

}  // namespace zunta
