#pragma once

#include <QFont>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "core/play/free_arrangement.h"
#include "core/play/keyboard_arrangement.h"
#include "core/play/table_fit.h"
#include "gui/controls/color_value.h"

namespace zunta {

class Mola;

// The game table (the play area): one definition laid out as part tiles, in a column at the left
// in a random order, beside a column of numbered places. Part tiles are made when a definition
// first needs them and only hidden afterwards; place tiles are made afresh for every definition.
// Part tile i shows part i and belongs on place i. The table also carries the free arrangement's
// drag and its keyboard path (a tile picked up, a marked place, a drop): the window decides when
// either may start. Part tiles take the focus from the keyboard only, so that the mouse path stays
// as it is; tiles and places carry names for screen readers that follow the arrangement.
class GameTable : public QWidget {
  Q_OBJECT

 public:
  static constexpr int32_t kFirstRowTop = 22;
  static constexpr int32_t kPartColumnLeft = 22;
  static constexpr int32_t kPlaceColumnLeft = 285;
  static constexpr int32_t kPlaceWidth = 335;

  explicit GameTable(QWidget* parent);

  // The font a game names for its definitions (family, size in points): Times New Roman where
  // it names none, 12 points where its size is not above 0.
  static QFont GameFont(const std::string& family, int32_t points);

  // Hides every tile and clears its caption (a game being loaded).
  void HideAll();
  // Lays out a definition of `parts` in `font`: part tiles 1..n with their parts, active; place
  // tiles 1..n numbered, inactive; then ShufflePartTiles. The tiles take `font` at its size or
  // smaller, as TableFit fits the definition to the table, a part on two lines where it must.
  // `extras` are laid out as part tiles PartCount() + 1 onward, among the others, with no place
  // of their own.
  void ShowDefinition(const std::vector<std::string>& parts, const QFont& font,
                      const std::vector<std::string>& extras = {});
  // Part tile order[k] takes row k (`order` as RandomOrder gives it over TileCount(), so that the
  // definition's tiles fill its own rows); tiles it does not name keep their places, hidden. The
  // arrangement starts afresh.
  void ShufflePartTiles(const std::vector<int32_t>& order);

  // The definition's parts (one place each), its extra tiles, and the two together: the part
  // tiles in use, 1..TileCount.
  int32_t PartCount() const { return static_cast<int32_t>(parts_.size()); }
  int32_t ExtraCount() const { return static_cast<int32_t>(extras_.size()); }
  int32_t TileCount() const { return PartCount() + ExtraCount(); }
  int32_t PartTileCount() const { return static_cast<int32_t>(partTiles_.size()); }
  int32_t RowPitch() const { return rowPitch_; }
  // The zoom of the window around it: every design size of the table (columns, rows, gaps, tile
  // borders, fonts) times it. A change lays the definition out again where its tiles stood: in
  // the same rows, on the same places, or where they were dragged to, in proportion.
  double Zoom() const { return zoom_; }
  void SetZoom(double zoom);
  // A design size of the table at the zoom.
  int32_t Zoomed(int32_t design) const;

  // The table's measures as the fitting rule sees them, and how the definition on it was fitted.
  TableFit::Geometry FitGeometry() const;
  const TableFit::Layout& Fitted() const { return fitted_; }
  // Tile i, 1-based; nullptr outside the tiles there are.
  Mola* PartTile(int32_t i) const;
  Mola* PlaceTile(int32_t i) const;
  const std::vector<std::string>& Parts() const { return parts_; }
  // The captions of part tiles 1..TileCount.
  std::vector<std::string> PartCaptions() const;

  // In a play: part tile `tile` goes onto place `place` and takes no more presses. When it had
  // the focus, the focus goes to the first tile left to choose.
  void PutOnPlace(int32_t tile, int32_t place);

