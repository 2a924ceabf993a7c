#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zunta {

// A position or a size on the game table, in pixels.
struct TablePoint {
  int32_t x = 0;
  int32_t y = 0;
};

// Free arrangement of one definition's part tiles on its places, apart from any widget: which
// place each part tile is snapped onto, and the snap rules of a drag. Part tiles and places are
// numbered 1..PartCount, as on the table.
class FreeArrangement {
 public:
  // A tile snaps when both distances to a free place are below this, and leaves its place when
  // one distance exceeds it.
  static constexpr int32_t kSnapDistance = 20;

  // What a drag step did to the tile's place, for the sound it makes.
  enum class Change { kNone, kSnapped, kLeft };

  struct Step {
    TablePoint at;  // where the tile now stands
    Change change = Change::kNone;
  };

  // Forgets every snap: all tiles loose, all places free, for a definition of partCount parts
  // (tiles and places 1..partCount) laid out with extraCount extra tiles (tiles partCount + 1
  // onward), which have no place of their own.
  void Reset(int32_t partCount, int32_t extraCount = 0);
  // The definition's parts, which is its number of places; and its tiles, the extra ones too.
  int32_t PartCount() const { return partCount_; }
  int32_t TileCount() const { return tileCount_; }

  // The part tile `part` dragged so that its top left corner would stand at `wanted`. A loose
  // tile is kept inside the area (`area` less the tile's own `tile` size) and snaps onto the
  // lowest-numbered free place of `places` (places[i - 1] is place i's top left) when both
  // distances are below kSnapDistance. A snapped tile stays exactly on its place until one
  // distance exceeds kSnapDistance; it then follows the cursor unclamped and its place is free.
  // A tile outside 1..TileCount changes nothing and stays at `wanted`.
  Step Drag(int32_t part, TablePoint wanted, TablePoint tile, TablePoint area,
            const std::vector<TablePoint>& places);

  // Puts the part tile straight onto `place`, as a drop on it would: false, changing nothing, when
  // the place is taken, the tile is already on a place, or either number is out of range.
  bool Put(int32_t part, int32_t place);
  // Takes the part tile off its place, which becomes free; the place it left, 0 when it was loose.
  int32_t Release(int32_t part);

  bool Snapped(int32_t part) const;
  // The place the part tile is snapped onto, 0 when it is loose.
  int32_t PlaceOf(int32_t part) const;
  bool Taken(int32_t place) const;
  // The part tile snapped onto `place`, 0 when it is free or out of range.
  int32_t PartOn(int32_t place) const;
  // Every place holds a tile (false for a definition without parts); without extra tiles, every
  // tile sits on a place.
  bool AllSnapped() const;

  // Judged by text, so that two parts with the same text may stand on each other's places: true
  // when every place i holds a tile whose caption equals part i, the extra tiles wherever they
  // are. captions[j - 1] is tile j's caption, parts[i - 1] the text of part i.
  bool Correct(const std::vector<std::string>& captions,
               const std::vector<std::string>& parts) const;

 private:
  bool Valid(int32_t part) const { return part >= 1 && part <= tileCount_; }

  int32_t partCount_ = 0;
  int32_t tileCount_ = 0;
  // Indexed 0..partCount_ (places) and 0..tileCount_ (tiles); index 0 is never used.
  std::vector<bool> placeTaken_{false};
  std::vector<bool> partSnapped_{false};
  std::vector<int32_t> partPlace_{0};
};

}  // namespace zunta
