#include "NameCollation.h"

#include <tuple>

#include "model_editor/core/Cp1251.h"
#include "model_editor/core/TextureDump.h"

NameCollation::NameCollation() : collator_(QLocale()) {
  collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

int NameCollation::Compare(std::string_view a, std::string_view b) {
  const int order = KeyOf(a).compare(KeyOf(b));
  if (order != 0) return order;
  // The collator may also ignore marks such as a soft hyphen; only case may make two names one.
  return CompareNamesIgnoringCase(a, b);
}

const QCollatorSortKey& NameCollation::KeyOf(std::string_view name) {
  auto found = keys_.find(name);
  if (found != keys_.end()) return found->second;
  // Folded first: in the C locale the collator's sort keys are the bare text, case and all.
  const QString text = QString::fromStdU16String(Cp1251ToUtf16(name)).toCaseFolded();
  return keys_
      .emplace(std::piecewise_construct, std::forward_as_tuple(name),
               std::forward_as_tuple(collator_.sortKey(text)))
      .first->second;
}
