#pragma once
// The Windows-1251 code page, both ways. Game strings are raw bytes in this code page; only the
// window converts them for display. Every byte value except 0 survives a round trip, including
// 0x98, which the code page leaves undefined and which is carried as U+0098.
#include <string>
#include <string_view>

// Each byte becomes one UTF-16 code unit.
std::u16string Cp1251ToUtf16(std::string_view bytes);

// Each character becomes one byte; a character the code page cannot hold (a surrogate pair
// counts as one character) becomes '?'.
std::string Utf16ToCp1251(std::u16string_view text);

// The same through UTF-8; an ill-formed UTF-8 sequence becomes '?' like an unmappable character.
std::string Cp1251ToUtf8(std::string_view bytes);
std::string Utf8ToCp1251(std::string_view text);

// Text (UTF-8) as Windows-1251 bytes where every character has a byte. A text that would lose a
// character is refused rather than saved with a '?' in its place: `missing` then holds the first
// such character (UTF-8; U+FFFD for an ill-formed sequence), and is empty on success.
// Whether the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view bytes);

struct Cp1251Encoding {
  std::string bytes;
  std::string missing;   // the refused character (UTF-8); empty on success
  bool control = false;  // it was refused as a control character (EncodeEnteredText)
  bool Complete() const { return missing.empty(); }
};
Cp1251Encoding EncodeCp1251Exactly(std::string_view utf8);
