#include "core/play/table_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/play/font_steps.h"

namespace zunta {
namespace {

// A font where every character is half a point wide per point of size and a line is one and a
// half points high, rounded down: sizes at which things fit can be worked out by hand.
class ModelMeasure : public TextMeasure {
 public:
  int32_t Width(std::string_view text, double points) const override {
    ++widthCalls;
    int32_t characters = 0;
    for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return static_cast<int32_t>(std::floor(characters * points * 0.5));
  }
  int32_t LineHeight(double points) const override {
    return static_cast<int32_t>(std::floor(points * 1.5));
  }
  mutable int widthCalls = 0;
};

const TableFit::Geometry kTable;  // the design's table: 657 × 335, rows from 22, places at 285

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// What every layout must give whatever it was asked: no tile reaches the places while loose or
// passes the table's right edge, every row ends above the bottom, and the lines are the text.
void ExpectInsideTheTable(const std::vector<std::string>& texts, const TableFit::Layout& layout) {
  ASSERT_EQ(layout.tiles.size(), texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "row " << i + 1);
    const TableFit::Tile& tile = layout.tiles[i];
    EXPECT_LE(kTable.partLeft + tile.width, kTable.placeLeft);
    EXPECT_LE(kTable.placeLeft + tile.width, kTable.width);
    const int32_t top = layout.RowTop(static_cast<int32_t>(i) + 1, kTable);
    EXPECT_LE(top + tile.height, kTable.height);
    EXPECT_LE(top + layout.placeHeight, kTable.height);
    ASSERT_FALSE(tile.lines.empty());
    EXPECT_LE(tile.lines.size(), static_cast<size_t>(TableFit::kMostLines));
  }
}

std::string Joined(const std::vector<std::string>& lines, bool blank) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i > 0 && blank ? " " : "") + lines[i];
  return text;
}

// The sizes tried run down from the design size in half points to the smallest, both included.
TEST(FontSteps, HalfPointsFromTheDesignSizeDown) {
  struct Case {
    double design;
    double smallest;
    std::vector<double> sizes;
  };
  const std::vector<Case> cases = {
      {11, 9, {11, 10.5, 10, 9.5, 9}},
      {11.3, 9, {11, 10.5, 10, 9.5, 9}},  // a size between half points starts below it
      {9.75, 9, {9.5, 9}},
      {9, 9, {9}},
      {8, 9, {8}},  // already smaller than the smallest: kept, never made larger
      {0, 9, {}},
      {-4, 9, {}},
      {std::nan(""), 9, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.design << " down to " << c.smallest);
    EXPECT_EQ(HalfPointSizes(c.design, c.smallest), c.sizes);
  }
  EXPECT_EQ(HalfPointSizes(1e12, 999).front(), 1000);  // a wild size is not counted down from
}

// A definition that fits at the design size is laid out exactly as the table always was: the
// design size, one line a tile, a tile as high as its line and margins, 20 px under each row.
TEST(TableFit, TheDesignLayoutStaysWhereverItFits) {
  const ModelMeasure measure;
  const std::vector<std::string> texts = {"Квадрат —", "это прямоугольник,", "у которого",
                                          "все стороны равны"};
  const TableFit::Layout layout = TableFit::Fit(texts, 16, kTable, measure);
  EXPECT_TRUE(layout.fits);
  EXPECT_EQ(layout.points, 16);
  EXPECT_EQ(layout.lineHeight, 24);
  EXPECT_EQ(layout.placeHeight, 32);
  EXPECT_EQ(layout.rowPitch, 52);
  EXPECT_EQ(layout.RowTop(1, kTable), 22);
  EXPECT_EQ(layout.RowTop(4, kTable), 22 + 3 * 52);
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(layout.tiles[i].lines, std::vector<std::string>{texts[i]});
    EXPECT_EQ(layout.tiles[i].height, 32);
    EXPECT_EQ(layout.tiles[i].width, measure.Width(texts[i], 16) + 8);
  }
  ExpectInsideTheTable(texts, layout);
}

