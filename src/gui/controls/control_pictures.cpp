#include "gui/controls/control_pictures.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmapCache>
#include <QString>
#include <QVariant>

#include "gui/controls/png_picture.h"

// The resources live in a static library; registering them here makes sure the linker keeps them.
static void RegisterControlPictures() {
  Q_INIT_RESOURCE(zunta_gui);
}

namespace zunta {
namespace {

// Where the application keeps the one hand that every button and tile wears.
constexpr const char* kHandProperty = "zunta_hand_cursor";

// The resources never change while the program runs, so a picture is looked up by its name alone:
// QPixmap::load would ask the resource for its modification time on every call, which was most of
// what a button cost to make. Every control that wears a picture shares its data.
QPixmap LoadPicture(const QString& name) {
  const QString path = QStringLiteral(":/zunta/") + name + QStringLiteral(".png");
  QPixmap picture;
  if (QPixmapCache::find(path, &picture)) return picture;
  RegisterControlPictures();
  picture = QPixmap::fromImage(ReadPng(path));
  if (!picture.isNull()) QPixmapCache::insert(path, picture);
  return picture;
}

// The picture `name` for a control `zoom` times its design size on the screen the application
// draws on: drawn from the picture of twice the size wherever it needs more pixels than the design,
// resized smoothly to the pixels it takes, and marked with the screen's ratio of pixels so that it
// lays out at its design size times `zoom`.
QPixmap ZoomedPicture(const QString& name, double zoom) {
  const qreal ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
  const qreal scale = (zoom > 0 ? zoom : 1.0) * ratio;
  const QPixmap design = LoadPicture(name);
  if (design.isNull() || scale == 1.0) return design;
  const QString key = QStringLiteral("%1@%2").arg(name).arg(scale);
  QPixmap zoomed;
  if (QPixmapCache::find(key, &zoomed)) return zoomed;
  QPixmap source = design;
  if (scale > 1.0) {
    const QPixmap larger = LoadPicture(name + QStringLiteral("@2x"));
    if (!larger.isNull()) source = larger;
  }
  const QSize pixels(qRound(design.width() * scale), qRound(design.height() * scale));
  zoomed = source.size() == pixels
               ? source
               : source.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  zoomed.setDevicePixelRatio(ratio);
  QPixmapCache::insert(key, zoomed);
  return zoomed;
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

ButtonFaces LoadButtonFaces(ButtonFaceSet set, double zoom) {
  const QString base = QStringLiteral("buttons/") + FaceSetName(set);
  return {ZoomedPicture(base + QStringLiteral("_inactive"), zoom),
          ZoomedPicture(base + QStringLiteral("_active"), zoom),
          ZoomedPicture(base + QStringLiteral("_pressed"), zoom)};
}

QPixmap LoadLampPicture(LampPicture picture, double zoom) {
  return ZoomedPicture(QStringLiteral("lamps/") + LampName(picture), zoom);
}

// A cursor made from a picture converts the picture into a mask every time one is made: the
// application keeps the first hand, for as long as it runs, and hands out copies of it.
QCursor HandCursor() {
  QCoreApplication* application = QCoreApplication::instance();
  if (application != nullptr) {
    const QVariant kept = application->property(kHandProperty);
    if (kept.metaType() == QMetaType::fromType<QCursor>()) return kept.value<QCursor>();
  }
  const QPixmap hand = LoadPicture(QStringLiteral("cursors/hand"));
  const QCursor cursor = hand.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(hand, 13, 9);
  if (application != nullptr) application->setProperty(kHandProperty, QVariant::fromValue(cursor));
  return cursor;
}

}  // namespace zunta
