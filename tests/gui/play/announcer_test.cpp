// The window's voice for screen readers: each text said is a notification shown under that name,
// the texts of one turn said together, and the same text twice heard twice. Part of the reader
// tests, run where an accessibility bus listens: elsewhere Qt keeps the showings to itself.

#include "gui/ui/announcer.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "../controls/event_wait.h"
#include "../controls/reader_events.h"

namespace zunta {
namespace {

using testing::ReaderEvents;

constexpr int kWait = 15000;

class AnnouncerTest : public ::testing::Test {
 protected:
  AnnouncerTest() {
    window_.resize(200, 100);
    window_.show();
    (void)QTest::qWaitForWindowExposed(&window_);
    QObject::connect(voice_, &Announcer::Said,
                     [this](const QString& text) { said_.push_back(text); });
  }

  // The names the announcer had each time it was shown.
  std::vector<QString> Shown() const { return reader_.Names(voice_, QAccessible::ObjectShow); }

  QWidget window_;
  Announcer* voice_ = new Announcer(&window_);  // owned by the window
  ReaderEvents reader_;
  std::vector<QString> said_;
};

// A text is said by showing the notification under that name; it is hidden again by itself.
TEST_F(AnnouncerTest, ATextIsANotificationShownUnderItsName) {
  EXPECT_EQ(testing::RoleOf(voice_), QAccessible::Notification);
  EXPECT_FALSE(voice_->isVisible());
  voice_->Say("верно, место 2 из 5");
  ZUNTA_WAIT_EQ(said_.size(), 1u, kWait);
  EXPECT_EQ(Shown(), (std::vector<QString>{"верно, место 2 из 5"}));
  EXPECT_EQ(testing::NameOf(voice_), "верно, место 2 из 5");
  ZUNTA_WAIT_UNTIL(!voice_->isVisible(), kWait);
  // Nobody sees it: it takes no room and no clicks.
  EXPECT_LE(voice_->width() * voice_->height(), 1);
  EXPECT_TRUE(voice_->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// Texts given in one turn of the event loop are one utterance, in order; a text given after the
// first was shown is an utterance of its own, even the same text again, each a showing of its own.
TEST_F(AnnouncerTest, TextsOfOneTurnAreSaidTogetherAndRepeatsAgain) {
  voice_->Say("верно, место 5 из 5");
  voice_->Say("");
  voice_->Say("Определение 3 из 24");
  ZUNTA_WAIT_EQ(said_.size(), 1u, kWait);
  EXPECT_FALSE(voice_->Pending());
  voice_->Say("неправильно, осталось 2 попытки");
  ZUNTA_WAIT_EQ(said_.size(), 2u, kWait);
  voice_->Say("неправильно, осталось 2 попытки");
  ZUNTA_WAIT_EQ(said_.size(), 3u, kWait);
  const std::vector<QString> expected = {"верно, место 5 из 5. Определение 3 из 24",
                                         "неправильно, осталось 2 попытки",
                                         "неправильно, осталось 2 попытки"};
  EXPECT_EQ(said_, expected);
  EXPECT_EQ(Shown(), expected);
  // Each showing follows a hiding, so that a reader meets every one as new.
  const std::vector<QAccessible::Event> types = reader_.Types(voice_);
  EXPECT_EQ(std::count(types.begin(), types.end(), QAccessible::ObjectShow), 3);
}

// An empty text says nothing at all.
TEST_F(AnnouncerTest, AnEmptyTextSaysNothing) {
  voice_->Say("");
  EXPECT_FALSE(voice_->Pending());
  voice_->Say("Вы выиграли");
  ZUNTA_WAIT_EQ(said_.size(), 1u, kWait);
  EXPECT_EQ(said_, (std::vector<QString>{"Вы выиграли"}));
}

}  // namespace
}  // namespace zunta
