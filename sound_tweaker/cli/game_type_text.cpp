#include "game_type_text.h"

#include <strings.h>

#include <charconv>
#include <cstdio>

#include "sound_attributes.h"

namespace kelbrin::cli {

std::string GameTypeText(uint32_t gameType) {
  const int index = GameTypeIndexOf(gameType);
  if (GameTypeValues[index] == gameType) return GameTypeNames[index];
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", gameType);
  return text;
}

std::optional<uint32_t> ListedGameType(const std::string& text) {
  for (int i = 0; i < kGameTypeCount; ++i) {
    if (strcasecmp(text.c_str(), GameTypeNames[i]) == 0) return GameTypeValues[i];
  }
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
