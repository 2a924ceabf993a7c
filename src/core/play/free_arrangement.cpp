/*
 * Keeps track of which tile sits on which place while tiles are dragged, put down or released. Two
 * flags and a number describe a snap: placeTaken_ for the place, partSnapped_ and partPlace_ for
 * the tile. Drag, Put and Release change both flags together, so that a taken place has exactly
 * one tile. Reset must come first, as there are no tiles or places before it.
 */
#include "core/play/free_arrangement.h"

#include <algorithm>
#include <cstdlib>

namespace zunta {

void FreeArrangement::Reset(int32_t partCount, int32_t extraCount) {
  partCount_ = std::max<int32_t>(partCount, 0);
  tileCount_ = partCount_ + std::max<int32_t>(extraCount, 0);
  placeTaken_.assign(static_cast<size_t>(partCount_) + 1, false);
  partSnapped_.assign(static_cast<size_t>(tileCount_) + 1, false);
  partPlace_.assign(static_cast<size_t>(tileCount_) + 1, 0);
}

FreeArrangement::Step FreeArrangement::Drag(int32_t part, TablePoint wanted, TablePoint tile,
                                            TablePoint area,
                                            const std::vector<TablePoint>& places) {
  if (!Valid(part)) return {wanted, Change::kNone};
  const size_t p = static_cast<size_t>(part);
  if (partSnapped_[p]) {
    const int32_t place = partPlace_[p];
    const TablePoint on = places.at(static_cast<size_t>(place) - 1);
    // The comparison here is strict, and so is the one for snapping, which gives the edge some
    // hold. For a place at x = 100, with y equal, a loose tile snaps at 119 but not at 120, while
    // a snapped one stays at 120 and leaves at 121.
    if (std::abs(wanted.x - on.x) > kSnapDistance || std::abs(wanted.y - on.y) > kSnapDistance) {
      placeTaken_[static_cast<size_t>(place)] = false;
      partSnapped_[p] = false;
      return {wanted, Change::kLeft};
    }
    return {on, Change::kNone};
  }
  TablePoint at = wanted;
  // The upper bound is applied last: in an area 800 wide, a tile 100 wide wanted at 750 stands at
  // 700. Snapping below is measured from this clamped position, not from the cursor.
  at.x = std::min(std::max(at.x, 0), area.x - tile.x);
  at.y = std::min(std::max(at.y, 0), area.y - tile.y);
  const int32_t count = std::min<int32_t>(partCount_, static_cast<int32_t>(places.size()));
  for (int32_t i = 1; i <= count; ++i) {
    if (placeTaken_[static_cast<size_t>(i)]) continue;
    const TablePoint place = places[static_cast<size_t>(i) - 1];
    if (std::abs(at.x - place.x) < kSnapDistance && std::abs(at.y - place.y) < kSnapDistance) {
      placeTaken_[static_cast<size_t>(i)] = true;
      partSnapped_[p] = true;
      partPlace_[p] = i;
      return {place, Change::kSnapped};
    }
  }
  return {at, Change::kNone};
}

bool FreeArrangement::Put(int32_t part, int32_t place) {
  // Extra tiles pass Valid too, so they can occupy a place like any other tile.
  if (!Valid(part) || place < 1 || place > partCount_ || Taken(place) || Snapped(part)) {
    return false;
  }
  placeTaken_[static_cast<size_t>(place)] = true;
  partSnapped_[static_cast<size_t>(part)] = true;
  partPlace_[static_cast<size_t>(part)] = place;
  return true;
}

int32_t FreeArrangement::Release(int32_t part) {
  const int32_t place = PlaceOf(part);
  if (place == 0) return 0;
  placeTaken_[static_cast<size_t>(place)] = false;
  // partPlace_ keeps the old number, which means nothing while this flag is false; PlaceOf checks
  // the flag first.
  partSnapped_[static_cast<size_t>(part)] = false;
  return place;
}

bool FreeArrangement::Snapped(int32_t part) const {
  return Valid(part) && partSnapped_[static_cast<size_t>(part)];
}

int32_t FreeArrangement::PlaceOf(int32_t part) const {
  return Snapped(part) ? partPlace_[static_cast<size_t>(part)] : 0;
}

int32_t FreeArrangement::PartOn(int32_t place) const {
  if (!Taken(place)) return 0;
  for (int32_t i = 1; i <= tileCount_; ++i) {
    if (PlaceOf(i) == place) return i;
  }
  return 0;
}

bool FreeArrangement::Taken(int32_t place) const {
  return place >= 1 && place <= partCount_ && placeTaken_[static_cast<size_t>(place)];
}

bool FreeArrangement::AllSnapped() const {
  if (partCount_ == 0) return false;
  // Counts places, not tiles, so extra tiles may lie loose.
  for (int32_t i = 1; i <= partCount_; ++i) {
    if (!placeTaken_[static_cast<size_t>(i)]) return false;
  }
  return true;
}

bool FreeArrangement::Correct(const std::vector<std::string>& captions,
                              const std::vector<std::string>& parts) const {
  if (!AllSnapped()) return false;
  for (int32_t place = 1; place <= partCount_; ++place) {
    const int32_t tile = PartOn(place);
    if (tile < 1 || static_cast<size_t>(tile) > captions.size() ||
        static_cast<size_t>(place) > parts.size()) {
      return false;
    }
    // With the parts "a", "b", "a", tiles 1 and 3 may be swapped and the arrangement is still
    // right. An extra tile on a place is judged by its caption in the same way.
    if (captions[static_cast<size_t>(tile) - 1] != parts[static_cast<size_t>(place) - 1]) {
      return false;
    }
  }
  return true;
}

}  // namespace zunta
