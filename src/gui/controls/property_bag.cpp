/*
 * Keeps a control's properties in a vector searched from the front, which preserves the order of
 * writing. Read and Contains go through Find; Write searches by itself because it changes the
 * entry it finds.
 */
#include "gui/controls/property_bag.h"

namespace zunta {

// The pointer leads into entries_, so a later Write that appends can invalidate it.
const QVariant* PropertyBag::Find(const QString& key) const {
  for (const auto& [name, value] : entries_) {
    if (name.compare(key, Qt::CaseInsensitive) == 0) return &value;
  }
  return nullptr;
}

QVariant PropertyBag::Read(const QString& key, const QVariant& defaultValue) const {
  const QVariant* stored = Find(key);
  if (stored == nullptr) return defaultValue;
  if (!defaultValue.isValid()) return *stored;
  QVariant converted = *stored;
  // With a default of 0u, a stored "12" reads as 12, while "abc" fails to convert and gives 0.
  if (!converted.convert(defaultValue.metaType())) return defaultValue;
  return converted;
}

void PropertyBag::Write(const QString& key, const QVariant& value, const QVariant& defaultValue) {
  if (!value.isValid()) return;
  if (defaultValue.isValid() && value == defaultValue) return;
  for (auto& [name, stored] : entries_) {
    if (name.compare(key, Qt::CaseInsensitive) == 0) {
      stored = value;
      return;
    }
  }
  entries_.emplace_back(key, value);
}

bool PropertyBag::Contains(const QString& key) const {
  return Find(key) != nullptr;
}

QStringList PropertyBag::Keys() const {
  QStringList keys;
  for (const auto& entry : entries_) keys.push_back(entry.first);
  return keys;
}

}  // namespace zunta
