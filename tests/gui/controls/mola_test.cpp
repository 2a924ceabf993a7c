// The caption tile: its layout rules, its hover frame and the mouse events it raises.
#include "gui/controls/mola.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QFontMetrics>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "../gui_test_helpers.h"
#include "reader_events.h"

namespace zunta {
namespace {

using testing::NameOf;
using testing::PixelAt;
using testing::Pixels;
using testing::Rgb;
using testing::RoleOf;
using testing::SendMouse;

class MolaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadProgramFonts();
    window_.resize(400, 300);
    window_.move(0, 0);
    tile_ = new Mola(&window_, "Mola1");
    tile_->setGeometry(50, 40, 120, 10);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    QObject::connect(tile_, &Mola::Click, [this] { events_.push_back("Click"); });
    QObject::connect(tile_, &Mola::MouseDown, [this](int16_t b, int16_t s, float x, float y) {
      events_.push_back(Describe("MouseDown", b, s, x, y));
    });
    QObject::connect(tile_, &Mola::MouseMove, [this](int16_t b, int16_t s, float x, float y) {
      events_.push_back(Describe("MouseMove", b, s, x, y));
    });
    QObject::connect(tile_, &Mola::MouseUp, [this](int16_t b, int16_t s, float x, float y) {
      events_.push_back(Describe("MouseUp", b, s, x, y));
    });
  }

  static std::string Describe(const char* name, int16_t button, int16_t shift, float x, float y) {
    return std::string(name) + " " + std::to_string(button) + " " + std::to_string(shift) + " " +
           std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
  }

  void PointAt(QPoint local) { QCursor::setPos(tile_->mapToGlobal(local)); }

  QWidget window_;
  Mola* tile_ = nullptr;
  std::vector<std::string> events_;
};

// A new tile shows its name on the default background; hovered while active it gets a 2 px
// frame in the default border colour.
TEST_F(MolaTest, NewTileLooksAsDesigned) {
  EXPECT_EQ(tile_->Caption(), "Mola1");
  EXPECT_EQ(tile_->BackColor(), 9807530u);
  EXPECT_EQ(tile_->BorderWidth(), 2);
  EXPECT_FALSE(tile_->Active());
  QImage image = Pixels(*tile_);
  EXPECT_EQ(Rgb(PixelAt(image, 0, 0)), "170,166,149");
  EXPECT_FALSE(tile_->FrameVisible());

  tile_->SetActive(true);
  PointAt(QPoint(60, 5));
  SendMouse(*tile_, QEvent::MouseMove, QPointF(60, 5));
  ASSERT_TRUE(tile_->FrameVisible());
  image = Pixels(*tile_);
  const int w = tile_->width();
  const int h = tile_->height();
  for (const QPoint& p : {QPoint(0, 0), QPoint(1, 1), QPoint(w - 1, h - 1), QPoint(w - 2, h / 2),
                          QPoint(w / 2, 1), QPoint(0, h - 2)}) {
    EXPECT_EQ(Rgb(PixelAt(image, p.x(), p.y())), "255,32,16") << p.x() << "," << p.y();
  }
  EXPECT_EQ(Rgb(PixelAt(image, 2, 2)), "170,166,149");
}

// Whatever height the container gives, the tile is caption height + 4 × border width high, the
// caption inset by 2 × border width; with no border the caption fills the tile's height.
TEST_F(MolaTest, HeightFollowsTheCaption) {
  const int captionHeight = QFontMetrics(tile_->Font()).height();
  for (int border : {0, 1, 2, 5}) {
    tile_->SetBorderWidth(static_cast<int16_t>(border));
    for (int requested : {3, 10, 200}) {
      tile_->resize(150, requested);
      EXPECT_EQ(tile_->height(), captionHeight + 4 * border) << border << " " << requested;
      EXPECT_EQ(tile_->width(), 150);
      EXPECT_EQ(tile_->CaptionGeometry(),
                QRect(2 * border, 2 * border, 150 - 4 * border, captionHeight))
          << border;
    }
  }
}

