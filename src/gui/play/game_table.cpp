/*
 * Lays a definition out as Mola tiles and keeps the tiles' pixels in step with two records of what
 * lies where: arrangement_ for free arrangement by mouse or keys, playPlaced_ for a play.
 * ShowDefinition resets both, makes the places and calls LayOutTiles, which fits and sizes the
 * tiles; ShufflePartTiles must follow to give them their column and rows. SetZoom repeats the
 * fitting and puts the tiles back where they stood. RefreshNames reads both records, so they are
 * updated before it runs.
 */
#include "gui/play/game_table.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "core/app/window_zoom.h"
#include "core/play/reading_order.h"
#include "core/play/spoken_texts.h"
#include "gui/controls/mola.h"
#include "gui/play/font_measure.h"
#include "gui/play/play_accessibility.h"
#include "gui/ui/program_fonts.h"

namespace zunta {

namespace {

constexpr ColorValue kPartBackColor = 15792124;   // red 252, green 247, blue 240
constexpr ColorValue kPlaceBackColor = 13686748;  // red 220, green 215, blue 208
constexpr ColorValue kPlaceForeColor = 6316128;   // grey 96
// In design pixels, like the sizes below; Zoomed turns them into pixels of the window before use.
constexpr int32_t kRowGap = 20;
// The design's table, for a table not given its size yet.
constexpr int32_t kDesignWidth = 657;
constexpr int32_t kDesignHeight = 335;
// The tiles' border at the design's zoom: a tile's text sits inside twice its border width on
// every side (Mola's layout).
constexpr int32_t kTileBorder = 2;

// Fewer than two lines give an empty list: only a part that the fit has broken is handed over line
// by line.
QStringList ShownLines(const std::vector<std::string>& lines) {
  QStringList shown;
  if (lines.size() < 2) return shown;
  for (const std::string& line : lines) shown.push_back(QString::fromStdString(line));
  return shown;
}

}  // namespace

GameTable::GameTable(QWidget* parent) : QWidget(parent) {
  InstallPlayAccessibility();
  setAccessibleName(QStringLiteral("Игровой стол"));
  arrangement_.Reset(0);
}

QFont GameTable::GameFont(const std::string& family, int32_t points) {
  const QString name = QString::fromStdString(family);
  return ProgramFont(name.isEmpty() ? QStringLiteral("Times New Roman") : name,
                     points > 0 ? points : 12);
}

// The bound is the tiles ever made, not TileCount(), so the hidden tiles left from a longer
// definition are found too.
Mola* GameTable::PartTile(int32_t i) const {
  if (i < 1 || i > PartTileCount()) return nullptr;
  return partTiles_[static_cast<size_t>(i) - 1];
}

Mola* GameTable::PlaceTile(int32_t i) const {
  if (i < 1 || static_cast<size_t>(i) > placeTiles_.size()) return nullptr;
  return placeTiles_[static_cast<size_t>(i) - 1];
}

// The focus is parked before the hiding, because Qt passes the focus of a hidden widget on to
// another one. The parts and both records stay, so PartCount() still answers for the old
// definition.
void GameTable::HideAll() {
  LetGoOfPickUp();
  ParkFocus();
  for (Mola* tile : partTiles_) {
    tile->hide();
    tile->SetCaption(QString());
  }
  for (Mola* tile : placeTiles_) {
    tile->hide();
    tile->SetCaption(QString());
  }
}

// The handlers capture `index` for good, so a tile's number must stay its position in partTiles_:
// tiles are appended there and never removed or reordered.
Mola* GameTable::NewPartTile(int32_t index, const QFont& font) {
  auto* tile = new Mola(this, QStringLiteral("Mola1"), font);  // owned by the table
  // Tab reaches the tile; a click does not take the focus, so the mouse path is unchanged.
  tile->setFocusPolicy(Qt::TabFocus);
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

void GameTable::ShowDefinition(const std::vector<std::string>& parts, const QFont& font,
                               const std::vector<std::string>& extras) {
  dragging_ = false;
  // Has to come before the place tiles are deleted, since it takes the frame off the marked one.
  LetGoOfPickUp();
  ParkFocus();
  // Every tile made so far is hidden, not just those in use: after a definition of 8 tiles, one of
  // 5 leaves tiles 6 to 8 hidden.
  for (Mola* tile : partTiles_) {
    tile->hide();
    tile->SetCaption(QString());
    tile->SetBackColor(kPartBackColor);
  }
  for (Mola* tile : placeTiles_) delete tile;
  placeTiles_.clear();
  parts_ = parts;
  extras_ = extras;
  designFont_ = font;
  const int32_t count = PartCount();
  // Nothing lies on the new places yet; the names below read these.
  arrangement_.Reset(count, ExtraCount());
  // One entry more than there are places, so that a place's number is its index.
  playPlaced_.assign(static_cast<size_t>(count) + 1, 0);
  for (int32_t i = 1; i <= count; ++i) {
    // Made in the game's font, which the place takes next anyway: a tile made in its design
    // font would load that font only to measure a caption nobody sees.
    auto* place = new Mola(this, QStringLiteral("Mola2"),
                           FontMeasure(font, zoom_).At(font.pointSizeF()));  // the table's
    place->SetBackColor(13687004);
    place->hide();
    place->SetCaption(QString());
    placeTiles_.push_back(place);
  }
  LayOutTiles();
  for (int32_t i = 1; i <= TileCount(); ++i) {
    Mola* part = PartTile(i);
    // Only the row is set here, tile i in row i; the column is left to ShufflePartTiles.
    part->move(part->x(), fitted_.RowTop(i, FitGeometry()));
    // An extra tile is a part tile like the others to the pupil: nothing tells it apart.
    part->SetToolTip(QStringLiteral("Часть определения"));
    part->show();
    part->SetActive(true);
    // The places were made after most part tiles, and Qt stacks a new child above its siblings;
    // without this a part would slide under the places.
    part->raise();
  }
  for (int32_t i = 1; i <= count; ++i) {
    Mola* place = PlaceTile(i);
    place->SetToolTip(QStringLiteral("Место для части определения"));
    place->show();
    place->SetActive(false);
  }
  RefreshNames();
}

// Needs parts_, extras_, designFont_, zoom_ and the place tiles to be up to date. Makes the part
// tiles still lacking, sizes all tiles in use and moves only the places; the callers position the
// parts.
void GameTable::LayOutTiles() {
  const int32_t count = PartCount();
  const TableFit::Geometry geometry = FitGeometry();
  const FontMeasure measure(designFont_, zoom_);
  fitted_ = TableFit::Fit(TileTexts(), designFont_.pointSizeF(), geometry, measure);
  // fitted_.points is a size of the design and At applies the zoom: 12 points fitted at zoom 1.5
  // give an 18-point font.
  const QFont fittedFont = measure.At(fitted_.points);
  rowPitch_ = fitted_.rowPitch;
  const auto border = static_cast<int16_t>(TileBorder());
  const std::vector<std::string> texts = TileTexts();
  for (int32_t i = 1; i <= TileCount(); ++i) {
    // As i rises by one, at most one tile is lacking at a time, and the appended tile lands
    // exactly at number i.
    if (i > PartTileCount()) partTiles_.push_back(NewPartTile(i, fittedFont));
    Mola* part = PartTile(i);
    const TableFit::Tile& fit = fitted_.tiles[static_cast<size_t>(i) - 1];
    part->SetBorderWidth(border);
    part->SetFont(fittedFont);
    part->SetAlignment(2);
    part->SetCaption(QString::fromStdString(texts[static_cast<size_t>(i) - 1]));
    part->SetCaptionLines(ShownLines(fit.lines));
    // Comes after border, font and caption, which the size depends on.
    part->SetAutoSize();
    // Only a part that no size could hold is cut: the tile keeps the width the rule allows.
    if (part->width() > fit.width) part->resize(fit.width, part->height());
  }
  for (int32_t i = 1; i <= count; ++i) {
    Mola* place = PlaceTile(i);
    place->SetBorderWidth(border);
    place->SetBackColor(kPlaceBackColor);
    place->SetForeColor(kPlaceForeColor);
    place->SetFont(fittedFont);
    place->SetAlignment(0);
    place->SetCaption(QString::number(i));
    place->setGeometry(geometry.placeLeft, fitted_.RowTop(i, geometry), geometry.placeWidth,
                       place->height());
  }
}

void GameTable::SetZoom(double zoom) {
  if (zoom == zoom_) return;
  const double ratio = zoom / zoom_;
  const int32_t count = PartCount();
  const int32_t tiles = TileCount();
  // Where each tile stands, in rows and places rather than pixels, to stand there again.
  struct Standing {
    int32_t row = 0;    // a row of the left column, 0 when elsewhere
    int32_t place = 0;  // the place it lies on, 0 when loose
    QPoint at;          // elsewhere: where, at the old zoom
  };
  std::vector<Standing> standing(static_cast<size_t>(tiles) + 1);
  // Taken while zoom_ and rowPitch_ still hold the old values, because the tiles stand at pixels
  // worked out from those.
  const TableFit::Geometry before = FitGeometry();
  for (int32_t i = 1; i <= tiles; ++i) {
    const Mola* tile = PartTile(i);
    Standing& s = standing[static_cast<size_t>(i)];
    s.at = tile->pos();
    for (int32_t p = 1; p <= count; ++p) {
      // Position alone is not enough: one of the two records must also say that the tile lies on
      // this place.
      if (tile->pos() == PlaceTile(p)->pos() &&
          (arrangement_.PlaceOf(i) == p || (static_cast<size_t>(p) < playPlaced_.size() &&
                                            playPlaced_[static_cast<size_t>(p)] == i))) {
        s.place = p;
      }
    }
    // With a first row at 22 and a pitch of 41, a tile at y 104 has offset 82, two whole pitches,
    // and stands in row 3. At y 72 the offset 50 leaves 9 over, so the tile counts as loose.
    const int32_t offset = tile->y() - before.firstRowTop;
    if (s.place == 0 && tile->x() == before.partLeft && rowPitch_ > 0 && offset >= 0 &&
        offset % rowPitch_ == 0) {
      s.row = offset / rowPitch_ + 1;
    }
  }
  zoom_ = zoom;
  // Without a definition the zoom is only stored, and the next ShowDefinition lays out with it.
  if (tiles == 0) return;
  LayOutTiles();
  const TableFit::Geometry after = FitGeometry();
  for (int32_t i = 1; i <= tiles; ++i) {
    Mola* tile = PartTile(i);
    const Standing& s = standing[static_cast<size_t>(i)];
    if (s.place > 0) {
      // LayOutTiles has already moved the places, so this is the place's new position.
      tile->move(PlaceTile(s.place)->pos());
    } else if (s.row > 0) {
      tile->move(after.partLeft, fitted_.RowTop(s.row, after));
    } else {
      // From zoom 1 to 1.5 a loose tile at (100, 80) goes to (150, 120), then is held inside the
      // table. The inner max keeps the upper bound from falling below 0, which std::clamp does not
      // allow, when a tile is larger than the table.
      const QPoint at(static_cast<int>(s.at.x() * ratio), static_cast<int>(s.at.y() * ratio));
      tile->move(std::clamp(at.x(), 0, std::max(0, width() - tile->width())),
                 std::clamp(at.y(), 0, std::max(0, height() - tile->height())));
    }
  }
  RefreshNames();
}

int32_t GameTable::Zoomed(int32_t design) const {
  return WindowZoom::Pixels(design, zoom_);
}

int32_t GameTable::TileBorder() const {
  // A small zoom could round the border down to nothing; one pixel is kept.
  return std::max(1, Zoomed(kTileBorder));
}

void GameTable::ShufflePartTiles(const std::vector<int32_t>& order) {
  dragging_ = false;
  LetGoOfPickUp();
  // order[0] is unused and order[1] takes the top row. At zoom 1 with a pitch of 41, order[3] goes
  // to y 2 * 41 + 22 = 104. A number with no tile made for it is passed over.
  for (size_t k = 1; k < order.size(); ++k) {
    if (Mola* tile = PartTile(order[k])) {
      tile->move(Zoomed(kPartColumnLeft),
                 static_cast<int>(k - 1) * rowPitch_ + Zoomed(kFirstRowTop));
    }
  }
  arrangement_.Reset(PartCount(), ExtraCount());
  playPlaced_.assign(static_cast<size_t>(PartCount()) + 1, 0);
  // The rows of this layout, top to bottom, for the digit keys.
  std::vector<TablePoint> positions;
  for (int32_t i = 1; i <= TileCount(); ++i)
    positions.push_back({PartTile(i)->x(), PartTile(i)->y()});
  // Kept until the next shuffle, so a row number goes on meaning the same tile after tiles have
  // been moved away.
  layoutRows_ = ReadingOrder(positions);
  RefreshNames();
  // The focus goes to a tile only if ParkFocus took it from one or a tile has it now; focus held
  // elsewhere is not pulled away.
  if (refocus_ || PartIndexOf(QApplication::focusWidget()) != 0) FocusFirstTile();
  refocus_ = false;
}

TableFit::Geometry GameTable::FitGeometry() const {
  TableFit::Geometry geometry;
  geometry.width = width() > 0 ? width() : Zoomed(kDesignWidth);
  geometry.height = height() > 0 ? height() : Zoomed(kDesignHeight);
  geometry.partLeft = Zoomed(kPartColumnLeft);
  geometry.placeLeft = Zoomed(kPlaceColumnLeft);
  geometry.placeWidth = Zoomed(kPlaceWidth);
  geometry.firstRowTop = Zoomed(kFirstRowTop);
  geometry.rowGap = Zoomed(kRowGap);
  // Twice the border on each of two opposite sides: a border of 2 makes 8 pixels.
  geometry.tileMargin = 4 * TileBorder();
  return geometry;
}

std::vector<std::string> GameTable::TileTexts() const {
  std::vector<std::string> texts = parts_;
  texts.insert(texts.end(), extras_.begin(), extras_.end());
  return texts;
}

std::vector<std::string> GameTable::PartCaptions() const {
  std::vector<std::string> captions;
  for (int32_t i = 1; i <= TileCount(); ++i)
    captions.push_back(PartTile(i)->Caption().toStdString());
  return captions;
}

void GameTable::PutOnPlace(int32_t tile, int32_t place) {
  Mola* part = PartTile(tile);
  const Mola* target = PlaceTile(place);
  if (part == nullptr || target == nullptr) return;
  // Read before the tile is made inactive and used after it, when FocusOrder no longer lists this
  // tile and the focus moves to another.
  const bool hadFocus = part->hasFocus();
  part->move(target->pos());
  part->SetActive(false);
  // A play is recorded here alone; arrangement_ is not told of it.
  if (static_cast<size_t>(place) < playPlaced_.size()) {
    playPlaced_[static_cast<size_t>(place)] = tile;
  }
  RefreshNames();
  if (hadFocus) FocusFirstTile();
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
  // Only the pointer's travel counts, so screen pixels serve although the tile's position is
  // relative to the table. A tile at (22, 63) grabbed at (30, 70) keeps the offset (8, 7); with
  // the pointer at (130, 170) it is wanted at (122, 163).
  grabOffset_ = cursor - part->pos();
  part->raise();
}

FreeArrangement::Change GameTable::DragTo(int32_t tile, QPoint cursor) {
  Mola* part = PartTile(tile);
  if (!dragging_ || part == nullptr) return FreeArrangement::Change::kNone;
  const QPoint wanted = cursor - grabOffset_;
  // The arrangement has the last word on the position: the tile goes to step.at, which need not be
  // where the pointer wants it.
  const FreeArrangement::Step step =
      arrangement_.Drag(tile, {wanted.x(), wanted.y()}, {part->width(), part->height()},
                        {width(), height()}, PlacePositions());
  part->move(step.at.x, step.at.y);
  // Pointer moves come in great numbers, so the names are worked out again only when a place was
  // gained or lost.
  if (step.change != FreeArrangement::Change::kNone) RefreshNames();
  return step.change;
}

void GameTable::mousePressEvent(QMouseEvent* event) {
  emit BackgroundPressed(event->button(), event->globalPosition());
  QWidget::mousePressEvent(event);
}

// --- The keyboard --------------------------------------------------------------------------------

int32_t GameTable::PartIndexOf(const QObject* object) const {
  // Callers pass QApplication::focusWidget(), which is null when no widget of the program has the
  // focus; that counts as no tile.
  if (object == nullptr) return 0;
  for (int32_t i = 1; i <= PartTileCount(); ++i) {
    if (PartTile(i) == object) return i;
  }
  return 0;
}

int32_t GameTable::PartTileInRow(int32_t row) const {
  if (row < 1 || static_cast<size_t>(row) > layoutRows_.size()) return 0;
  const int32_t i = layoutRows_[static_cast<size_t>(row) - 1];
  const Mola* tile = PartTile(i);
  // isVisibleTo asks whether the tile is shown within the table, and so holds even while the
  // window itself is hidden.
  if (tile == nullptr || !tile->isVisibleTo(this) || !tile->Active()) return 0;
  return i;
}

std::vector<QWidget*> GameTable::FocusOrder() const {
  std::vector<TablePoint> positions;
  for (int32_t i = 1; i <= TileCount(); ++i)
    positions.push_back({PartTile(i)->x(), PartTile(i)->y()});
  std::vector<QWidget*> order;
  // Uses the positions of this moment, unlike layoutRows_, so the Tab order follows tiles that
  // have been moved.
  for (const int32_t i : ReadingOrder(positions)) {
    Mola* tile = PartTile(i);
    if (tile->isVisibleTo(this) && tile->Active()) order.push_back(tile);
  }
  return order;
}

bool GameTable::FocusFirstTile() {
  const std::vector<QWidget*> order = FocusOrder();
  if (order.empty()) return false;
  order.front()->setFocus(Qt::TabFocusReason);
  return true;
}

void GameTable::ParkFocus() {
  // A second call finds the focus already on the table and leaves refocus_ set, so HideAll
  // followed by ShowDefinition still returns the focus at the shuffle.
  if (PartIndexOf(QApplication::focusWidget()) == 0) return;
  setFocus(Qt::OtherFocusReason);
  refocus_ = true;
}

ColorValue GameTable::HighlightColor() const {
  return ToColorValue(palette().color(QPalette::Highlight));
}

KeyboardArrangement::Step GameTable::PickUp(int32_t tile) {
  Mola* part = PartTile(tile);
  if (part == nullptr || !part->isVisible() || !part->Active()) return {};
  KeyboardArrangement::Step step =
      keys_.PickUp(arrangement_, tile, {part->x(), part->y()}, PartCaptions());
  // An empty announcement means that nothing was lifted, so no tile is raised or framed.
  if (step.announcement.empty()) return step;
  part->raise();
  part->Highlight(HighlightColor());
  RefreshNames();
  return step;
}

KeyboardArrangement::Step GameTable::MoveMarker(bool down) {
  const int32_t before = keys_.Marker();
  KeyboardArrangement::Step step = keys_.MoveMarker(arrangement_, down);
  // A marker that did not move keeps its frame. PlaceTile answers null for a number that is no
  // place, so either half may have nothing to do.
  if (keys_.Marker() != before) {
    if (Mola* old = PlaceTile(before)) old->Reset();
    if (Mola* marked = PlaceTile(keys_.Marker())) marked->Highlight(HighlightColor());
  }
  return step;
}

KeyboardArrangement::Step GameTable::Drop() {
  // Tile and marker are read in statements of their own, because C++ does not fix the order in
  // which arguments are evaluated and the call on keys_ may change them.
  const int32_t tile = keys_.Part();
  const int32_t marker = keys_.Marker();
  return FinishPickUp(tile, marker, keys_.Drop(arrangement_));
}

KeyboardArrangement::Step GameTable::CancelPickUp() {
  const int32_t tile = keys_.Part();
  const int32_t marker = keys_.Marker();
  return FinishPickUp(tile, marker, keys_.Cancel(arrangement_));
}

// Carries out on the tiles what keys_ has already decided for Drop or CancelPickUp: frames off,
// the lifted tile onto its place or back to its origin, and a displaced tile moved as well.
KeyboardArrangement::Step GameTable::FinishPickUp(int32_t tile, int32_t marker,
                                                  const KeyboardArrangement::Step& step) {
  if (Mola* marked = PlaceTile(marker)) marked->Reset();
  Mola* part = PartTile(tile);
  if (part == nullptr || step.announcement.empty()) return step;
  if (const Mola* place = PlaceTile(step.place)) {
    part->move(place->pos());
  } else if (step.returned) {
    part->move(step.origin.x, step.origin.y);
  }
  part->Delight();
  // If tile 2 came from place 1 and is dropped on place 3 where tile 5 lies, movedPlace 1 sends
  // tile 5 there. If tile 2 was lying loose, there is no such place and tile 5 takes the spot tile
  // 2 was lifted from.
  if (Mola* moved = PartTile(step.moved)) {
    if (const Mola* place = PlaceTile(step.movedPlace)) {
      moved->move(place->pos());
    } else {
      moved->move(step.origin.x, step.origin.y);
    }
    moved->raise();
  }
  RefreshNames();
  return step;
}

// Unlike Drop and CancelPickUp this moves no tile and leaves arrangement_ alone, as its callers
// hide the tiles or lay them out afresh. Forget comes last because the numbers of the framed tile
// and place are read from keys_.
void GameTable::LetGoOfPickUp() {
  if (!keys_.Lifted()) return;
  if (Mola* marked = PlaceTile(keys_.Marker())) marked->Reset();
  if (Mola* part = PartTile(keys_.Part())) part->Delight();
  keys_.Forget();
}

// --- Names for screen readers --------------------------------------------------------------------

int32_t GameTable::PlaceOfPart(int32_t part) const {
  // The free arrangement is asked first; the play's record is searched only when it knows no place
  // for the part.
  if (const int32_t place = arrangement_.PlaceOf(part); place != 0) return place;
  for (size_t place = 1; place < playPlaced_.size(); ++place) {
    if (playPlaced_[place] == part) return static_cast<int32_t>(place);
  }
  return 0;
}

// Expects a place tile for each part and PartCount() + 1 entries in playPlaced_, which is indexed
// here without a check; whoever changes the parts must renew both first.
void GameTable::RefreshNames() {
  const int32_t count = PartCount();
  for (int32_t i = 1; i <= TileCount(); ++i) {
    PartTile(i)->setAccessibleName(
        QString::fromStdString(PartTileName(PartTile(i)->Caption().toStdString(), PlaceOfPart(i))));
  }
  for (int32_t i = 1; i <= count; ++i) {
    // Either record is enough to make a place taken, so the same names serve a play and a free
    // arrangement.
    const bool taken = arrangement_.Taken(i) || playPlaced_[static_cast<size_t>(i)] != 0;
    PlaceTile(i)->setAccessibleName(QString::fromStdString(PlaceName(i, count, taken)));
  }
}

}  // namespace zunta
