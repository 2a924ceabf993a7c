#include "core/play/keyboard_arrangement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zunta {
namespace {

using Change = FreeArrangement::Change;
using Step = KeyboardArrangement::Step;

// An arrangement of `parts` with part tile p on place q for every {p, q} of `snapped`.
FreeArrangement Arranged(int32_t parts, const std::vector<std::pair<int32_t, int32_t>>& snapped) {
  FreeArrangement arrangement;
  arrangement.Reset(parts);
  for (const auto& [part, place] : snapped) EXPECT_TRUE(arrangement.Put(part, place));
  return arrangement;
}

const std::vector<std::string> kCaptions = {"a", "b", "c", "d", "e"};

// The marker visits every place in both directions, naming the tile that lies on a taken one,
// stops at the last one each way, and starts from the top going down and from the bottom going up.
TEST(KeyboardArrangement, MarkerVisitsEveryPlace) {
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> others;  // tiles already on places
    std::string keys;                                 // 'd' Down, 'u' Up
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {"all free, down to the end and back",
       {},
       "ddddddu",
       {"над местом 1 из 5", "над местом 2 из 5", "над местом 3 из 5", "над местом 4 из 5",
        "над местом 5 из 5", "над местом 5 из 5", "над местом 4 из 5"}},
      {"taken places are named with their tile",
       {{2, 2}, {4, 5}},
       "ddddduuuuuu",
       {"над местом 1 из 5", "над местом 2 из 5, на нём b", "над местом 3 из 5",
        "над местом 4 из 5", "над местом 5 из 5, на нём d", "над местом 4 из 5",
        "над местом 3 из 5", "над местом 2 из 5, на нём b", "над местом 1 из 5",
        "над местом 1 из 5", "над местом 1 из 5"}},
      {"up first starts from the bottom",
       {{3, 5}},
       "uu",
       {"над местом 5 из 5, на нём c", "над местом 4 из 5"}},
      {"every other place taken",
       {{2, 1}, {3, 2}, {4, 3}, {5, 5}},
       "ddddd",
       {"над местом 1 из 5, на нём b", "над местом 2 из 5, на нём c", "над местом 3 из 5, на нём d",
        "над местом 4 из 5", "над местом 5 из 5, на нём e"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreeArrangement arrangement = Arranged(5, c.others);
    KeyboardArrangement keys;
    ASSERT_EQ(keys.PickUp(arrangement, 1, {22, 22}, kCaptions).announcement, "взята, a");
    EXPECT_EQ(keys.Marker(), 0);
    std::vector<std::string> heard;
    for (const char key : c.keys) {
      heard.push_back(keys.MoveMarker(arrangement, key == 'd').announcement);
    }
    EXPECT_EQ(heard, c.heard);
  }
}

// A drop on the marked place snaps the tile there as a mouse drop would; a whole definition laid
// out by keyboard alone is judged like one laid out with the mouse.
TEST(KeyboardArrangement, DropsOntoTheMarkedPlace) {
  FreeArrangement arrangement = Arranged(3, {});
  KeyboardArrangement keys;
  // Tile 3 to place 3, tile 1 to place 1, tile 2 to the one place left.
  const std::vector<std::pair<int32_t, int>> moves = {{3, 3}, {1, 1}, {2, 2}};
  std::vector<std::string> heard;
  for (const auto& [part, downs] : moves) {
    keys.PickUp(arrangement, part, {22, 22 + 41 * (part - 1)}, kCaptions);
    for (int i = 0; i < downs; ++i) keys.MoveMarker(arrangement, true);
    const Step step = keys.Drop(arrangement);
    heard.push_back(step.announcement);
    EXPECT_EQ(step.change, Change::kSnapped);
    EXPECT_EQ(step.place, part);
    EXPECT_FALSE(step.returned);
    EXPECT_FALSE(keys.Lifted());
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"положена на место 3", "положена на место 1",
                                             "положена на место 2"}));
  EXPECT_TRUE(arrangement.AllSnapped());
  EXPECT_TRUE(arrangement.Correct({"a", "b", "c"}, {"a", "b", "c"}));
}

// Picking up a placed tile frees its place at once (the sound of a tile leaving), so that the
// marker may come to it, and another tile may take it.
TEST(KeyboardArrangement, PickingUpAPlacedTileFreesItsPlace) {
  FreeArrangement arrangement = Arranged(3, {{2, 1}, {3, 2}});
  KeyboardArrangement keys;
  const Step up = keys.PickUp(arrangement, 2, {285, 22}, kCaptions);
  EXPECT_EQ(up.change, Change::kLeft);
  EXPECT_FALSE(arrangement.Taken(1));
  EXPECT_FALSE(arrangement.Snapped(2));
  EXPECT_EQ(keys.MoveMarker(arrangement, true).announcement, "над местом 1 из 3");
  EXPECT_EQ(keys.MoveMarker(arrangement, true).announcement, "над местом 2 из 3, на нём c");
  EXPECT_EQ(keys.MoveMarker(arrangement, true).announcement, "над местом 3 из 3");
  EXPECT_EQ(keys.Drop(arrangement).place, 3);
  EXPECT_EQ(arrangement.PlaceOf(2), 3);
  EXPECT_FALSE(arrangement.Taken(1));
}

