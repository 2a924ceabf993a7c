#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/play/free_arrangement.h"

namespace zunta {

// The free arrangement by keyboard, apart from any widget: a part tile is picked up (its place,
// if it had one, becomes free), a marker is moved over the places, and the tile is dropped on the
// marked place, onto which it snaps as after a mouse drop, or put back where it was. A drop on a
// taken place swaps: the tile lying there goes where the dropped one came from, so that a wrong
// arrangement can be mended even when every place is taken. Each step answers what to announce
// and where the tiles go; the caller moves them, makes the sound of a place taken or left, and
// judges the arrangement after a drop as after a release.
class KeyboardArrangement {
 public:
  struct Step {
    // What to tell a screen reader; empty when the step did nothing.
    std::string announcement;
    // What the step did to the lifted tile's place: kSnapped when it went onto one (`place`),
    // kLeft when a pick-up took it off one.
    FreeArrangement::Change change = FreeArrangement::Change::kNone;
    // The place the tile sits on after the step, 0 when it is loose.
    int32_t place = 0;
    // The tile was put back where it was picked up; when it is loose, at `origin`.
    bool returned = false;
    TablePoint origin;
    // A drop on a taken place moved the part tile lying there (`moved`, 0 when none) to where the
    // dropped tile came from: onto place `movedPlace`, or loose at `origin` when that is 0.
    int32_t moved = 0;
    int32_t movedPlace = 0;
  };

  // Picks up part tile `part`, standing at `at`; it leaves its place, and no place is marked yet.
  // `captions[j - 1]` is the caption of part tile j, for what the steps of this pick-up say.
  // Nothing happens (an empty step) while a tile is lifted or for a part outside the arrangement.
  Step PickUp(FreeArrangement& arrangement, int32_t part, TablePoint at,
              const std::vector<std::string>& captions);

  // Moves the marker to the next place below (`down`) or above it, taken or free; with no place
  // marked yet, to the first place from the top (down) or from the bottom (up). A taken place is
  // announced with the tile lying on it. At the last place in that direction the marker stays and
  // its place is announced again. An empty step when no tile is lifted.
  Step MoveMarker(const FreeArrangement& arrangement, bool down);

  // Drops the lifted tile on the marked place. On a taken place the tile lying there goes onto
  // the place the lifted tile left, or loose to where it stood when it had none. With no place
  // marked the tile is put back as by Cancel. An empty step when no tile is lifted.
  Step Drop(FreeArrangement& arrangement);

  // Puts the lifted tile back where it was picked up, onto its old place when it had one and that
  // is still free. An empty step when no tile is lifted.
  Step Cancel(FreeArrangement& arrangement);

  // Lets go of the lifted tile without moving it: the table was laid out or shuffled afresh.
  void Forget();

  bool Lifted() const { return part_ != 0; }
  // The lifted part tile and the marked place, 0 when none.
  int32_t Part() const { return part_; }
  int32_t Marker() const { return marker_; }

 private:
  std::string Caption(int32_t part) const;

  int32_t part_ = 0;
  std::vector<std::string> captions_;
  int32_t marker_ = 0;
  TablePoint origin_;
  int32_t originPlace_ = 0;
};

}  // namespace zunta
