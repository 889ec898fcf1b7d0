#include "TextureNameList.h"

#include <cstring>
#include <utility>

void TextureNameList::Add(const std::string& name) {
  if (seen_.contains(name)) return;
  const auto [kept, added] = kept_.insert(name);
  if (added) {
    seen_.insert(*kept);
    return;
  }
  // An equal name already kept (a case variant) wins; this form is only remembered as seen.
  char* copy = static_cast<char*>(nodes_.allocate(name.size(), 1));
  std::memcpy(copy, name.data(), name.size());
  seen_.emplace(copy, name.size());
}

std::vector<std::string> TextureNameList::TakeNames() {
  // The views point into the names about to move.
  seen_.clear();
  std::vector<std::string> names;
  names.reserve(kept_.size());
  while (!kept_.empty()) names.push_back(std::move(kept_.extract(kept_.begin()).value()));
  return names;
}

std::string TextureNameList::Text(const std::vector<std::string>& names) {
  std::size_t size = 0;
  for (const std::string& name : names) size += name.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& name : names) {
    text += name;
    text += "\r\n";
  }
  return text;
}
