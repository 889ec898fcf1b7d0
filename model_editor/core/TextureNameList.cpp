#include "TextureNameList.h"

#include <utility>

void TextureNameList::Add(const std::string& name) {
  if (seen_.contains(name)) return;
  const std::string& stored = *seen_.insert(name).first;
  // An equal name already kept (a case variant) wins: insert leaves it in place.
  kept_.insert(stored);
}

std::vector<std::string> TextureNameList::TakeNames() {
  std::vector<std::string> names;
  names.reserve(kept_.size());
  for (std::string_view name : kept_) {
    // The view is used for the last time here: its node leaves `seen_` with the bytes.
    names.push_back(std::move(seen_.extract(seen_.find(name)).value()));
  }
  kept_.clear();
  seen_.clear();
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
