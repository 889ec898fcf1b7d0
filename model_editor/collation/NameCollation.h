#pragma once
// The order of texture names in the dump list: the user's locale, ignoring case, on the names
// decoded from Windows-1251. Sort keys are cached, since one name is compared many times.
#include <QCollator>
#include <QCollatorSortKey>
#include <string>
#include <string_view>
#include <unordered_map>

class NameCollation {
 public:
  NameCollation();
  int Compare(std::string_view a, std::string_view b);

 private:
  const QCollatorSortKey& KeyOf(std::string_view name);

  QCollator collator_;
  std::unordered_map<std::string, QCollatorSortKey> keys_;
};
