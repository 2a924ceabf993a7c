#include "core/play/table_fit.h"

#include <algorithm>
#include <optional>

#include "core/play/font_steps.h"

namespace zunta {

namespace {

// Where a line may be split, and what the split leaves on either side.
struct Split {
  size_t leftEnd = 0;     // the left line is text[0, leftEnd)
  size_t rightStart = 0;  // the right line is text[rightStart, end)
};

bool StartsCharacter(unsigned char byte) {
  return (byte & 0xC0) != 0x80;
}

std::vector<Split> BlankSplits(std::string_view text) {
  std::vector<Split> splits;
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] == ' ') splits.push_back({i, i + 1});
  }
  return splits;
}

std::vector<Split> CharacterSplits(std::string_view text) {
  std::vector<Split> splits;
  for (size_t i = 1; i < text.size(); ++i) {
    if (StartsCharacter(static_cast<unsigned char>(text[i]))) splits.push_back({i, i});
  }
  return splits;
}

struct Halves {
  int32_t left = 0;
  int32_t right = 0;
  int32_t Longer() const { return std::max(left, right); }
};

// The split of `splits` that makes the longer line shortest. The left line only grows and the
// right only shrinks as the split moves right, so the best lies where they cross: found by
// halving, a few measures whatever the length.
std::optional<Split> Balanced(std::string_view text, const std::vector<Split>& splits,
                              double points, const TextMeasure& measure) {
  if (splits.empty()) return std::nullopt;
  const auto halves = [&](const Split& s) {
    return Halves{measure.Width(text.substr(0, s.leftEnd), points),
                  measure.Width(text.substr(s.rightStart), points)};
  };
  size_t low = 0;
  size_t high = splits.size();  // the first split whose left line is at least the right one
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    const Halves h = halves(splits[middle]);
    if (h.left >= h.right) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  std::optional<Split> best;
  int32_t bestLonger = 0;
  for (const size_t candidate : {low, low - 1}) {
    if (candidate >= splits.size()) continue;  // low - 1 wraps round when low is 0
    const int32_t longer = halves(splits[candidate]).Longer();
    if (!best || longer < bestLonger) {
      best = splits[candidate];
      bestLonger = longer;
    }
  }
  return best;
}

TableFit::Tile MakeTile(std::vector<std::string> lines, double points, int32_t lineHeight,
                        const TableFit::Geometry& geometry, const TextMeasure& measure) {
  TableFit::Tile tile;
  int32_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, measure.Width(line, points));
  tile.width = std::min(widest + geometry.tileMargin, geometry.WidestTile());
  tile.height = static_cast<int32_t>(lines.size()) * lineHeight + geometry.tileMargin;
  tile.lines = std::move(lines);
  return tile;
}

int32_t TallestTile(const TableFit::Layout& layout) {
  int32_t tallest = layout.placeHeight;
  for (const TableFit::Tile& tile : layout.tiles) tallest = std::max(tallest, tile.height);
  return tallest;
}

int32_t RowsBottom(size_t rows, int32_t pitch, int32_t tallest, const TableFit::Geometry& g) {
  if (rows == 0) return 0;
  return g.firstRowTop + static_cast<int32_t>(rows - 1) * pitch + tallest;
}

// The layout at one size, or nothing when a text needs more lines than `mostLines` or the rows
// pass the table's bottom.
std::optional<TableFit::Layout> TryLayout(const std::vector<std::string>& texts, double points,
                                          int32_t mostLines, int32_t gap,
                                          const TableFit::Geometry& geometry,
                                          const TextMeasure& measure) {
  TableFit::Layout layout;
  layout.points = points;
  layout.lineHeight = measure.LineHeight(points);
  layout.placeHeight = layout.lineHeight + geometry.tileMargin;
  const int32_t textWidth = geometry.WidestTile() - geometry.tileMargin;
  for (const std::string& text : texts) {
    std::vector<std::string> lines = TableFit::Lines(text, points, textWidth, mostLines, measure);
    if (lines.empty()) return std::nullopt;
    layout.tiles.push_back(
        MakeTile(std::move(lines), points, layout.lineHeight, geometry, measure));
  }
  const int32_t tallest = TallestTile(layout);
  layout.rowPitch = tallest + gap;
  if (RowsBottom(texts.size(), layout.rowPitch, tallest, geometry) > geometry.height) {
    return std::nullopt;
  }
  return layout;
}

