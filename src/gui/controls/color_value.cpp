#include "gui/controls/color_value.h"

#include <QGuiApplication>
#include <QPalette>

namespace zunta {
namespace {

constexpr ColorValue kSystemColourFlag = 0x80000000u;

// The palette roles closest to the classic system colour indices.
QColor SystemColour(unsigned index) {
  const QPalette palette = QGuiApplication::palette();
  switch (index) {
    case 2:   // active caption
    case 13:  // highlight
      return palette.color(QPalette::Highlight);
    case 5:  // window
      return palette.color(QPalette::Base);
    case 6:   // window frame
    case 21:  // dark shadow
      return palette.color(QPalette::Shadow);
    case 7:  // menu text
    case 8:  // window text
      return palette.color(QPalette::Text);
    case 9:   // caption text
    case 14:  // highlighted text
      return palette.color(QPalette::HighlightedText);
    case 15:  // button face
      return palette.color(QPalette::Button);
    case 16:  // button shadow
      return palette.color(QPalette::Dark);
    case 17:  // grey text
      return palette.color(QPalette::Disabled, QPalette::Text);
    case 18:  // button text
      return palette.color(QPalette::ButtonText);
    case 20:  // button highlight
      return palette.color(QPalette::Light);
    case 22:  // light
      return palette.color(QPalette::Midlight);
    case 23:  // tooltip text
      return palette.color(QPalette::ToolTipText);
    case 24:  // tooltip background
      return palette.color(QPalette::ToolTipBase);
    default:
      return palette.color(QPalette::Window);
  }
}

}  // namespace

QColor ToQColor(ColorValue value) {
  if ((value & kSystemColourFlag) != 0) return SystemColour(value & 0xFFu);
  return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                static_cast<int>((value >> 16) & 0xFFu));
}

ColorValue ToColorValue(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return static_cast<ColorValue>(rgb.red()) | (static_cast<ColorValue>(rgb.green()) << 8) |
         (static_cast<ColorValue>(rgb.blue()) << 16);
}

}  // namespace zunta
