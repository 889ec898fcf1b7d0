#pragma once
// A locale-aware, case-insensitive order of texture names as the window uses it: QCollator
// on the names decoded from Windows-1251, with each name's sort key made once.
#include <QCollator>
#include <QCollatorSortKey>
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
  std::unordered_map<std::string, QCollatorSortKey> keys_;
};
