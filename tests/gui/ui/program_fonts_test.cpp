// The fonts the windows are designed in resolve to real fonts here.
#include "gui/ui/program_fonts.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFontInfo>

namespace zunta {
namespace {

// Tahoma comes from the Wine fonts (8.25 pt is 11 px at 96 dpi); Verdana and Times New Roman
// resolve to their stand-ins; loading twice is harmless.
TEST(ProgramFontsTest, DesignFontsResolve) {
  if (!QFileInfo::exists("/usr/share/wine/fonts/tahoma.ttf")) {
    GTEST_SKIP() << "fonts-wine is not installed";
  }
  ASSERT_TRUE(LoadProgramFonts());
  ASSERT_TRUE(LoadProgramFonts());
  const QFontInfo tahoma(ProgramFont("Tahoma", 8.25));
  EXPECT_EQ(tahoma.family(), "Tahoma");
  EXPECT_EQ(tahoma.pixelSize(), 11);
  const QFontInfo bold(ProgramFont("Tahoma", 9.75, true));
  EXPECT_EQ(bold.family(), "Tahoma");
  EXPECT_TRUE(bold.bold());
  EXPECT_EQ(QFontInfo(ProgramFont("Verdana", 8.25)).family(), "DejaVu Sans");
  EXPECT_EQ(QFontInfo(ProgramFont("Times New Roman", 12)).family(), "Liberation Serif");
  // Loading again added no second stand-in.
  EXPECT_EQ(QFont::substitutes("Verdana").size(), 1);
}

}  // namespace
}  // namespace zunta
