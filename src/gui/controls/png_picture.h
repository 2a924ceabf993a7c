#pragma once

#include <QImage>
#include <QString>

namespace zunta {

// A PNG file (or resource) read as one, without the content probe that a reader of unknown format
// runs first: that probe loads every image plug-in installed on the system, which costs start-up
// time and memory for pictures that are always PNG. A null image when the file is missing or is
// not a PNG.
QImage ReadPng(const QString& path);

}  // namespace zunta
