#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>
#include <cstdint>

class QLabel;

namespace zunta {

// A try lamp: a small picture with four looks, one per state of a try (0 off, 1 on, 2 used,
// 3 failed). The off picture is the lamp's own surface and sets its size; the other three are
// shown over it, each with a tooltip made from the lamp's tooltip and the state's name.
class CTLamp : public QWidget {
  Q_OBJECT

 public:
  static constexpr int32_t kOff = 0;
  static constexpr int32_t kOn = 1;
  static constexpr int32_t kUsed = 2;
  static constexpr int32_t kFailed = 3;

  explicit CTLamp(QWidget* parent = nullptr);
  ~CTLamp() override;

  // The off picture; setting it sizes the lamp to the picture.
  QPixmap PictureOff() const { return pictureOff_; }
  void SetPictureOff(const QPixmap& picture);
  QPixmap PictureOn() const;
  void SetPictureOn(const QPixmap& picture);
  QPixmap PictureUsed() const;
  void SetPictureUsed(const QPixmap& picture);
  QPixmap PictureFailed() const;
  void SetPictureFailed(const QPixmap& picture);

  // The state. Setting 0 to 3 shows that state's picture (none over the off picture for 0) with
  // the tooltip "<lamp tooltip> — Активна" (Истрачена, Сгорела) taken now; any other value is
  // stored and changes nothing on screen.
  int32_t State() const { return state_; }
  void SetState(int32_t state);

  // The tooltip the pointer meets over the lamp now: the shown picture's, or the lamp's own.
  QString ShownToolTip() const;
  // Whether the picture of state 1, 2 or 3 is shown.
  bool ImageShown(int32_t state) const;

 signals:
  // A mouse button was pressed on the lamp (also over a shown picture), at (X, Y) in pixels
  // rounded half to even.
  void MouseDown(int16_t Button, int16_t Shift, float X, float Y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QLabel* Image(int32_t state) const { return images_[state - 1]; }
  void SetImagePicture(int32_t state, const QPixmap& picture);
  void FitToPicture();
  // A reader names the lamp by the tooltip the pointer would meet, state included.
  void NameForReaders();

  // The images of states 1 (on), 2 (used) and 3 (failed).
  std::array<QLabel*, 3> images_{};
  QPixmap pictureOff_;
  int32_t state_ = kOff;
};

}  // namespace zunta
