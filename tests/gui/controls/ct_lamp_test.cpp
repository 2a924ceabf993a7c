// The try lamp: its four looks, their tooltips and its self-sizing.
#include "gui/controls/ct_lamp.h"

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "../gui_test_helpers.h"
#include "gui/controls/control_pictures.h"
#include "reader_events.h"

namespace zunta {
namespace {

using testing::PixelAt;
using testing::Pixels;
using testing::Rgb;

QPixmap Solid(QColor colour, QSize size = {31, 31}) {
  QPixmap pixmap(size);
  pixmap.fill(colour);
  return pixmap;
}

class CTLampTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lamp_.setToolTip(QString::fromUtf8("Попытка 2"));
    lamp_.SetPictureOff(Solid(Qt::gray));
    lamp_.SetPictureOn(Solid(Qt::green));
    lamp_.SetPictureUsed(Solid(Qt::yellow));
    lamp_.SetPictureFailed(Solid(Qt::red));
    lamp_.show();
  }

  CTLamp lamp_;
};

// Each state shows its picture with the tooltip "<lamp tooltip> — <state>", state 0 none.
TEST_F(CTLampTest, StatesShowTheirPicturesAndTooltips) {
  struct Case {
    int32_t state;
    std::string colour;
    std::string tooltip;
  };
  const std::vector<Case> cases = {
      {1, "0,255,0", "Попытка 2 — Активна"},
      {2, "255,255,0", "Попытка 2 — Истрачена"},
      {3, "255,0,0", "Попытка 2 — Сгорела"},
      {0, "160,160,164", "Попытка 2"},
  };
  for (const Case& c : cases) {
    lamp_.SetState(c.state);
    EXPECT_EQ(lamp_.State(), c.state);
    EXPECT_EQ(Rgb(PixelAt(Pixels(lamp_), 15, 15)), c.colour) << c.state;
    EXPECT_EQ(lamp_.ShownToolTip().toStdString(), c.tooltip) << c.state;
    for (int32_t image = 1; image <= 3; ++image) {
      EXPECT_EQ(lamp_.ImageShown(image), image == c.state) << c.state << " " << image;
    }
  }
}

// The first lamp in state 2 reads "Попытка 1 — Истрачена", with the em dash U+2014.
TEST_F(CTLampTest, TooltipUsesTheEmDash) {
  lamp_.setToolTip(QString::fromUtf8("Попытка 1"));
  lamp_.SetState(2);
  EXPECT_EQ(lamp_.ShownToolTip(), QString::fromUtf8("Попытка 1 \u2014 Истрачена"));
}

// A state outside 0..3 is stored and leaves the pictures as they were.
TEST_F(CTLampTest, UnknownStateChangesNothingOnScreen) {
  lamp_.SetState(2);
  for (int32_t odd : {5, -1, 4}) {
    lamp_.SetState(odd);
    EXPECT_EQ(lamp_.State(), odd);
    EXPECT_TRUE(lamp_.ImageShown(2));
    EXPECT_EQ(Rgb(PixelAt(Pixels(lamp_), 15, 15)), "255,255,0");
  }
}

// The tooltip is taken when the state is set; a later change shows only after the next state.
TEST_F(CTLampTest, TooltipIsTakenWhenTheStateIsSet) {
  lamp_.SetState(1);
  lamp_.setToolTip(QString::fromUtf8("Попытка 3"));
  EXPECT_EQ(lamp_.ShownToolTip(), QString::fromUtf8("Попытка 2 — Активна"));
  lamp_.SetState(3);
  EXPECT_EQ(lamp_.ShownToolTip(), QString::fromUtf8("Попытка 3 — Сгорела"));
}

