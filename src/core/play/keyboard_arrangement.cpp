/*
 * Carries one tile at a time from pick-up through marker moves to a drop or cancel, with a nonzero
 * part_ meaning that a tile is lifted. PickUp saves where the tile stood and which place it left,
 * and Drop and Cancel later use both to send a tile back. Release and Put change the arrangement
 * at once, while the returned Step tells the caller what to show and say. A finished drop or
 * cancel ends in Forget, which has to come after the Step is filled, since it clears the origin
 * and the captions.
 */
#include "core/play/keyboard_arrangement.h"

#include "core/play/spoken_texts.h"

namespace zunta {

std::string KeyboardArrangement::Caption(int32_t part) const {
  // The lower bound is tested before the cast, as a negative part would turn into a huge size_t.
  // With 3 captions, part 4 gives an empty string, which the spoken texts render as "пустая
  // часть".
  if (part < 1 || static_cast<size_t>(part) > captions_.size()) return std::string();
  return captions_[static_cast<size_t>(part) - 1];
}

KeyboardArrangement::Step KeyboardArrangement::PickUp(FreeArrangement& arrangement, int32_t part,
                                                      TablePoint at,
                                                      const std::vector<std::string>& captions) {
  if (Lifted() || part < 1 || part > arrangement.TileCount()) return {};
  part_ = part;
  captions_ = captions;
  marker_ = 0;
  origin_ = at;
  // Once the tile is released, originPlace_ is what still knows its old place; 0 means it was
  // loose.
  originPlace_ = arrangement.Release(part);
  Step step;
  step.announcement = PickedUpText(Caption(part));
  step.change = originPlace_ != 0 ? FreeArrangement::Change::kLeft : FreeArrangement::Change::kNone;
  return step;
}

KeyboardArrangement::Step KeyboardArrangement::MoveMarker(const FreeArrangement& arrangement,
                                                          bool down) {
  if (!Lifted()) return {};
  const int32_t places = arrangement.PartCount();
  if (places < 1) return {};
  if (down) {
    marker_ = marker_ < places ? marker_ + 1 : places;
  } else {
    // With 5 places, going up from no mark gives 5, then 4, and from 1 it stays at 1.
    marker_ = marker_ == 0 ? places : (marker_ > 1 ? marker_ - 1 : 1);
  }
  const int32_t lying = arrangement.PartOn(marker_);
  Step step;
  step.announcement = OverPlaceText(
      marker_, places, lying != 0 ? std::optional<std::string>(Caption(lying)) : std::nullopt);
  return step;
}

KeyboardArrangement::Step KeyboardArrangement::Drop(FreeArrangement& arrangement) {
  if (!Lifted()) return {};
  if (marker_ == 0) return Cancel(arrangement);
  Step step;
  const int32_t lying = arrangement.PartOn(marker_);
  if (lying != 0) {
    // The lying tile leaves first, so that the marked place is free for part_. Example: a tile
    // lifted from place 1 and dropped on place 3 sends the tile lying there to place 1, and
    // movedPlace becomes 1.
    arrangement.Release(lying);
    step.moved = lying;
    step.origin = origin_;
    // The place the lifted tile left may have been taken meanwhile (by the mouse): then the moved
    // tile stands loose where the lifted one stood.
    if (originPlace_ != 0 && arrangement.Put(lying, originPlace_)) step.movedPlace = originPlace_;
  }
  if (!arrangement.Put(part_, marker_)) return Cancel(arrangement);
  step.announcement =
      lying != 0 ? SwappedText(marker_, Caption(lying), step.movedPlace) : PutOnPlaceText(marker_);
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
  // When the old place can't be taken, change stays kNone and place 0, so the caller sets the tile
  // down loose at origin.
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
  captions_.clear();
}

}  // namespace zunta
