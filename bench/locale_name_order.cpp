/*
 * Orders names by QCollator sort keys, made once per name and cached, and breaks collator ties
 * with CompareNamesIgnoringCase.
 */
#include "locale_name_order.h"

#include "model_editor/core/Cp1251.h"
#include "model_editor/core/TextureDump.h"

LocaleNameOrder::LocaleNameOrder() : collator_(QLocale()) {
  collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

int LocaleNameOrder::Compare(std::string_view a, std::string_view b) {
  const int order = KeyOf(a).compare(KeyOf(b));
  // Names the collator holds equal for other reasons than case stay apart.
  return order != 0 ? order : CompareNamesIgnoringCase(a, b);
}

// Returns a reference into the node-based map, which stays valid when another name is inserted, so
// Compare can hold a's key while it fetches b's.
const QCollatorSortKey& LocaleNameOrder::KeyOf(std::string_view name) {
  auto found = keys_.find(name);
  if (found != keys_.end()) return found->second;
  const QString text = QString::fromStdU16String(Cp1251ToUtf16(name));
  return keys_.emplace(std::string(name), collator_.sortKey(text)).first->second;
}