// The lamp is the size of its off picture whatever size it is given; without one it keeps its
// container's size.
TEST_F(CTLampTest, SizesItselfToTheOffPicture) {
  EXPECT_EQ(lamp_.size(), QSize(31, 31));
  lamp_.resize(50, 60);
  EXPECT_EQ(lamp_.size(), QSize(31, 31));
  lamp_.SetPictureOff(Solid(Qt::gray, {20, 24}));
  EXPECT_EQ(lamp_.size(), QSize(20, 24));
  CTLamp bare;
  bare.resize(41, 40);
  EXPECT_EQ(bare.size(), QSize(41, 40));
}

// A new lamp keeps the on picture's design visibility until a state is set.
TEST_F(CTLampTest, NewLampShowsTheOnPictureUntilAStateIsSet) {
  CTLamp fresh;
  fresh.SetPictureOff(Solid(Qt::gray));
  fresh.SetPictureOn(Solid(Qt::green));
  EXPECT_EQ(fresh.State(), 0);
  EXPECT_TRUE(fresh.ImageShown(1));
  fresh.SetState(0);
  EXPECT_FALSE(fresh.ImageShown(1));
}

// Presses on the lamp and on a shown picture both reach MouseDown, in the lamp's pixels.
TEST_F(CTLampTest, MouseDownFromSurfaceAndPicture) {
  std::vector<std::string> presses;
  QObject::connect(&lamp_, &CTLamp::MouseDown, [&](int16_t b, int16_t s, float x, float y) {
    presses.push_back(std::to_string(b) + " " + std::to_string(s) + " " +
                      std::to_string(static_cast<int>(x)) + "," +
                      std::to_string(static_cast<int>(y)));
  });
  lamp_.SetState(0);
  QTest::mousePress(&lamp_, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
  QTest::mouseRelease(&lamp_, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
  lamp_.SetState(1);
  QWidget* picture = lamp_.childAt(10, 12);
  ASSERT_NE(picture, nullptr);
  QTest::mousePress(picture, Qt::RightButton, Qt::ShiftModifier, QPoint(10, 12));
  QTest::mouseRelease(picture, Qt::RightButton, Qt::ShiftModifier, QPoint(10, 12));
  EXPECT_EQ(presses, (std::vector<std::string>{"1 0 5,6", "2 1 10,12"}));
}

// The program's lamp pictures dress a lamp of 31 × 31 with four different looks.
TEST_F(CTLampTest, ProgramPictures) {
  CTLamp lamp;
  lamp.SetPictureFailed(LoadLampPicture(LampPicture::Failed));
  lamp.SetPictureOff(LoadLampPicture(LampPicture::Off));
  lamp.SetPictureOn(LoadLampPicture(LampPicture::On));
  lamp.SetPictureUsed(LoadLampPicture(LampPicture::Used));
  EXPECT_EQ(lamp.size(), QSize(31, 31));
  std::vector<QImage> looks;
  for (int32_t state : {0, 1, 2, 3}) {
    lamp.SetState(state);
    looks.push_back(Pixels(lamp));
  }
  for (size_t a = 0; a < looks.size(); ++a) {
    for (size_t b = a + 1; b < looks.size(); ++b) EXPECT_NE(looks[a], looks[b]) << a << b;
  }
}

// A reader meets the lamp as a picture named by the tooltip the pointer would meet, state
// included, the lamp's own tooltip when off.
TEST_F(CTLampTest, ReadersHearTheStateInTheName) {
  EXPECT_EQ(testing::RoleOf(&lamp_), QAccessible::Graphic);
  // The tooltip's dash is a comma for readers, which would spell the dash out.
  const std::vector<std::pair<int32_t, QString>> states = {{1, "Попытка 2, Активна"},
                                                           {2, "Попытка 2, Истрачена"},
                                                           {3, "Попытка 2, Сгорела"},
                                                           {0, "Попытка 2"}};
  for (const auto& [state, name] : states) {
    lamp_.SetState(state);
    EXPECT_EQ(testing::NameOf(&lamp_), name);
  }
  lamp_.setToolTip("Попытка 3");
  EXPECT_EQ(testing::NameOf(&lamp_), "Попытка 3");
}

}  // namespace
}  // namespace zunta
