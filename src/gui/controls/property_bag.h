#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

#include "core/text/currency.h"

namespace zunta {

// The stored design-time properties of a control: key and value pairs, keys compared without
// regard to letter case, kept in the order they were written. A control reads them with a default
// for every key and writes only the values that differ from their defaults.
class PropertyBag {
 public:
  // The value stored under `key`, converted to the type of `defaultValue`; the default when the
  // key is absent or its value cannot be converted. An invalid default returns the value as stored.
  QVariant Read(const QString& key, const QVariant& defaultValue) const;

  // Stores `value` under `key`, unless it equals the valid `defaultValue` or is itself invalid.
  // Writing a key again replaces its value in place.
  void Write(const QString& key, const QVariant& value, const QVariant& defaultValue = {});

  // Whether a value is stored under `key`.
  bool Contains(const QString& key) const;

  // The stored keys in the order they were first written.
  QStringList Keys() const;

 private:
  const QVariant* Find(const QString& key) const;

  std::vector<std::pair<QString, QVariant>> entries_;
};

}  // namespace zunta

// Fixed-point values (the time indicator's end times) are stored as they are.
Q_DECLARE_METATYPE(zunta::Currency)
