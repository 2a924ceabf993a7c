// The main window on the screen the offscreen platform was given (a configuration file of
// tests/gui/play/screens): its frame within the screen's free area at start, zoomed in, maximised
// and moved, and its pictures drawn for the screen's pixels.

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "core/app/window_zoom.h"
#include "gui/controls/ct_lamp.h"
#include "gui/controls/l_button.h"
#include "gui/play/game_table.h"
#include "main_window_fixture.h"

namespace zunta {
namespace {

using testing::kGameId;
using testing::MainWindowTest;

class WindowFitTest : public MainWindowTest {
 protected:
  QRect Free() const { return window->screen()->availableGeometry(); }

  void ExpectInside(const char* when) {
    SCOPED_TRACE(when);
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(Free().contains(frame))
        << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "×"
        << frame.height() << " on " << Free().width() << "×" << Free().height();
    EXPECT_EQ(window->width(), WindowZoom::Pixels(800, window->Zoom()));
    EXPECT_EQ(window->height(), WindowZoom::Pixels(570, window->Zoom()));
    // The table's loose tiles keep clear of its places at every zoom.
    GameTable* table = window->Table();
    for (int32_t i = 1; i <= table->PartCount(); ++i) {
      const Mola* tile = table->PartTile(i);
      if (tile->x() == table->Zoomed(GameTable::kPartColumnLeft)) {
        EXPECT_LT(tile->geometry().right(), table->Zoomed(GameTable::kPlaceColumnLeft)) << i;
      }
      EXPECT_LT(tile->geometry().bottom(), table->height()) << i;
    }
  }

  double Fitting() const {
    return WindowZoom::Fitting({800, 570}, {Free().width(), Free().height()});
  }
};

// At start, moved anywhere, zoomed in as far as the keys go, maximised and back: the whole
// window, title bar included, lies inside the screen's free area.
TEST_F(WindowFitTest, TheFrameLiesInsideTheScreen) {
  Open({{"Игра", kGameId, {"Квадрат —\r\nэто прямоугольник,\r\nу которого все стороны равны"}}});
  SCOPED_TRACE(QGuiApplication::primaryScreen()->name().toStdString());
  window->StartZoom(1);
  EXPECT_DOUBLE_EQ(window->Zoom(), std::min(1.0, Fitting()));
  for (const QPoint at : {QPoint(0, 0), QPoint(-400, -300), QPoint(5000, 4000),
                          QPoint(Free().right() - 10, Free().bottom() - 10)}) {
    window->move(at);
    window->KeepOnScreen();
    ExpectInside("moved");
  }
  for (int press = 0; press < 12; ++press) {
    QTest::keyClick(window.get(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_LE(window->Zoom(), Fitting());
    ExpectInside("zoomed in");
  }
  EXPECT_DOUBLE_EQ(window->Zoom(), Fitting());
  QTest::keyClick(window.get(), Qt::Key_0, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(window->Zoom(), std::min(1.0, Fitting()));
  QTest::keyClick(window.get(), Qt::Key_Minus, Qt::ControlModifier);
  const double before = window->Zoom();
  EXPECT_LT(before, std::min(1.0, Fitting()));
  window->SetMaximised(true);
  EXPECT_DOUBLE_EQ(window->Zoom(), Fitting());
  ExpectInside("maximised");
  window->SetMaximised(false);
  EXPECT_DOUBLE_EQ(window->Zoom(), before);
  ExpectInside("restored");
}

// A zoom saved on a larger screen is made to fit this one at start.
TEST_F(WindowFitTest, ASavedZoomTooLargeForTheScreenFitsIt) {
  Open({{"Игра", kGameId, {"a\r\nb"}}});
  window->StartZoom(WindowZoom::kLargest);
  EXPECT_DOUBLE_EQ(window->Zoom(), std::min(WindowZoom::kLargest, Fitting()));
  window->KeepOnScreen();
  ExpectInside("at start");
}

// The pictures carry the pixels of the screen at the window's zoom: a face of 89 design pixels
// is 89 × zoom wide on the desktop and 89 × zoom × the screen's ratio in pixels.
TEST_F(WindowFitTest, PicturesAreDrawnForTheScreensPixels) {
  Open({{"Игра", kGameId, {"a\r\nb"}}});
  window->StartZoom(1);
  const qreal ratio = window->screen()->devicePixelRatio();
  LButton* start = window->StartButton();
  const QPixmap face = start->ImageInactive();
  EXPECT_DOUBLE_EQ(face.devicePixelRatio(), ratio);
  EXPECT_EQ(face.width(), qRound(89 * window->Zoom() * ratio));
  EXPECT_EQ(start->width(), qRound(qRound(89 * window->Zoom() * ratio) / ratio));
  const QPixmap lamp = window->Lamp(0)->PictureOn();
  EXPECT_EQ(lamp.width(), qRound(31 * window->Zoom() * ratio));
}

}  // namespace
}  // namespace zunta
