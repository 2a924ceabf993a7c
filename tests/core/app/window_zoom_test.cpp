#include "core/app/window_zoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/app/pini_file.h"
#include "core/app/saved_settings.h"
#include "temp_dir.h"

namespace zunta {
namespace {

constexpr WindowZoom::Size kDesign{800, 570};

// The largest zoom at which the window fits the free area of its screen: the screens of the
// classrooms that did not fit it, and the large ones that can take it larger.
TEST(WindowZoom, FittingIsTheLargestZoomTheAreaTakes) {
  struct Case {
    const char* screen;
    WindowZoom::Size area;
    double zoom;
  };
  const std::vector<Case> cases = {
      {"1024 × 768 less a panel", {1024, 740}, 1.28},
      {"1920 × 1080 at scale 2, less a panel", {960, 513}, 0.9},
      {"1366 × 768 at scale 1.5, less a panel", {911, 492}, 0.86},
      {"exactly the design", {800, 570}, 1},
      {"a 4K screen", {3840, 2100}, 3.68},
      {"larger than any zoom", {8000, 8000}, WindowZoom::kLargest},
      {"a tiny area", {100, 60}, WindowZoom::kSmallest},
      {"no area at all", {0, 0}, WindowZoom::kSmallest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    const double zoom = WindowZoom::Fitting(kDesign, c.area);
    EXPECT_DOUBLE_EQ(zoom, c.zoom);
    if (zoom > WindowZoom::kSmallest) {
      EXPECT_LE(WindowZoom::Pixels(kDesign.width, zoom), c.area.width);
      EXPECT_LE(WindowZoom::Pixels(kDesign.height, zoom), c.area.height);
    }
  }
}

// At start the saved zoom, unless the screen is too small for it; zooming in goes a step up but
// never past what fits, zooming out a step down to the smallest step, and back gives 1 where 1
// fits.
TEST(WindowZoom, StepsInOutAndBack) {
  EXPECT_DOUBLE_EQ(WindowZoom::AtStart(1, 1.28), 1);
  EXPECT_DOUBLE_EQ(WindowZoom::AtStart(1.5, 1.28), 1.28);
  EXPECT_DOUBLE_EQ(WindowZoom::AtStart(1, 0.9), 0.9);
  EXPECT_DOUBLE_EQ(WindowZoom::AtStart(0.7, 2), 0.7);
  EXPECT_DOUBLE_EQ(WindowZoom::AtStart(-3, 2), 1);  // no zoom at all
  EXPECT_DOUBLE_EQ(WindowZoom::AtStart(NAN, 0.9), 0.9);

  struct Step {
    double zoom;
    double fitting;
    double in;
    double out;
  };
  const std::vector<Step> steps = {
      {1, 3, 1.1, 0.9},         {1.1, 3, 1.25, 1},
      {1.28, 3, 1.5, 1.25},     {0.9, 3, 1, 0.8},
      {1, 1.28, 1.1, 0.9},      {1.25, 1.28, 1.28, 1.1},  // the step past what fits stops at it
      {1.28, 1.28, 1.28, 1.25},                           // as large as fits
      {0.9, 0.9, 0.9, 0.8},     {0.5, 3, 0.6, 0.5},       // the smallest step stays
      {0.3, 3, 0.5, 0.3},       {4, 4, 4, 3},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << s.zoom << " fitting " << s.fitting);
    EXPECT_DOUBLE_EQ(WindowZoom::In(s.zoom, s.fitting), s.in);
    EXPECT_DOUBLE_EQ(WindowZoom::Out(s.zoom), s.out);
  }
  EXPECT_DOUBLE_EQ(WindowZoom::Reset(3), 1);
  EXPECT_DOUBLE_EQ(WindowZoom::Reset(0.86), 0.86);

  // The keys held with Ctrl: "=" and "+" (the same key with Shift) in, "-" and "_" out, "0" back.
  for (const char in : {'=', '+'}) EXPECT_EQ(WindowZoom::ForKey(in, 1, 3), 1.1) << in;
  for (const char out : {'-', '_'}) EXPECT_EQ(WindowZoom::ForKey(out, 1, 3), 0.9) << out;
  EXPECT_EQ(WindowZoom::ForKey('0', 1.5, 0.86), 0.86);
  for (const char other : {'1', '9', 'a', ' '})
    EXPECT_EQ(WindowZoom::ForKey(other, 1, 3), std::nullopt);
}

// The zoom as the settings file keeps it: short texts, read back as written; anything else is 1.
TEST(WindowZoom, KeptInTheSettingsFile) {
  struct Case {
    double zoom;
    std::string text;
  };
  for (const Case& c :
       {Case{1, "1"}, Case{1.25, "1.25"}, Case{1.5, "1.5"}, Case{0.86, "0.86"}, Case{2, "2"}}) {
    EXPECT_EQ(WindowZoom::ToText(c.zoom), c.text);
    EXPECT_DOUBLE_EQ(WindowZoom::FromText(c.text), c.zoom);
  }
  for (const std::string bad : {"", "abc", "1,5", "0", "-1", "0.1", "12", "1.5x", "nan", " 1.5"}) {
    EXPECT_DOUBLE_EQ(WindowZoom::FromText(bad), 1) << bad;
  }

  testing::TempDir dir;
  PIniFile ini((dir / "ZUNTA.ini").string());
  EXPECT_DOUBLE_EQ(ReadWindowZoom(ini), 1);
  ClosingSettings values;
  values.Zoom = 1.75;
  ASSERT_TRUE(SaveSettingsAtClose(values, ini, [](const std::string&) {}));
  EXPECT_DOUBLE_EQ(ReadWindowZoom(PIniFile((dir / "ZUNTA.ini").string())), 1.75);
  EXPECT_NE(testing::ReadFileBytes(dir / "ZUNTA.ini").find("Zoom=1.75"), std::string::npos);
  // Back at the design's zoom, the file says so rather than keep the old zoom.
  values.Zoom = 1;
  ASSERT_TRUE(SaveSettingsAtClose(values, ini, [](const std::string&) {}));
  EXPECT_DOUBLE_EQ(ReadWindowZoom(PIniFile((dir / "ZUNTA.ini").string())), 1);
}

}  // namespace
}  // namespace zunta