// SetAutoSize fits the width to the caption's one-line text and keeps the height; a font change
// alone lays nothing out.
TEST_F(MolaTest, AutoSizeFitsTheCaption) {
  QFont big = ProgramFont("Tahoma", 14);
  tile_->SetCaption(QString::fromUtf8("часть определения"));
  const int heightBefore = tile_->height();
  tile_->SetFont(big);
  EXPECT_EQ(tile_->height(), heightBefore);
  tile_->SetAutoSize();
  const QFontMetrics metrics(big);
  const int textWidth = metrics.horizontalAdvance(QString::fromUtf8("часть определения"));
  EXPECT_EQ(tile_->width(), textWidth + 8);
  EXPECT_EQ(tile_->height(), heightBefore);
  EXPECT_EQ(tile_->CaptionGeometry(), QRect(4, 4, textWidth, metrics.height()));
  // The next caption change lays the height out for the new font.
  tile_->SetCaption(QString::fromUtf8("часть"));
  EXPECT_EQ(tile_->height(), metrics.height() + 8);
}

// A caption given on two lines makes the tile two lines high and as wide as its wider line, both
// lines drawn, each centred; the next caption is on one line again.
TEST_F(MolaTest, CaptionOnTwoLines) {
  const QString first = QString::fromUtf8("непрерывная на отрезке");
  const QString second = QString::fromUtf8("функция");
  tile_->SetBackColor(16777215);
  tile_->SetCaption(first + " " + second);
  tile_->SetCaptionLines({first, second});
  tile_->SetAutoSize();
  const QFontMetrics metrics(tile_->Font());
  EXPECT_EQ(tile_->Caption(), first + " " + second);
  EXPECT_EQ(tile_->height(), 2 * metrics.height() + 8);
  EXPECT_EQ(tile_->width(), metrics.horizontalAdvance(first) + 8);
  const QImage image = Pixels(*tile_);
  const auto inkColumns = [&](int top, int bottom) {
    int from = image.width();
    int to = -1;
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (PixelAt(image, x, y).lightness() < 128) {
          from = std::min(from, x);
          to = std::max(to, x);
        }
      }
    }
    return std::pair<int, int>(from, to);
  };
  const auto [firstFrom, firstTo] = inkColumns(4, 4 + metrics.height());
  const auto [secondFrom, secondTo] = inkColumns(4 + metrics.height(), 4 + 2 * metrics.height());
  ASSERT_GE(secondTo, 0) << "the second line is not drawn";
  EXPECT_GT(secondFrom, firstFrom + metrics.horizontalAdvance(second) / 2);  // centred under it
  EXPECT_LT(secondTo, firstTo - metrics.horizontalAdvance(second) / 2);

  tile_->SetCaption(QString::fromUtf8("часть"));
  EXPECT_TRUE(tile_->CaptionLines().isEmpty());
  EXPECT_EQ(tile_->height(), metrics.height() + 8);
  tile_->SetCaptionLines({QString::fromUtf8("одна")});  // one line is no break
  EXPECT_TRUE(tile_->CaptionLines().isEmpty());
}

// A tile made in a font is laid out in it from the start, as a tile in the design font would be
// once given that font and its caption again; the design font stays the default.
TEST_F(MolaTest, MadeInAFont) {
  const QFont big = ProgramFont("Times New Roman", 20);
  Mola made(&window_, "Mola2", big);
  Mola later(&window_, "Mola2");
  later.SetFont(big);
  later.SetCaption("Mola2");
  EXPECT_EQ(made.Font(), big);
  EXPECT_EQ(made.Caption(), "Mola2");
  EXPECT_EQ(made.size(), later.size());
  EXPECT_EQ(made.CaptionGeometry(), later.CaptionGeometry());
  EXPECT_EQ(made.height(), QFontMetrics(big).height() + 8);
  EXPECT_EQ(made.BackColor(), tile_->BackColor());
  EXPECT_EQ(made.BorderWidth(), tile_->BorderWidth());
  EXPECT_EQ(tile_->Font().family(), "Verdana");
  EXPECT_EQ(tile_->Font().pointSizeF(), 8.25);
  EXPECT_LT(tile_->height(), made.height());
}