// Nothing fits: the smallest size, every text on as few lines as it can take (cut when even two
// are not enough), and rows drawn together until the last one ends at the bottom.
TableFit::Layout Squeezed(const std::vector<std::string>& texts, const TableFit::Geometry& g,
                          const TextMeasure& measure) {
  const double points = TableFit::kFloorPoints;
  TableFit::Layout layout;
  layout.fits = false;
  layout.points = points;
  layout.lineHeight = measure.LineHeight(points);
  layout.placeHeight = layout.lineHeight + g.tileMargin;
  const int32_t textWidth = g.WidestTile() - g.tileMargin;
  for (const std::string& text : texts) {
    std::vector<std::string> lines =
        TableFit::Lines(text, points, textWidth, TableFit::kMostLines, measure);
    if (lines.empty()) lines = {text};
    layout.tiles.push_back(MakeTile(std::move(lines), points, layout.lineHeight, g, measure));
  }
  const int32_t tallest = TallestTile(layout);
  layout.rowPitch = tallest + TableFit::kNarrowGap;
  if (texts.size() >= 2) {
    const int32_t room = g.height - g.firstRowTop - tallest;
    const int32_t steps = static_cast<int32_t>(texts.size() - 1);
    layout.rowPitch = std::clamp(room / steps, 1, layout.rowPitch);
  }
  return layout;
}

}  // namespace

int32_t TableFit::Geometry::WidestTile() const {
  return std::max(0, std::min({placeLeft - partLeft, placeWidth, width - placeLeft}));
}

int32_t TableFit::Layout::RowTop(int32_t row, const Geometry& geometry) const {
  return geometry.firstRowTop + (row - 1) * rowPitch;
}

std::vector<std::string> TableFit::Lines(std::string_view text, double points, int32_t width,
                                         int32_t mostLines, const TextMeasure& measure) {
  const int32_t whole = measure.Width(text, points);
  if (whole <= width) return {std::string(text)};
  // Two lines hold about twice a line, less what a blank or a kerned pair gives back: a longer
  // text is not tried, however many characters it has.
  if (mostLines < 2 || whole > 2 * width + measure.LineHeight(points)) return {};
  for (const std::vector<Split>& splits : {BlankSplits(text), CharacterSplits(text)}) {
    const std::optional<Split> split = Balanced(text, splits, points, measure);
    if (!split) continue;
    std::string left(text.substr(0, split->leftEnd));
    std::string right(text.substr(split->rightStart));
    if (measure.Width(left, points) <= width && measure.Width(right, points) <= width) {
      return {std::move(left), std::move(right)};
    }
  }
  return {};
}

TableFit::Layout TableFit::Fit(const std::vector<std::string>& texts, double designPoints,
                               const Geometry& geometry, const TextMeasure& measure) {
  struct Phase {
    std::vector<double> sizes;
    int32_t mostLines;
    int32_t gap;
  };
  const std::vector<double> usual = HalfPointSizes(designPoints, kSmallestPoints);
  const std::vector<double> small =
      HalfPointSizes(std::min(designPoints, kSmallestPoints) - 0.5, kFloorPoints);
  const int32_t narrow = std::min(geometry.rowGap, kNarrowGap);
  const Phase phases[] = {
      {usual, 1, geometry.rowGap},
      {usual, kMostLines, geometry.rowGap},
      {usual, kMostLines, narrow},
      {small, kMostLines, narrow},
  };
  for (const Phase& phase : phases) {
    for (const double points : phase.sizes) {
      std::optional<Layout> layout =
          TryLayout(texts, points, phase.mostLines, phase.gap, geometry, measure);
      if (!layout) continue;
      // Rows drawn closer than the design's to fit are spread again over the room there is.
      const int32_t tallest = TallestTile(*layout);
      if (phase.gap < geometry.rowGap && texts.size() >= 2) {
        const int32_t room = geometry.height - geometry.firstRowTop - tallest;
        const int32_t widest = room / static_cast<int32_t>(texts.size() - 1) - tallest;
        layout->rowPitch = tallest + std::clamp(widest, phase.gap, geometry.rowGap);
      }
      return *std::move(layout);
    }
  }
  return Squeezed(texts, geometry, measure);
}

}  // namespace zunta
