#include "EnteredText.h"

#include <cstdio>

namespace {

// In UTF-8 a byte below 0x20 is always that control character itself.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20; }

}  // namespace

Cp1251Encoding EncodeEnteredText(std::string_view utf8, std::optional<std::string_view> kept) {
  if (kept) {
    Cp1251Encoding same = EncodeCp1251Exactly(utf8);
    if (same.Complete() && same.bytes == *kept) return same;
  }
  std::size_t control = 0;
  while (control < utf8.size() && !IsControl(utf8[control])) ++control;
  // Whichever comes first is named: a character the code page lacks before the control one.
  Cp1251Encoding result = EncodeCp1251Exactly(utf8.substr(0, control));
  if (!result.Complete() || control == utf8.size()) return result;
  result.bytes.clear();
  result.missing.assign(1, utf8[control]);
  result.control = true;
  return result;
}

bool HasBlankAtEnd(std::string_view name) {
  return !name.empty() && (name.front() == ' ' || name.back() == ' ');
}

std::string RefusedCharacterName(const Cp1251Encoding& refused) {
  if (!refused.control || refused.missing.empty()) return refused.missing;
  char name[8];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned char>(refused.missing[0]));
  return name;
}
