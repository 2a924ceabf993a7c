#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/play/text_measure.h"

namespace zunta {

// How a definition's tiles fit the game table: one font size for all its part and place tiles,
// the row pitch, and the lines each part tile shows. The table's own layout (rows from y 22, a
// gap of 20 px under each tile, part tiles at x 22, places at x 285) holds wherever the design
// size fits. Where it does not, because the rows would pass the table's bottom or a part tile
// would reach the places (the 263 px between x 22 and 285), the tiles take the largest size at
// most the design size, in half-point steps down to kSmallestPoints, at which everything fits on
// one line; failing that, the largest such size at which a part too wide for one line goes onto
// two; failing that, the gap under each row shrinks to kNarrowGap (the rows then spread over the
// room the size leaves, up to the design's gap); and only then do sizes go below
// kSmallestPoints, down to kFloorPoints. A definition too large even for that (hundreds of
// parts, or a part thousands of characters long) is laid out at kFloorPoints with rows closer
// than the tiles are high and tiles cut at the widest a tile may be, so that nothing lies outside
// the table; `fits` then says so.
class TableFit {
 public:
  static constexpr double kSmallestPoints = 9;
  static constexpr double kFloorPoints = 6;
  static constexpr int32_t kNarrowGap = 4;
  static constexpr int32_t kMostLines = 2;

  // The table in pixels. `tileMargin` is what a tile adds to its text both ways (its frame and
  // margins: 4 × its border width).
  struct Geometry {
    int32_t width = 657;
    int32_t height = 335;
    int32_t partLeft = 22;
    int32_t placeLeft = 285;
    int32_t placeWidth = 335;
    int32_t firstRowTop = 22;
    int32_t rowGap = 20;
    int32_t tileMargin = 8;
    // The widest a part tile may be: it stays clear of the places while loose, inside its place
    // once placed, and inside the table.
    int32_t WidestTile() const;
  };

  // One part tile: the lines it shows (their text, joined by the blanks taken out, is the part),
  // and its size.
  struct Tile {
    std::vector<std::string> lines;
    int32_t width = 0;
    int32_t height = 0;
  };

  struct Layout {
    double points = 0;
    int32_t lineHeight = 0;   // of one line at `points`
    int32_t rowPitch = 0;     // from the top of one row to the next
    int32_t placeHeight = 0;  // a place tile: one line
    std::vector<Tile> tiles;  // in the order of the texts given
    bool fits = true;
    // The top of row `row` (1 at the top).
    int32_t RowTop(int32_t row, const Geometry& geometry) const;
  };

  // Lays out `texts` (the part tiles of one definition, each a row of its own) for a game whose
  // design size is `designPoints`.
  static Layout Fit(const std::vector<std::string>& texts, double designPoints,
                    const Geometry& geometry, const TextMeasure& measure);

  // `text` on at most `mostLines` lines no wider than `width` at `points`: itself when it fits
  // one line; else, for two lines, split at the blank that makes the longer line shortest, or,
  // when no blank gives two lines that fit, between the characters that do. Empty when it cannot
  // fit.
  static std::vector<std::string> Lines(std::string_view text, double points, int32_t width,
                                        int32_t mostLines, const TextMeasure& measure);
};

}  // namespace zunta
