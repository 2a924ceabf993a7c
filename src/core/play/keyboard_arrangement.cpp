/*
 * Carries one part tile from pick-up to drop or cancel. PickUp frees the tile's place and keeps
 * what is needed to undo that, MoveMarker only reads the arrangement, and Drop and Cancel put the
 * tile down and end in Forget, after which PickUp is accepted again. A part number of 0 means no
 * tile is lifted, and the other steps then answer empty.
 */
#include "core/play/keyboard_arrangement.h"

#include "core/play/spoken_texts.h"

namespace zunta {

KeyboardArrangement::Step KeyboardArrangement::PickUp(FreeArrangement& arrangement, int32_t part,
                                                      TablePoint at, const std::string& caption) {
  if (Lifted() || part < 1 || part > arrangement.PartCount()) return {};
  part_ = part;
  marker_ = 0;
  origin_ = at;
  // Kept for Cancel; 0 means the tile was loose, so no place was left and the change stays kNone.
  originPlace_ = arrangement.Release(part);
  Step step;
  step.announcement = PickedUpText(caption);
  step.change = originPlace_ != 0 ? FreeArrangement::Change::kLeft : FreeArrangement::Change::kNone;
  return step;
}

KeyboardArrangement::Step KeyboardArrangement::MoveMarker(const FreeArrangement& arrangement,
                                                          bool down) {
  if (!Lifted()) return {};
  const int32_t places = arrangement.PartCount();
  int32_t next = 0;
  if (down) {
    for (int32_t p = marker_ + 1; p <= places && next == 0; ++p) {
      if (!arrangement.Taken(p)) next = p;
    }
  } else {
    // With 5 places, 2 taken and the marker on 3, going up skips 2 and marks 1.
    for (int32_t p = (marker_ == 0 ? places : marker_ - 1); p >= 1 && next == 0; --p) {
      if (!arrangement.Taken(p)) next = p;
    }
  }
  if (next != 0) marker_ = next;
  // With a tile lifted one place is always free, so a marker exists after the first move.
  if (marker_ == 0) return {};
  Step step;
  step.announcement = OverPlaceText(marker_, places);
  return step;
}

KeyboardArrangement::Step KeyboardArrangement::Drop(FreeArrangement& arrangement) {
  if (!Lifted()) return {};
  // Forget has not run yet when Put refuses, so Cancel still finds the tile and its old place.
  if (marker_ == 0 || !arrangement.Put(part_, marker_)) return Cancel(arrangement);
  Step step;
  step.announcement = PutOnPlaceText(marker_);
  step.change = FreeArrangement::Change::kSnapped;
  step.place = marker_;
  Forget();
  return step;
}

KeyboardArrangement::Step KeyboardArrangement::Cancel(FreeArrangement& arrangement) {
  if (!Lifted()) return {};
  Step step;
  step.announcement = ReturnedText();
  step.returned = true;
  step.origin = origin_;
  if (originPlace_ != 0 && arrangement.Put(part_, originPlace_)) {
    step.change = FreeArrangement::Change::kSnapped;
    step.place = originPlace_;
  }
  Forget();
  return step;
}

void KeyboardArrangement::Forget() {
  part_ = 0;
  marker_ = 0;
  originPlace_ = 0;
  origin_ = {};
}

}  // namespace zunta
