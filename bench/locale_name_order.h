#pragma once
// A locale-aware, case-insensitive order of texture names as the window uses it: QCollator
// on the names decoded from Windows-1251, with each name's sort key made once.
#include <QCollator>
#include <QCollatorSortKey>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class LocaleNameOrder {
 public:
  LocaleNameOrder();
  int Compare(std::string_view a, std::string_view b);

 private:
  const QCollatorSortKey& KeyOf(std::string_view name);

  QCollator collator_;
  // Looked up by the viewed name itself, so a comparison allocates nothing.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  std::unordered_map<std::string, QCollatorSortKey, NameHash, std::equal_to<>> keys_;
};
