/*
 * Decodes an image file with Qt's PNG handler alone, whatever its name.
 */
#include "gui/controls/png_picture.h"

#include <QImageReader>

namespace zunta {

QImage ReadPng(const QString& path) {
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

}  // namespace zunta