// What an active tile raises for each input sequence: Click only for a left press and release
// on the caption; moves and the release follow a press wherever the pointer goes.
TEST_F(MolaTest, MouseSequences) {
  struct Step {
    QEvent::Type type;
    QPoint at;
    Qt::MouseButton button;
  };
  struct Case {
    std::string name;
    std::vector<Step> steps;
    std::vector<std::string> expected;
  };
  const QRect caption = tile_->CaptionGeometry();
  const QPoint onCaption = caption.center();
  const QPoint bare(1, 1);  // inside the tile, outside the caption
  const QPoint away(300, 150);
  using E = QEvent;
  const std::string c = std::to_string(onCaption.x()) + "," + std::to_string(onCaption.y());
  const std::vector<Case> cases = {
      {"click on the caption",
       {{E::MouseButtonPress, onCaption, Qt::LeftButton},
        {E::MouseButtonRelease, onCaption, Qt::LeftButton}},
       {"MouseDown 1 0 " + c, "MouseUp 1 0 " + c, "Click"}},
      {"click on the bare surface",
       {{E::MouseButtonPress, bare, Qt::LeftButton}, {E::MouseButtonRelease, bare, Qt::LeftButton}},
       {"MouseDown 1 0 1,1", "MouseUp 1 0 1,1"}},
      {"press on the caption, release far away",
       {{E::MouseButtonPress, onCaption, Qt::LeftButton},
        {E::MouseMove, away, Qt::NoButton},
        {E::MouseButtonRelease, away, Qt::LeftButton}},
       {"MouseDown 1 0 " + c, "MouseMove 1 0 300,150", "MouseUp 1 0 300,150"}},
      {"right button on the caption",
       {{E::MouseButtonPress, onCaption, Qt::RightButton},
        {E::MouseButtonRelease, onCaption, Qt::RightButton}},
       {"MouseDown 2 0 " + c, "MouseUp 2 0 " + c}},
      {"press on the surface, release on the caption",
       {{E::MouseButtonPress, bare, Qt::LeftButton},
        {E::MouseButtonRelease, onCaption, Qt::LeftButton}},
       {"MouseDown 1 0 1,1", "MouseUp 1 0 " + c}},
  };
  tile_->SetActive(true);
  for (const Case& test : cases) {
    events_.clear();
    Qt::MouseButtons held;
    for (const Step& step : test.steps) {
      if (step.type == E::MouseButtonPress) held |= step.button;
      if (step.type == E::MouseButtonRelease) held &= ~Qt::MouseButtons(step.button);
      SendMouse(*tile_, step.type, step.at, step.button,
                step.type == E::MouseMove ? Qt::MouseButtons(Qt::LeftButton) : held);
    }
    EXPECT_EQ(events_, test.expected) << test.name;
  }
}

// Every press raises MouseDown, also the second press of a quick pair that the platform
// delivers as a double click, whether it lands on the same tile or on another tile that has
// come under the pointer since the first press.
TEST_F(MolaTest, QuickSecondPressIsAPress) {
  Mola* other = new Mola(&window_, "Mola2");
  other->setGeometry(50, 200, 120, 10);
  other->show();
  other->SetActive(true);
  QObject::connect(other, &Mola::MouseDown, [this](int16_t, int16_t, float, float) {
    events_.push_back("other MouseDown");
  });
  QObject::connect(other, &Mola::MouseUp,
                   [this](int16_t, int16_t, float, float) { events_.push_back("other MouseUp"); });
  tile_->SetActive(true);
  const QPoint local = tile_->CaptionGeometry().center();
  const QPoint onCaption = tile_->mapTo(&window_, local);
  auto at = [](QPoint p) { return std::to_string(p.x()) + "," + std::to_string(p.y()); };
  // The pointer's arrival and the moves are not what this is about.
  auto pressesAndReleases = [this] {
    std::vector<std::string> kept;
    for (const std::string& event : events_) {
      if (!event.starts_with("MouseMove")) kept.push_back(event);
    }
    return kept;
  };

  QTest::mouseDClick(window_.windowHandle(), Qt::LeftButton, Qt::NoModifier, onCaption);
  EXPECT_EQ(pressesAndReleases(),
            (std::vector<std::string>{"MouseDown 1 0 " + at(local), "MouseUp 1 0 " + at(local),
                                      "Click", "MouseDown 1 0 " + at(local),
                                      "MouseUp 1 0 " + at(local), "Click"}));

  // The first press takes the tile away and brings the other one under the pointer.
  const QPoint away(50, 200);
  const QPoint here = tile_->pos();
  auto connection = QObject::connect(tile_, &Mola::MouseDown, [&](int16_t, int16_t, float, float) {
    tile_->move(away);
    other->move(here);
  });
  QTest::qWait(QTest::mouseDoubleClickInterval + 50);
  events_.clear();
  QTest::mouseDClick(window_.windowHandle(), Qt::LeftButton, Qt::NoModifier, onCaption);
  QObject::disconnect(connection);
  EXPECT_EQ(pressesAndReleases(),
            (std::vector<std::string>{"MouseDown 1 0 " + at(local),
                                      "MouseUp 1 0 " + at(local + here - away), "other MouseDown",
                                      "other MouseUp"}));
}

