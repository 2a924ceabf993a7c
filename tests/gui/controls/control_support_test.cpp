// What the controls share: stored properties, colour values and mouse codes.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>

#include "gui/controls/color_value.h"
#include "gui/controls/mouse_codes.h"
#include "gui/controls/property_bag.h"

namespace zunta {
namespace {

// Keys compare without regard to case, defaults stand in for missing or unconvertible values,
// values equal to their defaults are not written, and the write order is kept.
TEST(PropertyBagTest, ReadsWithDefaultsAndWritesOnlyChanges) {
  PropertyBag bag;
  bag.Write("Interval", 16, 0);
  bag.Write("TimeVisible", true, true);  // the default: not written
  bag.Write("Caption", QString("Старт"), QString());
  bag.Write("INTERVAL", 20, 0);  // the same key: replaced in place
  EXPECT_EQ(bag.Keys(), (QStringList{"Interval", "Caption"}));
  EXPECT_EQ(bag.Read("interval", 0).toInt(), 20);
  EXPECT_EQ(bag.Read("Missing", 7).toInt(), 7);
  EXPECT_TRUE(bag.Read("TimeVisible", true).toBool());
  EXPECT_TRUE(bag.Contains("caption"));
  EXPECT_FALSE(bag.Contains("TimeVisible"));

  // A value of the wrong kind reads as the default rather than as garbage.
  bag.Write("Time2", QString("not a time"));
  const Currency fallback = Currency::FromWhole(15);
  EXPECT_EQ(bag.Read("Time2", QVariant::fromValue(fallback)).value<Currency>(), fallback);
  // An invalid value is not stored.
  bag.Write("Picture", QVariant());
  EXPECT_FALSE(bag.Contains("Picture"));
}

// Colour values carry red in the low byte and blue in the third; bit 31 names a system colour.
TEST(ColorValueTest, ConvertsBothWays) {
  const std::vector<std::pair<ColorValue, QColor>> cases = {
      {255, QColor(255, 0, 0)},          {19967, QColor(255, 77, 0)},
      {4227312, QColor(240, 128, 64)},   {16711680, QColor(0, 0, 255)},
      {14737632, QColor(224, 224, 224)}, {0, QColor(0, 0, 0)}};
  for (const auto& [value, colour] : cases) {
    EXPECT_EQ(ToQColor(value), colour) << value;
    EXPECT_EQ(ToColorValue(colour), value) << value;
  }
  EXPECT_EQ(ToQColor(0x80000000u | 15), QGuiApplication::palette().color(QPalette::Button));
  EXPECT_EQ(ToQColor(0x80000000u | 200), QGuiApplication::palette().color(QPalette::Window));
}

// Buttons and modifiers become the usual masks; coordinates round half to even.
TEST(MouseCodesTest, MasksAndRounding) {
  EXPECT_EQ(ButtonMask(Qt::LeftButton), 1);
  EXPECT_EQ(ButtonMask(Qt::RightButton | Qt::MiddleButton), 6);
  EXPECT_EQ(ButtonMask(Qt::BackButton), 0);
  EXPECT_EQ(ShiftMask(Qt::ShiftModifier | Qt::AltModifier), 5);
  EXPECT_EQ(ShiftMask(Qt::ControlModifier | Qt::KeypadModifier), 2);
  EXPECT_EQ(RoundedCoordinate(2.5), 2.0f);
  EXPECT_EQ(RoundedCoordinate(3.5), 4.0f);
  EXPECT_EQ(RoundedCoordinate(-0.5), 0.0f);
  EXPECT_EQ(RoundedCoordinate(7.49), 7.0f);
}

}  // namespace
}  // namespace zunta
