#include "gui/ui/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <algorithm>

namespace zunta {

namespace {

QAccessibleInterface* AnnouncerInterface(const QString& key, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr || key != QLatin1String("zunta::Announcer")) return nullptr;
  return new QAccessibleWidget(widget, QAccessible::Notification);  // owned by the cache
}

void InstallAnnouncerAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(&AnnouncerInterface);
    return true;
  }();
  (void)installed;
}

// The least time between two showings, for a reader to have read the name of the first.
constexpr qint64 kGapMs = 250;
// How long a text stays shown; the next text hides it sooner.
constexpr int kShownMs = 1500;

}  // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
  InstallAnnouncerAccessibility();
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  // Out of sight when shown: one transparent pixel in the window's corner.
  setGeometry(0, 0, 1, 1);
  hide();
  turn_.setSingleShot(true);
  hide_.setSingleShot(true);
  connect(&turn_, &QTimer::timeout, this, &Announcer::SayPending);
  connect(&hide_, &QTimer::timeout, this, &QWidget::hide);
}

void Announcer::Say(const QString& text) {
  if (text.isEmpty()) return;
  pending_.append(text);
  if (turn_.isActive()) return;
  const qint64 since = sinceShown_.isValid() ? sinceShown_.elapsed() : kGapMs;
  turn_.start(static_cast<int>(std::max<qint64>(0, kGapMs - since)));
}

void Announcer::SayPending() {
  if (pending_.isEmpty()) return;
  const QString text = pending_.join(QStringLiteral(". "));
  pending_.clear();
  // Hidden first, so that showing it again is a new showing even for the same text.
  hide();
  setAccessibleName(text);
  show();
  sinceShown_.start();
  hide_.start(kShownMs);
  emit Said(text);
}

void Announcer::paintEvent(QPaintEvent* /*event*/) {
  // Nothing to see.
}

}  // namespace zunta
