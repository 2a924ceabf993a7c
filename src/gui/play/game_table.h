#pragma once

#include <QFont>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "core/play/free_arrangement.h"

namespace zunta {

class Mola;

// The game table (the play area): one definition laid out as part tiles, in a column at the left
// in a random order, beside a column of numbered places. Part tiles are made when a definition
// first needs them and only hidden afterwards; place tiles are made afresh for every definition.
// Part tile i shows part i and belongs on place i. The table also carries the free arrangement's
// drag: the window decides when a drag may start.
class GameTable : public QWidget {
  Q_OBJECT

 public:
  static constexpr int32_t kFirstRowTop = 22;
  static constexpr int32_t kPartColumnLeft = 22;
  static constexpr int32_t kPlaceColumnLeft = 285;
  static constexpr int32_t kPlaceWidth = 335;

  explicit GameTable(QWidget* parent);

  // Hides every tile and clears its caption (a game being loaded).
  void HideAll();
  // Lays out a definition of `parts` in `font`: part tiles 1..n with their parts, active; place
  // tiles 1..n numbered, inactive; then ShufflePartTiles.
  void ShowDefinition(const std::vector<std::string>& parts, const QFont& font);
  // Every existing part tile, shown or hidden, takes a row of `order` (as RandomOrder gives it
  // over PartTileCount()); the arrangement starts afresh.
  void ShufflePartTiles(const std::vector<int32_t>& order);

  int32_t PartCount() const { return static_cast<int32_t>(parts_.size()); }
  int32_t PartTileCount() const { return static_cast<int32_t>(partTiles_.size()); }
  int32_t RowPitch() const { return rowPitch_; }
  // Tile i, 1-based; nullptr outside the tiles there are.
  Mola* PartTile(int32_t i) const;
  Mola* PlaceTile(int32_t i) const;
  const std::vector<std::string>& Parts() const { return parts_; }
  // The captions of part tiles 1..PartCount.
  std::vector<std::string> PartCaptions() const;

  // In a play: part tile `tile` goes onto place `place` and takes no more presses.
  void PutOnPlace(int32_t tile, int32_t place);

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
  Mola* NewPartTile(int32_t index);
  std::vector<TablePoint> PlacePositions() const;

  std::vector<Mola*> partTiles_;   // children; index 0 is tile 1
  std::vector<Mola*> placeTiles_;  // children
  std::vector<std::string> parts_;
  int32_t rowPitch_ = 41;
  FreeArrangement arrangement_;
  bool dragging_ = false;
  QPoint grabOffset_;
};

}  // namespace zunta
