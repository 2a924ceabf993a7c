#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace zunta {

// What the window says aloud to a screen reader: a child that only a reader meets, in the role of
// a notification. Each text is said by giving it as the child's name and showing the child, then
// hiding it again: screen readers such as Orca speak a notification that shows, where they pass
// over a changed name or an alert inside a window.
//
// Texts given in one pass of the event loop are said as one, in order, parted by full stops: a
// reader reads the name only once the showing reaches it, and a second text renaming the child
// before then would be heard twice and the first not at all. For the same reason a text that
// follows closely waits a short while after the last one shown.
class Announcer : public QWidget {
  Q_OBJECT

 public:
  explicit Announcer(QWidget* parent);

  // Says `text` (nothing for an empty one) once the event loop comes round.
  void Say(const QString& text);
  // What it said last, and whether texts wait to be said.
  QString Text() const { return accessibleName(); }
  bool Pending() const { return !pending_.isEmpty(); }

 signals:
  // Each utterance as it is shown.
  void Said(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void SayPending();

  QStringList pending_;
  QTimer turn_;
  QTimer hide_;
  QElapsedTimer sinceShown_;
};

}  // namespace zunta
