#pragma once
// Well-formed UTF-8, as the tools' JSON and tables take text: no overlong forms, no
// surrogates, nothing above U+10FFFF.
#include <cstddef>
#include <optional>
#include <string_view>

namespace cli_support {

// Length of the well-formed UTF-8 sequence at `pos`, or 0 when the byte there starts none.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos);

// Where the first byte that starts no well-formed sequence is, or nothing when all are.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view text);

// Whether the text holds a well-formed sequence of two bytes or more: a sign it was written as
// UTF-8, which a text of a single-byte code page almost never shows by chance.
bool HoldsMultiByteUtf8(std::string_view text);

}  // namespace cli_support
