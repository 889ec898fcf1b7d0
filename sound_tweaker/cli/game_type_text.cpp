/*
 * Converts sound type values to and from the text used on the command line and in tables, through
 * the parallel lists GameTypeValues and GameTypeNames. An unlisted value is written as hex, but
 * only listed values are read back.
 */
#include "game_type_text.h"

#include <charconv>

#include "byte_utils/ascii_case.h"
#include "byte_utils/hex_text.h"
#include "sound_attributes.h"

namespace kelbrin::cli {

std::string GameTypeText(uint32_t gameType) {
  const int index = GameTypeIndexOf(gameType);
  // The index is checked against the value, because GameTypeIndexOf may return an entry that does
  // not hold it.
  if (GameTypeValues[index] == gameType) return GameTypeNames[index];
  return "0x" + byte_utils::HexU32(gameType);
}

std::optional<uint32_t> ListedGameType(const std::string& text) {
  for (int i = 0; i < kGameTypeCount; ++i) {
    if (byte_utils::EqualIgnoringAsciiCase(text, GameTypeNames[i])) return GameTypeValues[i];
  }
  // "0x" alone is rejected by the length test. from_chars must consume every digit, so "0x1g" and
  // values over 32 bits fail, and a parsed value counts only if it is in the list.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    uint32_t value = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data() + 2, last, value, 16);
    if (error == std::errc() && end == last) {
      for (uint32_t known : GameTypeValues) {
        if (known == value) return value;
      }
    }
  }
  return std::nullopt;
}

}  // namespace kelbrin::cli
