// What the controls share: colour values and mouse codes.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>

#include "gui/controls/color_value.h"
#include "gui/controls/mouse_codes.h"

namespace zunta {
namespace {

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
