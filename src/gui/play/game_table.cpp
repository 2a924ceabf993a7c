#include "gui/play/game_table.h"

#include <QMouseEvent>
#include <cmath>

#include "gui/controls/mola.h"

namespace zunta {

namespace {

constexpr ColorValue kPartBackColor = 15792124;   // red 252, green 247, blue 240
constexpr ColorValue kPlaceBackColor = 13686748;  // red 220, green 215, blue 208
constexpr ColorValue kPlaceForeColor = 6316128;   // grey 96
constexpr int32_t kRowGap = 20;

}  // namespace

GameTable::GameTable(QWidget* parent) : QWidget(parent) {
  arrangement_.Reset(0);
}

Mola* GameTable::PartTile(int32_t i) const {
  if (i < 1 || i > PartTileCount()) return nullptr;
  return partTiles_[static_cast<size_t>(i) - 1];
}

Mola* GameTable::PlaceTile(int32_t i) const {
  if (i < 1 || static_cast<size_t>(i) > placeTiles_.size()) return nullptr;
  return placeTiles_[static_cast<size_t>(i) - 1];
}

void GameTable::HideAll() {
  for (Mola* tile : partTiles_) {
    tile->hide();
    tile->SetCaption(QString());
  }
  for (Mola* tile : placeTiles_) {
    tile->hide();
    tile->SetCaption(QString());
  }
}

Mola* GameTable::NewPartTile(int32_t index) {
  auto* tile = new Mola(this, QStringLiteral("Mola1"));  // owned by the table
  tile->resize(38, 21);
  tile->SetBackColor(kPartBackColor);
  tile->hide();
  connect(tile, &Mola::MouseDown, this, [this, index](int16_t button, int16_t, float, float) {
    emit PartMouseDown(index, button);
  });
  connect(tile, &Mola::MouseMove, this,
          [this, index](int16_t, int16_t, float, float) { emit PartMouseMove(index); });
  connect(tile, &Mola::MouseUp, this,
          [this, index](int16_t, int16_t, float, float) { emit PartMouseUp(index); });
  return tile;
}

void GameTable::ShowDefinition(const std::vector<std::string>& parts, const QFont& font) {
  dragging_ = false;
  for (Mola* tile : partTiles_) {
    tile->hide();
    tile->SetCaption(QString());
    tile->SetBackColor(kPartBackColor);
  }
  for (Mola* tile : placeTiles_) delete tile;
  placeTiles_.clear();
  parts_ = parts;
  const int32_t count = PartCount();
  for (int32_t i = 1; i <= count; ++i) {
    auto* place = new Mola(this, QStringLiteral("Mola2"));  // owned by the table
    place->SetBackColor(13687004);
    place->hide();
    place->SetCaption(QString());
    placeTiles_.push_back(place);
  }
  for (int32_t i = 1; i <= count; ++i) {
    if (i > PartTileCount()) partTiles_.push_back(NewPartTile(i));
    Mola* part = PartTile(i);
    part->SetFont(font);
    part->SetAlignment(2);
    part->SetCaption(QString::fromStdString(parts_[static_cast<size_t>(i) - 1]));
    part->SetAutoSize();
    rowPitch_ = part->height() + kRowGap;
    const int32_t top = (i - 1) * rowPitch_ + kFirstRowTop;
    part->move(part->x(), top);
    part->SetToolTip(QStringLiteral("Часть определения"));
    part->show();
    part->SetActive(true);
    part->raise();

    Mola* place = PlaceTile(i);
    place->SetBackColor(kPlaceBackColor);
    place->SetForeColor(kPlaceForeColor);
    place->SetFont(font);
    place->SetAlignment(0);
    place->SetCaption(QString::number(i));
    place->setGeometry(kPlaceColumnLeft, top, kPlaceWidth, place->height());
    place->SetToolTip(QStringLiteral("Место для части определения"));
    place->show();
    place->SetActive(false);
  }
}

void GameTable::ShufflePartTiles(const std::vector<int32_t>& order) {
  dragging_ = false;
  for (size_t k = 1; k < order.size(); ++k) {
    if (Mola* tile = PartTile(order[k])) {
      tile->move(kPartColumnLeft, static_cast<int>(k - 1) * rowPitch_ + kFirstRowTop);
    }
  }
  arrangement_.Reset(PartCount());
}

std::vector<std::string> GameTable::PartCaptions() const {
  std::vector<std::string> captions;
  for (int32_t i = 1; i <= PartCount(); ++i)
    captions.push_back(PartTile(i)->Caption().toStdString());
  return captions;
}

void GameTable::PutOnPlace(int32_t tile, int32_t place) {
  Mola* part = PartTile(tile);
  const Mola* target = PlaceTile(place);
  if (part == nullptr || target == nullptr) return;
  part->move(target->pos());
  part->SetActive(false);
}

std::vector<TablePoint> GameTable::PlacePositions() const {
  std::vector<TablePoint> places;
  for (const Mola* place : placeTiles_) places.push_back({place->x(), place->y()});
  return places;
}

void GameTable::BeginDrag(int32_t tile, QPoint cursor) {
  Mola* part = PartTile(tile);
  if (part == nullptr) return;
  dragging_ = true;
  grabOffset_ = cursor - part->pos();
  part->raise();
}

FreeArrangement::Change GameTable::DragTo(int32_t tile, QPoint cursor) {
  Mola* part = PartTile(tile);
  if (!dragging_ || part == nullptr) return FreeArrangement::Change::kNone;
  const QPoint wanted = cursor - grabOffset_;
  const FreeArrangement::Step step =
      arrangement_.Drag(tile, {wanted.x(), wanted.y()}, {part->width(), part->height()},
                        {width(), height()}, PlacePositions());
  part->move(step.at.x, step.at.y);
  return step.change;
}

void GameTable::mousePressEvent(QMouseEvent* event) {
  emit BackgroundPressed(event->button(), event->globalPosition());
  QWidget::mousePressEvent(event);
}

}  // namespace zunta
