#pragma once
// The order of texture names in the dump list: the user's locale, ignoring case, on the names
// decoded from Windows-1251. Each name is decoded and folded once (and its sort key made
// once, where the toolkit's keys can be trusted), since one name is compared many times.
#include <QCollator>
#include <QCollatorSortKey>
#include <QString>
#include <functional>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

class NameCollation {
 public:
  NameCollation();
  int Compare(std::string_view a, std::string_view b);

 private:
  struct Prepared {
    QString folded;
    std::optional<QCollatorSortKey> key;
  };
  const Prepared& Prepare(std::string_view name);

  QCollator collator_;
  // Looked up by the viewed name itself, so a comparison allocates nothing.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  // The cached names and their map nodes come from one arena (declared first, so it outlives
  // the map): one allocation per many names while the run goes, and a handful of frees at its end.
  std::pmr::monotonic_buffer_resource arena_;
  std::pmr::unordered_map<std::pmr::string, Prepared, NameHash, std::equal_to<>> names_{&arena_};
};
