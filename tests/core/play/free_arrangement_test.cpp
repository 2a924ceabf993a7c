#include "core/play/free_arrangement.h"

#include <gtest/gtest.h>

#include <vector>

namespace zunta {
namespace {

using Change = FreeArrangement::Change;

// Three places in the table's column at x 285, 41 px apart; tiles of 60 × 21 in a 657 × 335 area.
const std::vector<TablePoint> kPlaces = {{285, 22}, {285, 63}, {285, 104}};
constexpr TablePoint kTile{60, 21};
constexpr TablePoint kArea{657, 335};

FreeArrangement Arranged(int32_t parts) {
  FreeArrangement arrangement;
  arrangement.Reset(parts);
  return arrangement;
}

// A loose tile snaps onto a free place when both distances are below 20 px, not at 20.
TEST(FreeArrangement, SnapsWithinNineteenPixelsNotTwenty) {
  struct Case {
    TablePoint wanted;
    bool snaps;
  };
  const std::vector<Case> cases = {
      {{285 - 19, 22 - 19}, true}, {{285 + 19, 22 + 19}, true},  {{285 - 20, 22}, false},
      {{285, 22 + 20}, false},     {{285 + 20, 22 - 19}, false}, {{285, 22}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.wanted.x << "," << c.wanted.y);
    FreeArrangement arrangement = Arranged(3);
    const FreeArrangement::Step step = arrangement.Drag(2, c.wanted, kTile, kArea, kPlaces);
    EXPECT_EQ(step.change, c.snaps ? Change::kSnapped : Change::kNone);
    EXPECT_EQ(arrangement.PlaceOf(2), c.snaps ? 1 : 0);
    EXPECT_EQ(arrangement.Taken(1), c.snaps);
    if (c.snaps) {
      EXPECT_EQ(step.at.x, 285);
      EXPECT_EQ(step.at.y, 22);
    } else {
      EXPECT_EQ(step.at.x, c.wanted.x);
      EXPECT_EQ(step.at.y, c.wanted.y);
    }
  }
}

// A snapped tile stays exactly on its place until one distance exceeds 20 px; at 21 it leaves,
// follows the cursor unclamped, and its place is free again.
TEST(FreeArrangement, LeavesItsPlaceOnlyPastTwentyPixels) {
  FreeArrangement arrangement = Arranged(3);
  ASSERT_EQ(arrangement.Drag(1, {285, 22}, kTile, kArea, kPlaces).change, Change::kSnapped);
  for (const TablePoint wanted : {TablePoint{305, 22}, TablePoint{265, 42}, TablePoint{285, 2}}) {
    const FreeArrangement::Step step = arrangement.Drag(1, wanted, kTile, kArea, kPlaces);
    EXPECT_EQ(step.change, Change::kNone);
    EXPECT_EQ(step.at.x, 285);
    EXPECT_EQ(step.at.y, 22);
  }
  const FreeArrangement::Step off = arrangement.Drag(1, {285, 22 - 21}, kTile, kArea, kPlaces);
  EXPECT_EQ(off.change, Change::kLeft);
  EXPECT_EQ(off.at.y, 1);
  EXPECT_FALSE(arrangement.Snapped(1));
  EXPECT_FALSE(arrangement.Taken(1));
  // Past the area's edge only the next step of a loose tile is clamped.
  const FreeArrangement::Step clamped = arrangement.Drag(1, {-30, 400}, kTile, kArea, kPlaces);
  EXPECT_EQ(clamped.at.x, 0);
  EXPECT_EQ(clamped.at.y, kArea.y - kTile.y);
}

// A taken place is passed over; the lowest-numbered free place within reach takes the tile.
TEST(FreeArrangement, TakenPlacesArePassedOver) {
  const std::vector<TablePoint> close = {{285, 22}, {285, 30}, {285, 38}};
  FreeArrangement arrangement = Arranged(3);
  ASSERT_EQ(arrangement.Drag(3, {285, 22}, kTile, kArea, close).change, Change::kSnapped);
  const FreeArrangement::Step step = arrangement.Drag(1, {285, 24}, kTile, kArea, close);
  EXPECT_EQ(step.change, Change::kSnapped);
  EXPECT_EQ(arrangement.PlaceOf(1), 2);
  EXPECT_EQ(step.at.y, 30);
  EXPECT_FALSE(arrangement.AllSnapped());
}

// The verdict goes by text: tiles of two equal parts on each other's places are right; any other
// swap is wrong, and nothing is right before every tile is placed.
TEST(FreeArrangement, VerdictComparesTexts) {
  const std::vector<std::string> parts = {"Круг —", "это", "фигура", "это"};
  const std::vector<TablePoint> places = {{285, 22}, {285, 63}, {285, 104}, {285, 145}};
  struct Case {
    const char* what;
    std::vector<int32_t> placeOfTile;  // tile j goes onto placeOfTile[j - 1]
    bool correct;
  };
  const std::vector<Case> cases = {
      {"in order", {1, 2, 3, 4}, true},
      {"equal texts swapped", {1, 4, 3, 2}, true},
      {"different texts swapped", {1, 3, 2, 4}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreeArrangement arrangement = Arranged(4);
    for (int32_t j = 1; j <= 4; ++j) {
      EXPECT_FALSE(arrangement.Correct(parts, parts));
      const TablePoint to =
          places[static_cast<size_t>(c.placeOfTile[static_cast<size_t>(j) - 1]) - 1];
      ASSERT_EQ(arrangement.Drag(j, to, kTile, kArea, places).change, Change::kSnapped);
    }
    EXPECT_TRUE(arrangement.AllSnapped());
    EXPECT_EQ(arrangement.Correct(parts, parts), c.correct);
  }
  EXPECT_FALSE(Arranged(0).AllSnapped());
}

// Tiles outside the definition change nothing.
TEST(FreeArrangement, TilesOutsideTheDefinitionAreIgnored) {
  FreeArrangement arrangement = Arranged(2);
  for (const int32_t part : {0, 3, -1}) {
    const FreeArrangement::Step step = arrangement.Drag(part, {285, 22}, kTile, kArea, kPlaces);
    EXPECT_EQ(step.change, Change::kNone);
    EXPECT_FALSE(arrangement.Taken(1));
  }
}

// Putting a tile straight onto a place takes only a free place for a loose tile; releasing frees
// it again and tells which place it was.
TEST(FreeArrangement, PutAndReleaseKeepOneTilePerPlace) {
  FreeArrangement arrangement = Arranged(3);
  EXPECT_TRUE(arrangement.Put(1, 2));
  EXPECT_EQ(arrangement.PlaceOf(1), 2);
  EXPECT_TRUE(arrangement.Taken(2));
  struct Refused {
    const char* what;
    int32_t part;
    int32_t place;
  };
  for (const Refused& c : std::vector<Refused>{{"a taken place", 2, 2},
                                               {"a tile already placed", 1, 3},
                                               {"no such place", 2, 4},
                                               {"place 0", 2, 0},
                                               {"no such tile", 4, 3}}) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(arrangement.Put(c.part, c.place));
    EXPECT_FALSE(arrangement.Taken(3));
    EXPECT_EQ(arrangement.PlaceOf(2), 0);
  }
  EXPECT_EQ(arrangement.Release(1), 2);
  EXPECT_FALSE(arrangement.Taken(2));
  EXPECT_EQ(arrangement.Release(1), 0);
  EXPECT_EQ(arrangement.Release(5), 0);
  // A released tile dragged afterwards is loose: it snaps like any other.
  EXPECT_EQ(arrangement.Drag(1, {285, 63}, kTile, kArea, kPlaces).change, Change::kSnapped);
  EXPECT_EQ(arrangement.PlaceOf(1), 2);
}

}  // namespace
}  // namespace zunta
