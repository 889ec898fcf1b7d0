#pragma once
// Numbers as upper-case hexadecimal text, zero-padded, as the programs show checksums, record
// types and unexpected bytes.
#include <cstdint>
#include <string>

namespace byte_utils {

std::string HexByte(std::uint8_t value);  // "0A"
std::string HexU32(std::uint32_t value);  // "0000BEEF"

}  // namespace byte_utils
