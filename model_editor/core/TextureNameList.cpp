#include "TextureNameList.h"

void TextureNameList::Add(const std::string& name) {
  if (seen_.contains(name)) return;
  const std::string& stored = *seen_.insert(name).first;
  // An equal name already kept (a case variant) wins: insert leaves it in place.
  kept_.insert(stored);
}

std::vector<std::string> TextureNameList::Names() const {
  return std::vector<std::string>(kept_.begin(), kept_.end());
}

std::string TextureNameList::Text() const {
  std::size_t size = 0;
  for (std::string_view name : kept_) size += name.size() + 2;
  std::string text;
  text.reserve(size);
  for (std::string_view name : kept_) {
    text += name;
    text += "\r\n";
  }
  return text;
}