// The same screen point gives the same X and Y on the caption's edge and on the surface next to
// it, and positions are rounded half to even.
TEST_F(MolaTest, CoordinatesAreTheTilesPixels) {
  tile_->SetActive(true);
  const QRect caption = tile_->CaptionGeometry();
  SendMouse(*tile_, QEvent::MouseButtonPress, QPointF(caption.left(), caption.top()),
            Qt::LeftButton, Qt::LeftButton);
  SendMouse(*tile_, QEvent::MouseButtonRelease, QPointF(caption.left(), caption.top()),
            Qt::LeftButton);
  SendMouse(*tile_, QEvent::MouseButtonPress, QPointF(2.5, 3.5), Qt::MiddleButton, Qt::MiddleButton,
            Qt::AltModifier);
  ASSERT_GE(events_.size(), 4u);
  EXPECT_EQ(events_[0], "MouseDown 1 0 4,4");
  EXPECT_EQ(events_[3], "MouseDown 4 4 2,4");
}

// An inactive tile raises nothing and shows no frame on hover, but a highlight still shows.
TEST_F(MolaTest, InactiveTileIsSilent) {
  const QPoint onCaption = tile_->CaptionGeometry().center();
  QTest::mouseMove(tile_, onCaption);
  SendMouse(*tile_, QEvent::MouseMove, onCaption);
  QTest::mouseClick(tile_, Qt::LeftButton, Qt::NoModifier, onCaption);
  EXPECT_TRUE(events_.empty());
  EXPECT_FALSE(tile_->FrameVisible());
  EXPECT_FALSE(tile_->HoverPollRunning());
  tile_->Highlight(255);
  EXPECT_TRUE(tile_->FrameVisible());
  EXPECT_EQ(Rgb(PixelAt(Pixels(*tile_), 0, 0)), "255,0,0");
}

// The frame hides within a poll once the pointer leaves; the last pixel column and row still
// count as inside.
TEST_F(MolaTest, HoverFrameFollowsThePointer) {
  tile_->SetActive(true);
  const QPoint last(tile_->width() - 1, tile_->height() - 1);
  PointAt(QPoint(5, 5));
  SendMouse(*tile_, QEvent::MouseMove, QPointF(5, 5));
  ASSERT_TRUE(tile_->FrameVisible());
  ASSERT_TRUE(tile_->HoverPollRunning());
  PointAt(last);
  QTest::qWait(160);
  EXPECT_TRUE(tile_->FrameVisible());
  PointAt(last + QPoint(1, 0));
  EXPECT_TRUE(QTest::qWaitFor([this] { return !tile_->FrameVisible(); }, 2000));
  EXPECT_FALSE(tile_->HoverPollRunning());
  // Below the last row.
  PointAt(QPoint(5, 5));
  SendMouse(*tile_, QEvent::MouseMove, QPointF(5, 5));
  PointAt(last + QPoint(0, 1));
  EXPECT_TRUE(QTest::qWaitFor([this] { return !tile_->FrameVisible(); }, 2000));
}

// A highlight holds the frame when the pointer leaves; a press releases it and restores the
// normal colour; Delight lets the poll hide it.
TEST_F(MolaTest, HighlightHoldsUntilPressOrDelight) {
  tile_->SetActive(true);
  tile_->Highlight(65280);  // green
  EXPECT_EQ(tile_->BorderColor(), 65280u);
  QCursor::setPos(500, 500);
  QTest::qWait(160);
  EXPECT_TRUE(tile_->FrameVisible());
  EXPECT_EQ(Rgb(PixelAt(Pixels(*tile_), 0, 0)), "0,255,0");

  SendMouse(*tile_, QEvent::MouseButtonPress, QPointF(3, 3), Qt::LeftButton, Qt::LeftButton);
  SendMouse(*tile_, QEvent::MouseButtonRelease, QPointF(3, 3), Qt::LeftButton);
  EXPECT_FALSE(tile_->FrameVisible());
  EXPECT_FALSE(tile_->HighlightLocked());
  EXPECT_EQ(tile_->BorderColor(), 1057023u);

  tile_->Highlight(65280);
  tile_->Delight();
  EXPECT_TRUE(tile_->FrameVisible());
  EXPECT_EQ(tile_->BorderColor(), 1057023u);
  EXPECT_TRUE(QTest::qWaitFor([this] { return !tile_->FrameVisible(); }, 2000));
}

