#pragma once

// What a screen reader would hear: every accessibility event the program raises while a
// ReaderEvents lives, with the name its object had at that moment.

#include <QAccessible>
#include <QPointer>
#include <QString>
#include <vector>

namespace zunta::testing {

class ReaderEvents {
 public:
  struct Heard {
    QPointer<QObject> object;
    QAccessible::Event type;
    QString name;
    // For a change of text: where, and the texts taken out and put in.
    int position = -1;
    QString removed;
    QString inserted;
  };

  // Qt hands events on only while it believes a reader is there.
  ReaderEvents() : wasActive_(QAccessible::isActive()) {
    current_ = this;
    previous_ = QAccessible::installUpdateHandler(&Record);
    QAccessible::setActive(true);
  }
  ~ReaderEvents() {
    QAccessible::setActive(wasActive_);
    QAccessible::installUpdateHandler(previous_);
    current_ = nullptr;
  }
  ReaderEvents(const ReaderEvents&) = delete;
  ReaderEvents& operator=(const ReaderEvents&) = delete;

  // The names `object` had at each of its events of `type`, in order.
  std::vector<QString> Names(const QObject* object, QAccessible::Event type) const {
    std::vector<QString> names;
    for (const Heard& heard : heard_) {
      if (heard.object == object && heard.type == type) names.push_back(heard.name);
    }
    return names;
  }
  // The types of the events of `object`, in order.
  std::vector<QAccessible::Event> Types(const QObject* object) const {
    std::vector<QAccessible::Event> types;
    for (const Heard& heard : heard_) {
      if (heard.object == object) types.push_back(heard.type);
    }
    return types;
  }
  // Every event of `object`, in order.
  std::vector<Heard> Of(const QObject* object) const {
    std::vector<Heard> of;
    for (const Heard& heard : heard_) {
      if (heard.object == object) of.push_back(heard);
    }
    return of;
  }
  void Clear() { heard_.clear(); }

 private:
  static void Record(QAccessibleEvent* event) {
    if (current_ == nullptr) return;
    QString name;
    if (QAccessibleInterface* iface = event->accessibleInterface()) {
      name = iface->text(QAccessible::Name);
    }
    Heard heard;
    heard.object = event->object();
    heard.type = event->type();
    heard.name = name;
    switch (event->type()) {
      case QAccessible::TextInserted: {
        const auto* change = static_cast<const QAccessibleTextInsertEvent*>(event);
        heard.position = change->changePosition();
        heard.inserted = change->textInserted();
        break;
      }
      case QAccessible::TextRemoved: {
        const auto* change = static_cast<const QAccessibleTextRemoveEvent*>(event);
        heard.position = change->changePosition();
        heard.removed = change->textRemoved();
        break;
      }
      case QAccessible::TextUpdated: {
        const auto* change = static_cast<const QAccessibleTextUpdateEvent*>(event);
        heard.position = change->changePosition();
        heard.removed = change->textRemoved();
        heard.inserted = change->textInserted();
        break;
      }
      default:
        break;
    }
    current_->heard_.push_back(heard);
  }

  // The handler Qt calls is a plain function; it reaches the one recorder alive.
  static inline ReaderEvents* current_ = nullptr;
  bool wasActive_ = false;
  QAccessible::UpdateHandler previous_ = nullptr;
  std::vector<Heard> heard_;
};

// The interface a reader gets for `object`, and its name, description and role.
inline QString NameOf(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  return iface == nullptr ? QString() : iface->text(QAccessible::Name);
}
inline QString DescriptionOf(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  return iface == nullptr ? QString() : iface->text(QAccessible::Description);
}
inline QAccessible::Role RoleOf(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  return iface == nullptr ? QAccessible::NoRole : iface->role();
}

}  // namespace zunta::testing
