#include "gui/controls/ct_lamp.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "gui/controls/color_value.h"
#include "gui/controls/control_accessibility.h"
#include "gui/controls/mouse_codes.h"

namespace zunta {
namespace {

constexpr ColorValue kBackColor = 12640511;  // red 255, green 224, blue 192
constexpr int kImageDesignSize = 33;

const char* const kStateNames[] = {"Активна", "Истрачена", "Сгорела"};

}  // namespace

CTLamp::CTLamp(QWidget* parent) : QWidget(parent) {
  InstallControlAccessibility();
  QFont design(QStringLiteral("Tahoma"));
  design.setPointSizeF(8.25);
  setFont(design);
  for (auto& image : images_) {
    image = new QLabel(this);
    // A picture, never a text: no text it is ever given is taken for markup either.
    image->setTextFormat(Qt::PlainText);
    image->setGeometry(0, 0, kImageDesignSize, kImageDesignSize);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setMargin(0);
    image->hide();
  }
  // The on picture keeps its design visibility until a state is set.
  Image(kOn)->show();
  resize(41, 40);
}

CTLamp::~CTLamp() = default;

void CTLamp::SetPictureOff(const QPixmap& picture) {
  pictureOff_ = picture;
  FitToPicture();
  update();
}

QPixmap CTLamp::PictureOn() const {
  return Image(kOn)->pixmap();
}

void CTLamp::SetPictureOn(const QPixmap& picture) {
  SetImagePicture(kOn, picture);
}

QPixmap CTLamp::PictureUsed() const {
  return Image(kUsed)->pixmap();
}

void CTLamp::SetPictureUsed(const QPixmap& picture) {
  SetImagePicture(kUsed, picture);
}

QPixmap CTLamp::PictureFailed() const {
  return Image(kFailed)->pixmap();
}

void CTLamp::SetPictureFailed(const QPixmap& picture) {
  SetImagePicture(kFailed, picture);
}

void CTLamp::SetImagePicture(int32_t state, const QPixmap& picture) {
  QLabel* image = Image(state);
  image->setPixmap(picture);
  // An image takes the size of its picture; an empty one keeps its design size.
  image->resize(picture.isNull() ? QSize(kImageDesignSize, kImageDesignSize)
                                 : picture.deviceIndependentSize().toSize());
}

void CTLamp::SetState(int32_t state) {
  state_ = state;
  if (state < kOff || state > kFailed) return;
  for (int32_t shown = kOn; shown <= kFailed; ++shown) {
    QLabel* image = Image(shown);
    image->setVisible(shown == state);
    if (shown == state) {
      image->setToolTip(toolTip() + QStringLiteral(" \u2014 ") +
                        QString::fromUtf8(kStateNames[shown - 1]));
      image->setAccessibleName(
          image->toolTip().replace(QStringLiteral(" \u2014 "), QStringLiteral(", ")));
    }
  }
  NameForReaders();
}

void CTLamp::NameForReaders() {
  // Readers spell a dash out; they hear the lamp and its state parted by a pause.
  setAccessibleName(ShownToolTip().replace(QStringLiteral(" \u2014 "), QStringLiteral(", ")));
}

bool CTLamp::event(QEvent* event) {
  // The accessible name is a copy, so it has to be refreshed when the tooltip changes.
  if (event->type() == QEvent::ToolTipChange) NameForReaders();
  return QWidget::event(event);
}

QString CTLamp::ShownToolTip() const {
  for (int32_t shown = kOn; shown <= kFailed; ++shown) {
    if (ImageShown(shown)) return Image(shown)->toolTip();
  }
  return toolTip();
}

bool CTLamp::ImageShown(int32_t state) const {
  if (state < kOn || state > kFailed) return false;
  // isHidden() looks at the label's own flag; isVisible() would also be false whenever the lamp
  // itself is not on screen.
  return !Image(state)->isHidden();
}

void CTLamp::FitToPicture() {
  const QSize fitted = pictureOff_.deviceIndependentSize().toSize();
  if (pictureOff_.isNull() || size() == fitted) return;
  resize(fitted);
}

void CTLamp::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // The off picture is the surface; without one the lamp shows its background colour.
  if (pictureOff_.isNull()) {
    painter.fillRect(rect(), ToQColor(kBackColor));
  } else {
    painter.drawPixmap(0, 0, pictureOff_);
  }
}

void CTLamp::resizeEvent(QResizeEvent* /*event*/) {
  FitToPicture();
}

void CTLamp::mousePressEvent(QMouseEvent* event) {
  // Presses on a shown picture arrive here too: the pictures do not take the mouse.
  event->accept();
  emit MouseDown(ButtonMask(event->button()), ShiftMask(event->modifiers()),
                 RoundedCoordinate(event->position().x()),
                 RoundedCoordinate(event->position().y()));
}

}  // namespace zunta
