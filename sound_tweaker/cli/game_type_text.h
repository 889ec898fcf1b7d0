#pragma once
// The sound type as the command line and the CSV tables write it: the name of its entry in the
// type list, or its value as 0x and eight hexadecimal digits when the list has none.
#include <cstdint>
#include <optional>
#include <string>

namespace kelbrin::cli {

std::string GameTypeText(uint32_t gameType);

// A name of the list (any letter case) or the value of one of its entries as 0xHEX; nothing
// for anything else.
std::optional<uint32_t> ListedGameType(const std::string& text);

}  // namespace kelbrin::cli
