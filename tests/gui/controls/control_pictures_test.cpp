// The pictures built into the program: every face set, the lamps and the pointing hand.
#include "gui/controls/control_pictures.h"
#include "gui/controls/png_picture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmapCache>
#include <vector>

namespace zunta {
namespace {

// Every face set loads its three faces at the size of the buttons that wear them, and the three
// faces differ from one another.
TEST(ControlPicturesTest, ButtonFaceSets) {
  const std::vector<std::pair<ButtonFaceSet, QSize>> sets = {
      {ButtonFaceSet::Normal, {89, 31}}, {ButtonFaceSet::Wide, {101, 31}},
      {ButtonFaceSet::Small, {38, 31}},  {ButtonFaceSet::Previous, {38, 31}},
      {ButtonFaceSet::Next, {38, 31}},   {ButtonFaceSet::Compact, {81, 21}},
      {ButtonFaceSet::Tiny, {35, 21}},   {ButtonFaceSet::Close, {21, 21}}};
  for (const auto& [set, size] : sets) {
    const ButtonFaces faces = LoadButtonFaces(set);
    const int index = static_cast<int>(set);
    ASSERT_FALSE(faces.inactive.isNull()) << index;
    ASSERT_FALSE(faces.active.isNull()) << index;
    ASSERT_FALSE(faces.pressed.isNull()) << index;
    EXPECT_EQ(faces.inactive.size(), size) << index;
    EXPECT_EQ(faces.active.size(), size) << index;
    EXPECT_EQ(faces.pressed.size(), size) << index;
    EXPECT_NE(faces.inactive.toImage(), faces.active.toImage()) << index;
    EXPECT_NE(faces.active.toImage(), faces.pressed.toImage()) << index;
    // The middle of a face is opaque: the caption sits on the face, not on the window.
    EXPECT_EQ(qAlpha(faces.inactive.toImage().pixel(size.width() / 2, size.height() / 2)), 255);
  }
  // The arrows point different ways.
  EXPECT_NE(LoadButtonFaces(ButtonFaceSet::Previous).inactive.toImage(),
            LoadButtonFaces(ButtonFaceSet::Next).inactive.toImage());
}

// Zoomed, a face and a lamp lay out at their design size times the zoom and carry the pixels for
// it: at twice the size they are the pictures drawn at twice the size, not the small ones
// stretched, and between the two they are made from the larger.
TEST(ControlPicturesTest, ZoomedPicturesAreDrawnForTheirPixels) {
  // As a picture of the screen holds it.
  const QImage designed =
      QPixmap::fromImage(ReadPng(QStringLiteral(":/zunta/buttons/normal_inactive@2x.png")))
          .toImage();
  ASSERT_EQ(designed.size(), QSize(178, 62));
  const ButtonFaces doubled = LoadButtonFaces(ButtonFaceSet::Normal, 2);
  EXPECT_EQ(doubled.inactive.deviceIndependentSize().toSize(), QSize(178, 62));
  EXPECT_EQ(doubled.inactive.toImage(), designed);
  const QImage stretched = LoadButtonFaces(ButtonFaceSet::Normal)
                               .inactive.toImage()
                               .scaled(178, 62, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(designed.format());
  EXPECT_NE(stretched, designed);

  struct Case {
    double zoom;
    QSize face;
    QSize lamp;
  };
  for (const Case& c : {Case{1.25, {111, 39}, {39, 39}}, Case{1.5, {134, 47}, {47, 47}},
                        Case{0.75, {67, 23}, {23, 23}}}) {
    SCOPED_TRACE(c.zoom);
    const ButtonFaces faces = LoadButtonFaces(ButtonFaceSet::Normal, c.zoom);
    EXPECT_EQ(faces.pressed.deviceIndependentSize().toSize(), c.face);
    EXPECT_EQ(faces.pressed.size(), c.face);  // one pixel a design pixel times the zoom here
    EXPECT_EQ(LoadLampPicture(LampPicture::On, c.zoom).size(), c.lamp);
  }
}

// Four lamp pictures of 31 × 31, all different.
TEST(ControlPicturesTest, LampPictures) {
  std::vector<QImage> images;
  for (LampPicture picture :
       {LampPicture::Off, LampPicture::On, LampPicture::Used, LampPicture::Failed}) {
    const QPixmap pixmap = LoadLampPicture(picture);
    ASSERT_FALSE(pixmap.isNull());
    EXPECT_EQ(pixmap.size(), QSize(31, 31));
    images.push_back(pixmap.toImage());
  }
  for (size_t a = 0; a < images.size(); ++a) {
    for (size_t b = a + 1; b < images.size(); ++b) EXPECT_NE(images[a], images[b]);
  }
}

// The hand is 32 × 32 with its hot spot on the tip of the index finger, an outline pixel, and
// transparent above it.
TEST(ControlPicturesTest, HandCursor) {
  const QCursor hand = HandCursor();
  EXPECT_EQ(hand.shape(), Qt::BitmapCursor);
  EXPECT_EQ(hand.hotSpot(), QPoint(13, 9));
  const QImage image = hand.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(image.size(), QSize(32, 32));
  EXPECT_EQ(image.pixel(13, 9), qRgba(0, 0, 0, 255));
  EXPECT_EQ(qAlpha(image.pixel(13, 8)), 0);
  EXPECT_EQ(image.pixel(13, 11), qRgba(255, 255, 255, 255));
}

// Every button and tile wears the same pictures and the same hand, not copies of them; a picture
// cache emptied meanwhile only makes the next load read the picture again, the same picture.
TEST(ControlPicturesTest, PicturesAreShared) {
  const ButtonFaces first = LoadButtonFaces(ButtonFaceSet::Normal);
  const ButtonFaces second = LoadButtonFaces(ButtonFaceSet::Normal);
  EXPECT_EQ(first.inactive.cacheKey(), second.inactive.cacheKey());
  EXPECT_EQ(first.pressed.cacheKey(), second.pressed.cacheKey());
  EXPECT_NE(first.inactive.cacheKey(), LoadButtonFaces(ButtonFaceSet::Wide).inactive.cacheKey());
  EXPECT_EQ(LoadLampPicture(LampPicture::On).cacheKey(),
            LoadLampPicture(LampPicture::On).cacheKey());
  // The mask is made once, with the first hand.
  EXPECT_EQ(HandCursor().mask().cacheKey(), HandCursor().mask().cacheKey());
  EXPECT_EQ(HandCursor().bitmap().cacheKey(), HandCursor().bitmap().cacheKey());

  QPixmapCache::clear();
  const ButtonFaces again = LoadButtonFaces(ButtonFaceSet::Normal);
  ASSERT_FALSE(again.active.isNull());
  EXPECT_EQ(again.active.toImage(), first.active.toImage());
  EXPECT_EQ(again.inactive.toImage(), first.inactive.toImage());
  EXPECT_EQ(LoadLampPicture(LampPicture::Used).size(), QSize(31, 31));
}

}  // namespace
}  // namespace zunta