// Putting back (Esc, or a drop with no place marked) returns the tile to where it was: onto its
// old place when it had one, else to the point it stood at, loose.
TEST(KeyboardArrangement, PuttingBackRestoresWhereTheTileWas) {
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> before;
    bool byDrop;  // a drop with no marker instead of Cancel
    int downs;    // marker moves before putting back
    int32_t place;
    Change change;
  };
  const std::vector<Case> cases = {
      {"a loose tile, cancelled", {}, false, 2, 0, Change::kNone},
      {"a loose tile, dropped unmarked", {}, true, 0, 0, Change::kNone},
      {"a placed tile, cancelled", {{1, 3}}, false, 1, 3, Change::kSnapped},
      {"a placed tile, dropped unmarked", {{1, 2}}, true, 0, 2, Change::kSnapped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreeArrangement arrangement = Arranged(3, c.before);
    KeyboardArrangement keys;
    keys.PickUp(arrangement, 1, {40, 63}, kCaptions);
    for (int i = 0; i < c.downs; ++i) keys.MoveMarker(arrangement, true);
    const Step back = c.byDrop ? keys.Drop(arrangement) : keys.Cancel(arrangement);
    EXPECT_EQ(back.announcement, "возвращена");
    EXPECT_TRUE(back.returned);
    EXPECT_EQ(back.origin.x, 40);
    EXPECT_EQ(back.origin.y, 63);
    EXPECT_EQ(back.place, c.place);
    EXPECT_EQ(back.change, c.change);
    EXPECT_EQ(arrangement.PlaceOf(1), c.place);
    EXPECT_FALSE(keys.Lifted());
  }
}

// A drop on a taken place swaps: the tile lying there goes onto the place the dropped tile left,
// or, when that one was loose, loose to where it stood; the dropped tile snaps onto the marked
// place. The place left may have been taken meanwhile (by the mouse): the moved tile is loose.
TEST(KeyboardArrangement, DropOnATakenPlaceSwaps) {
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> before;
    int32_t lifted;
    int downs;
    std::vector<std::pair<int32_t, int32_t>> meanwhile;  // put on places while lifted
    std::string heard;
    int32_t moved;
    int32_t movedPlace;
  };
  const std::vector<Case> cases = {
      {"from a place",
       {{1, 2}, {2, 1}, {3, 3}},
       1,
       1,
       {},
       "положена на место 1, b на месте 2",
       2,
       2},
      {"from the loose column", {{2, 1}}, 1, 1, {}, "положена на место 1, b не на месте", 2, 0},
      {"the place left taken meanwhile",
       {{1, 3}, {2, 1}},
       1,
       1,
       {{3, 3}},
       "положена на место 1, b не на месте",
       2,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreeArrangement arrangement = Arranged(3, c.before);
    KeyboardArrangement keys;
    keys.PickUp(arrangement, c.lifted, {285, 104}, kCaptions);
    for (int i = 0; i < c.downs; ++i) keys.MoveMarker(arrangement, true);
    for (const auto& [part, place] : c.meanwhile) ASSERT_TRUE(arrangement.Put(part, place));
    const Step step = keys.Drop(arrangement);
    EXPECT_EQ(step.announcement, c.heard);
    EXPECT_EQ(step.change, Change::kSnapped);
    EXPECT_EQ(step.place, 1);
    EXPECT_EQ(step.moved, c.moved);
    EXPECT_EQ(step.movedPlace, c.movedPlace);
    EXPECT_EQ(step.origin.x, 285);
    EXPECT_EQ(step.origin.y, 104);
    EXPECT_EQ(arrangement.PlaceOf(c.lifted), 1);
    EXPECT_EQ(arrangement.PlaceOf(c.moved), c.movedPlace);
    EXPECT_FALSE(keys.Lifted());
  }
}

// A whole wrong arrangement, every place taken, is mended by keyboard alone: each swap keeps
// every tile on a place, and the last one makes the arrangement right.
TEST(KeyboardArrangement, AFullWrongArrangementIsMendedBySwaps) {
  FreeArrangement arrangement = Arranged(3, {{1, 3}, {2, 1}, {3, 2}});
  KeyboardArrangement keys;
  const std::vector<std::string> parts = {"a", "b", "c"};
  // Tile 1 from place 3 onto place 1 (tile 2 goes to place 3), then tile 2 onto place 2.
  for (const auto& [part, downs] : std::vector<std::pair<int32_t, int>>{{1, 1}, {2, 2}}) {
    keys.PickUp(arrangement, part, {285, 22}, kCaptions);
    for (int i = 0; i < downs; ++i) keys.MoveMarker(arrangement, true);
    keys.Drop(arrangement);
    EXPECT_TRUE(arrangement.AllSnapped());
  }
  EXPECT_TRUE(arrangement.Correct(parts, parts));
}

// Steps without a lifted tile, a second pick-up and parts outside the arrangement do nothing;
// Forget lets go without moving anything back.
TEST(KeyboardArrangement, StepsOutOfTurnDoNothing) {
  FreeArrangement arrangement = Arranged(2, {{2, 2}});
  KeyboardArrangement keys;
  EXPECT_TRUE(keys.MoveMarker(arrangement, true).announcement.empty());
  EXPECT_TRUE(keys.Drop(arrangement).announcement.empty());
  EXPECT_TRUE(keys.Cancel(arrangement).announcement.empty());
  for (const int32_t part : {0, 3, -1}) {
    SCOPED_TRACE(part);
    EXPECT_TRUE(keys.PickUp(arrangement, part, {0, 0}, kCaptions).announcement.empty());
    EXPECT_FALSE(keys.Lifted());
  }
  ASSERT_FALSE(keys.PickUp(arrangement, 2, {285, 63}, kCaptions).announcement.empty());
  EXPECT_TRUE(keys.PickUp(arrangement, 1, {22, 22}, kCaptions).announcement.empty());
  EXPECT_EQ(keys.Part(), 2);
  keys.Forget();
  EXPECT_FALSE(keys.Lifted());
  EXPECT_EQ(keys.Marker(), 0);
  EXPECT_FALSE(arrangement.Taken(2));  // the layout that follows decides where tiles go
}

}  // namespace
}  // namespace zunta