// Active shows the pointing hand (hot spot 13, 9); switching it off shows the arrow, hides the
// frame and restores its colour; Reset also releases a highlight.
TEST_F(MolaTest, ActiveSetsThePointer) {
  EXPECT_EQ(tile_->MousePointer(), 99);  // never activated: the stored shape
  tile_->SetActive(true);
  EXPECT_EQ(tile_->MousePointer(), 99);
  EXPECT_EQ(tile_->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(tile_->cursor().hotSpot(), QPoint(13, 9));
  tile_->Highlight(255);
  tile_->SetActive(false);
  EXPECT_EQ(tile_->MousePointer(), 0);
  EXPECT_EQ(tile_->cursor().shape(), Qt::ArrowCursor);
  EXPECT_FALSE(tile_->FrameVisible());
  EXPECT_EQ(tile_->BorderColor(), 1057023u);
  EXPECT_TRUE(tile_->HighlightLocked());
  tile_->Reset();
  EXPECT_FALSE(tile_->HighlightLocked());
  EXPECT_FALSE(tile_->Active());
}

// The caption is drawn in its colour, aligned inside its margins.
TEST_F(MolaTest, CaptionAlignment) {
  tile_->SetBackColor(16777215);
  tile_->SetCaption("W");
  tile_->resize(200, 10);
  const QRect caption = tile_->CaptionGeometry();
  const int textWidth = QFontMetrics(tile_->Font()).horizontalAdvance("W");
  struct Case {
    int32_t alignment;
    int from;  // where the glyph's ink may start
    int to;
  };
  const std::vector<Case> cases = {
      {0, caption.left(), caption.left() + textWidth},
      {1, caption.right() - textWidth, caption.right() + 1},
      {2, caption.center().x() - textWidth, caption.center().x() + textWidth}};
  for (const Case& c : cases) {
    tile_->SetAlignment(c.alignment);
    const QImage image = Pixels(*tile_);
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
      for (int y = caption.top(); y <= caption.bottom(); ++y) {
        if (PixelAt(image, x, y).lightness() < 128) {
          if (first < 0) first = x;
          last = x;
        }
      }
    }
    EXPECT_GE(first, c.from) << c.alignment;
    EXPECT_LE(last, c.to) << c.alignment;
  }
}

// An active tile that has the keyboard focus shows its hover frame wherever the pointer is, and
// loses it with the focus; an inactive tile shows none for the focus.
TEST_F(MolaTest, KeyboardFocusShowsTheHoverFrame) {
  auto* other = new Mola(&window_, "Mola2");
  other->setGeometry(50, 100, 120, 10);
  other->show();
  tile_->setFocusPolicy(Qt::TabFocus);
  window_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  QCursor::setPos(500, 500);
  for (const bool active : {true, false}) {
    SCOPED_TRACE(active);
    tile_->SetActive(active);
    tile_->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tile_->hasFocus());
    EXPECT_EQ(tile_->FrameVisible(), active);
    EXPECT_EQ(Rgb(PixelAt(Pixels(*tile_), 0, 0)), active ? "255,32,16" : "170,166,149");
    other->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(tile_->FrameVisible());
    EXPECT_EQ(Rgb(PixelAt(Pixels(*tile_), 0, 0)), "170,166,149");
  }
}

// A reader meets a tile the keyboard reaches as a button and any other as a section, not a label
// (which a reader would read out with its container), by the name its container gives.
TEST_F(MolaTest, ReadersMeetTilesByTheirRole) {
  auto* part = new Mola(&window_, "Mola1");
  part->setFocusPolicy(Qt::TabFocus);
  part->setAccessibleName("Ромб —, не на месте");
  tile_->setAccessibleName("Место 1 из 4");
  EXPECT_EQ(RoleOf(part), QAccessible::Button);
  EXPECT_EQ(NameOf(part), "Ромб —, не на месте");
  EXPECT_EQ(RoleOf(tile_), QAccessible::Section);
  EXPECT_EQ(NameOf(tile_), "Место 1 из 4");
}

}  // namespace
}  // namespace zunta
