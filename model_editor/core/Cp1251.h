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
