#include "NameCollation.h"

#include <tuple>

#include "model_editor/core/Cp1251.h"
#include "model_editor/core/TextureDump.h"

namespace {

// The toolkit's Windows sort keys (Qt 6.4) do not hold: two keys of one and the same folded
// text compare unequal (the key is sized in characters but filled in bytes, leaving its end
// unwritten), so case variants would not be one name. There the collator compares the folded
// names themselves, by the same rules.
#ifdef Q_OS_WIN
constexpr bool kSortKeysHold = false;
#else
constexpr bool kSortKeysHold = true;
#endif

}  // namespace

NameCollation::NameCollation() : collator_(QLocale()) {
  collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

int NameCollation::Compare(std::string_view a, std::string_view b) {
  const Prepared& first = Prepare(a);
  const Prepared& second = Prepare(b);
  const int order = kSortKeysHold ? first.key->compare(*second.key)
                                  : collator_.compare(first.folded, second.folded);
  if (order != 0) return order;
  // The collator may also ignore marks such as a soft hyphen; only case may make two names one.
  return CompareNamesIgnoringCase(a, b);
}

const NameCollation::Prepared& NameCollation::Prepare(std::string_view name) {
  auto found = names_.find(name);
  if (found != names_.end()) return found->second;
  // Folded first: in the C locale the collator's sort keys are the bare text, case and all.
  Prepared prepared{QString::fromStdU16String(Cp1251ToUtf16(name)).toCaseFolded(), std::nullopt};
  if (kSortKeysHold) prepared.key = collator_.sortKey(prepared.folded);
  return names_
      .emplace(std::piecewise_construct, std::forward_as_tuple(name),
               std::forward_as_tuple(std::move(prepared)))
      .first->second;
}
