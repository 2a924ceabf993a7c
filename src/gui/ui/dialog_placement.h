#pragma once

class QWidget;

namespace zunta {

// Places `dialog` centred over `main`, raised by `offsetTwips`: each difference of the sizes
// taken in whole twips and halved with the fraction cut off, as the windows were designed.
void PlaceOver(QWidget& dialog, const QWidget& main, int offsetTwips, float twipsPerPixelX,
               float twipsPerPixelY);

}  // namespace zunta
