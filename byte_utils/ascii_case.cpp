/*
 * Folds only A to Z to lower case, so every other byte must match exactly. HasExtension compares
 * the last extension.size() bytes of the name, so "MODEL.OGF" matches ".ogf".
 */
#include "ascii_case.h"

namespace byte_utils {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

bool HasExtension(std::string_view name, std::string_view extension) {
  return name.size() >= extension.size() &&
         EqualIgnoringAsciiCase(name.substr(name.size() - extension.size()), extension);
}

}  // namespace byte_utils
