#include "gui/controls/control_pictures.h"

#include <QString>

#include "gui/controls/png_picture.h"

// The resources live in a static library; registering them here makes sure the linker keeps them.
static void RegisterControlPictures() {
  Q_INIT_RESOURCE(zunta_gui);
}

namespace zunta {
namespace {

QPixmap LoadPicture(const QString& name) {
  RegisterControlPictures();
  return QPixmap::fromImage(ReadPng(QStringLiteral(":/zunta/") + name + QStringLiteral(".png")));
}

QString FaceSetName(ButtonFaceSet set) {
  switch (set) {
    case ButtonFaceSet::Normal:
      return QStringLiteral("normal");
    case ButtonFaceSet::Wide:
      return QStringLiteral("wide");
    case ButtonFaceSet::Small:
      return QStringLiteral("small");
    case ButtonFaceSet::Previous:
      return QStringLiteral("previous");
    case ButtonFaceSet::Next:
      return QStringLiteral("next");
    case ButtonFaceSet::Compact:
      return QStringLiteral("compact");
    case ButtonFaceSet::Tiny:
      return QStringLiteral("tiny");
    case ButtonFaceSet::Close:
      return QStringLiteral("close");
  }
  return QStringLiteral("normal");
}

QString LampName(LampPicture picture) {
  switch (picture) {
    case LampPicture::Off:
      return QStringLiteral("lamp_off");
    case LampPicture::On:
      return QStringLiteral("lamp_on");
    case LampPicture::Used:
      return QStringLiteral("lamp_used");
    case LampPicture::Failed:
      return QStringLiteral("lamp_failed");
  }
  return QStringLiteral("lamp_off");
}

}  // namespace

ButtonFaces LoadButtonFaces(ButtonFaceSet set) {
  const QString base = QStringLiteral("buttons/") + FaceSetName(set);
  return {LoadPicture(base + QStringLiteral("_inactive")),
          LoadPicture(base + QStringLiteral("_active")),
          LoadPicture(base + QStringLiteral("_pressed"))};
}

QPixmap LoadLampPicture(LampPicture picture) {
  return LoadPicture(QStringLiteral("lamps/") + LampName(picture));
}

QCursor HandCursor() {
  const QPixmap hand = LoadPicture(QStringLiteral("cursors/hand"));
  if (hand.isNull()) return QCursor(Qt::PointingHandCursor);
  return QCursor(hand, 13, 9);
}

}  // namespace zunta
