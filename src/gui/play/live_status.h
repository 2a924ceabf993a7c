#pragma once

#include <QString>
#include <QWidget>

namespace zunta {

// A status node that only a screen reader meets: it takes one transparent pixel of its window and
// says every text given to it, by a change of its name, also when the text is the one it said
// last (a marker that cannot move further is announced again where it stays).
class LiveStatus : public QWidget {
  Q_OBJECT

 public:
  explicit LiveStatus(QWidget* parent);

  void Announce(const QString& text);
  // What it said last.
  QString Text() const { return accessibleName(); }

 signals:
  // Each text as it is said.
  void Announced(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace zunta
