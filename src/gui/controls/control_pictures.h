#pragma once

#include <QCursor>
#include <QPixmap>

namespace zunta {

// The pictures the controls and windows are dressed in, kept in the program's resources
// (src/gui/resources, drawn by make_pictures.py there).

// The sets of button faces, by the size of the buttons that wear them.
enum class ButtonFaceSet {
  Normal,  // 89 × 31: "Старт", "Стоп", "Игра", "Сброс"
  Wide,  // 101 × 31: "Псевдоним", "Статистика", "Справка" and the dialogs' buttons
  Small,     // 38 × 31, plain
  Previous,  // 38 × 31 with an arrow to the left
  Next,      // 38 × 31 with an arrow to the right
  Compact,   // 81 × 21: "Настройки"
  Tiny,      // 35 × 21: "..."
  Close,     // 21 × 21 with a cross, for the title bar
};

// The three faces of a button: inactive, active (pointer over it or focus) and pressed.
struct ButtonFaces {
  QPixmap inactive;
  QPixmap active;
  QPixmap pressed;
};

// The faces of one set; all three have the set's size times `zoom` (in the screen's
// device-independent pixels), drawn sharp for the screen's pixels from pictures at 1x and 2x.
ButtonFaces LoadButtonFaces(ButtonFaceSet set, double zoom = 1);

// The four looks of a try lamp, 31 × 31 each.
enum class LampPicture { Off, On, Used, Failed };

// The same for the lamps: 31 × 31 times `zoom`.
QPixmap LoadLampPicture(LampPicture picture, double zoom = 1);

// The pointing hand shown over active tiles and buttons: 32 × 32, hot spot at (13, 9), the tip
// of the index finger.
QCursor HandCursor();

}  // namespace zunta
