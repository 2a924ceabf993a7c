#pragma once

#include <QColor>

class QApplication;
class QWidget;

namespace zunta {

// The colours of the program's dialogs, which the teacher's window wears too.
inline constexpr QColor kTeacherFormColour(220, 216, 208);
inline constexpr QColor kTeacherBoxColour(244, 240, 232);
inline constexpr QColor kTeacherErrorColour(176, 0, 0);
inline constexpr QColor kTeacherDoneColour(0, 110, 0);

// The program's look for the whole application: its fonts (Tahoma), the dialogs' colours, and
// push buttons drawn with the faces of the program's buttons, stretched to their captions.
void ApplyTeacherLook(QApplication& application);

// A label that shows `text` as plain text whatever it holds.
void MakePlainLabel(QWidget* label);

}  // namespace zunta