  // The part tile number of `object`, 0 when it is none of them.
  int32_t PartIndexOf(const QObject* object) const;
  // The number of the part tile laid out in row `row` of this layout, the rows its tiles stand in
  // counted from 1 at the top, when it may still be chosen (shown and active); 0 when there is
  // none. Rows that only hidden tiles of a longer definition take are not counted.
  int32_t PartTileInRow(int32_t row) const;
  // The part tiles the keyboard reaches (shown and active), in reading order.
  std::vector<QWidget*> FocusOrder() const;
  // Gives the focus to the first of FocusOrder, as the keyboard would; false when there is none.
  bool FocusFirstTile();

  // Free arrangement by keyboard: part tile `tile` picked up (its frame in the highlight colour),
  // the marker moved over the places (the marked place framed alike), the tile dropped on the
  // marked place, swapping with a tile lying there, or put back. Each answers what to announce
  // and what happened to a place.
  KeyboardArrangement::Step PickUp(int32_t tile);
  KeyboardArrangement::Step MoveMarker(bool down);
  KeyboardArrangement::Step Drop();
  KeyboardArrangement::Step CancelPickUp();
  bool Lifted() const { return keys_.Lifted(); }
  int32_t LiftedTile() const { return keys_.Part(); }
  int32_t MarkedPlace() const { return keys_.Marker(); }
  // The colour of the frames of a lifted tile and the marked place.
  ColorValue HighlightColor() const;

  // Free arrangement: a left press on part tile `tile` with the pointer at `cursor` (screen
  // pixels) starts its drag.
  void BeginDrag(int32_t tile, QPoint cursor);
  // The pointer moved to `cursor`: the dragged tile follows, snapping onto and leaving places.
  FreeArrangement::Change DragTo(int32_t tile, QPoint cursor);
  // Any release ends the drag.
  void EndDrag() { dragging_ = false; }
  bool Dragging() const { return dragging_; }
  const FreeArrangement& Arrangement() const { return arrangement_; }

 signals:
  // Mouse events of part tile `tile` (1-based).
  void PartMouseDown(int32_t tile, int16_t button);
  void PartMouseMove(int32_t tile);
  void PartMouseUp(int32_t tile);
  // A press on the table's background, for dragging the window.
  void BackgroundPressed(Qt::MouseButton button, QPointF globalPosition);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  Mola* NewPartTile(int32_t index, const QFont& font);
  // Sizes part tiles 1..PartCount and their places to the fitting rule at the zoom; the places
  // stand in their rows, the part tiles are not moved.
  void LayOutTiles();
  // The parts, then the extras: the captions of tiles 1..TileCount.
  std::vector<std::string> TileTexts() const;
  int32_t TileBorder() const;
  std::vector<TablePoint> PlacePositions() const;
  // A new layout lets go of a lifted tile; a part tile about to be hidden hands the focus to the
  // table, to have it back at the next shuffle rather than send it to some button.
  void LetGoOfPickUp();
  void ParkFocus();
  KeyboardArrangement::Step FinishPickUp(int32_t tile, int32_t marker,
                                         const KeyboardArrangement::Step& step);
  // The place part tile `part` lies on, in the free arrangement or in a play; 0 when none.
  int32_t PlaceOfPart(int32_t part) const;
  void RefreshNames();

  std::vector<Mola*> partTiles_;   // children; index 0 is tile 1
  std::vector<Mola*> placeTiles_;  // children
  std::vector<std::string> parts_;
  std::vector<std::string> extras_;
  int32_t rowPitch_ = 41;
  TableFit::Layout fitted_;
  QFont designFont_;
  double zoom_ = 1;
  FreeArrangement arrangement_;
  KeyboardArrangement keys_;
  // During a play, the part tile put onto each place (index 0 unused), for the places' names.
  std::vector<int32_t> playPlaced_{0};
  // The part tiles in the rows of the last shuffle, top to bottom.
  std::vector<int32_t> layoutRows_;
  bool dragging_ = false;
  bool refocus_ = false;
  QPoint grabOffset_;
};

}  // namespace zunta