// Rows or widths that would not fit take the largest half-point size at which they do; the
// sizes here are worked out by hand from the model font.
TEST(TableFit, ShrinksInHalfPointsToTheLargestSizeThatFits) {
  struct Case {
    const char* what;
    std::vector<std::string> texts;
    double design;
    double points;
  };
  const std::vector<Case> cases = {
      // 6 rows at 16: 22 + 5 × 52 + 32 = 314.
      {"six rows at the design size", std::vector<std::string>(6, "часть"), 16, 16},
      // 7 rows end at 198 + 7 × line height: a line of at most 19 px, 13 points.
      {"seven rows", std::vector<std::string>(7, "часть"), 16, 13},
      {"seven rows of a game in a small font", std::vector<std::string>(7, "часть"), 12, 12},
      // 40 characters are 20 px a point wide, and 8 px of margins must stay within 263.
      {"a part of forty characters", {"короткая", Repeat("ш", 40)}, 16, 12.5},
      {"a part wide at 16 points, fitting at 15.5", {Repeat("щ", 33)}, 16, 15.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ModelMeasure measure;
    const TableFit::Layout layout = TableFit::Fit(c.texts, c.design, kTable, measure);
    EXPECT_TRUE(layout.fits);
    EXPECT_EQ(layout.points, c.points);
    EXPECT_EQ(layout.rowPitch, layout.lineHeight + 8 + 20);
    for (const TableFit::Tile& tile : layout.tiles) EXPECT_EQ(tile.lines.size(), 1u);
    ExpectInsideTheTable(c.texts, layout);
  }
}

// A part too wide for one line even at 9 points goes onto two, at the largest size at which the
// two fit: split at the blank that evens the lines out, or inside a word that has no blank.
TEST(TableFit, APartTooWideAtNinePointsGoesOntoTwoLines) {
  const ModelMeasure measure;
  // 60 characters: 270 px at 9 points, too wide; two lines of 30 are 15 px a point, 16 at most.
  const std::string word = Repeat("ж", 60);
  TableFit::Layout layout = TableFit::Fit({"термин —", word}, 16, kTable, measure);
  EXPECT_TRUE(layout.fits);
  EXPECT_EQ(layout.points, 16);
  ASSERT_EQ(layout.tiles[1].lines.size(), 2u);
  EXPECT_EQ(layout.tiles[1].lines[0], Repeat("ж", 30));
  EXPECT_EQ(Joined(layout.tiles[1].lines, false), word);
  EXPECT_EQ(layout.tiles[1].height, 2 * 24 + 8);
  EXPECT_EQ(layout.tiles[0].lines.size(), 1u);
  EXPECT_EQ(layout.rowPitch, 2 * 24 + 8 + 20);  // every row as high as the highest tile
  ExpectInsideTheTable({"термин —", word}, layout);

  // Blanks: the split evens the two lines out, it does not fill the first one.
  const std::string words = "один два три четыре пять шесть семь восемь девять десять одиннадцать";
  layout = TableFit::Fit({words}, 12, kTable, measure);
  ASSERT_EQ(layout.tiles[0].lines.size(), 2u);
  EXPECT_EQ(Joined(layout.tiles[0].lines, true), words);
  const int32_t first = measure.Width(layout.tiles[0].lines[0], layout.points);
  const int32_t second = measure.Width(layout.tiles[0].lines[1], layout.points);
  EXPECT_LE(std::abs(first - second), measure.Width("одиннадцать", layout.points));
  ExpectInsideTheTable({words}, layout);
}

// Seven long parts: two lines each do not fit the rows with 20 px under each at 9 points or
// more; the gap narrows before the text grows smaller than 9 points.
TEST(TableFit, SevenLongPartsNarrowTheGapBeforeGoingBelowNinePoints) {
  const ModelMeasure measure;
  const std::vector<std::string> texts(7, Repeat("слово ", 13) + "конец");  // 83 characters
  const TableFit::Layout layout = TableFit::Fit(texts, 16, kTable, measure);
  EXPECT_TRUE(layout.fits);
  // Rows of two lines with 4 px between: 102 + 14 × line height ≤ 335, a line of 16 px; then
  // spread over the room left, 22 + 6 × pitch + 40 ≤ 335: a pitch of 45.
  EXPECT_EQ(layout.points, 11);
  EXPECT_EQ(layout.rowPitch, 45);
  for (const TableFit::Tile& tile : layout.tiles) EXPECT_EQ(tile.lines.size(), 2u);
  ExpectInsideTheTable(texts, layout);
}

// What no size can hold still lies inside the table, at the smallest size, and says it does not
// fit: hundreds of rows, a part thousands of characters long, an empty part, nothing at all.
TEST(TableFit, WhatCannotFitStaysInsideTheTable) {
  struct Case {
    const char* what;
    std::vector<std::string> texts;
    bool fits;
    double points;
  };
  const std::vector<Case> cases = {
      {"two hundred parts", std::vector<std::string>(200, "часть"), false, 6},
      {"one part of five thousand characters", {Repeat("ы", 5000)}, false, 6},
      // 12 rows fit at 9 points with 4 px between; 14 need 7 points: 22 + 13 × 22 + 18 = 326.
      {"fourteen parts of a word each", std::vector<std::string>(14, "и"), true, 7},
      {"an empty part", {"термин —", ""}, true, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ModelMeasure measure;
    const TableFit::Layout layout = TableFit::Fit(c.texts, 16, kTable, measure);
    EXPECT_EQ(layout.fits, c.fits);
    EXPECT_EQ(layout.points, c.points);
    EXPECT_GE(layout.rowPitch, 1);
    ExpectInsideTheTable(c.texts, layout);
  }
  const ModelMeasure measure;
  const TableFit::Layout none = TableFit::Fit({}, 16, kTable, measure);
  EXPECT_TRUE(none.fits);
  EXPECT_EQ(none.points, 16);
  EXPECT_TRUE(none.tiles.empty());
}

// Splitting measures a few candidates, not every place in the text: a long part costs no more
// than a short one, so a hostile game cannot stall the table.
TEST(TableFit, SplittingMeasuresAFewCandidatesWhateverTheLength) {
  const ModelMeasure measure;
  const std::string text = Repeat("э", 500);  // 500 characters, two lines of 250 px at 2 points
  const std::vector<std::string> lines = TableFit::Lines(text, 2, 250, 2, measure);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Joined(lines, false), text);
  EXPECT_LT(measure.widthCalls, 40);

  const ModelMeasure far;
  EXPECT_TRUE(TableFit::Lines(Repeat("э", 50000), 9, 255, 2, far).empty());
  EXPECT_EQ(far.widthCalls, 1);
  EXPECT_TRUE(TableFit::Lines("не входит в одну строку", 16, 20, 1, far).empty());
}

}  // namespace
}  // namespace zunta
