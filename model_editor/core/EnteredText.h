#pragma once
// The one rule for a string the user enters for a model or the texture list (a window field, a
// tavrin-cli option, a table cell): it becomes Windows-1251 bytes exactly, and a character
// the code page lacks or a control character (U+0000 to U+001F) refuses it. A NUL would end
// the string in the file early and push the rest of it into the next field; the others
// would break a line of the texture list or hide in a name.
#include <optional>
#include <string>
#include <string_view>

#include "Cp1251.h"

// `kept`: the bytes the string holds now. A text that encodes to exactly these bytes is the
// string unchanged and keeps them, whatever they hold.
Cp1251Encoding EncodeEnteredText(std::string_view utf8,
                                 std::optional<std::string_view> kept = std::nullopt);

// Whether a name the game looks a file up by (a texture, shader, motion reference or LOD
// reference) starts or ends with a space: the game's paths never do, so one there is a slip
// that would make the name find nothing.
bool HasBlankAtEnd(std::string_view name);

// The refused character as a message names it: the character itself, or "U+0009" and the
// like for a control character, which would not show.
std::string RefusedCharacterName(const Cp1251Encoding& refused);
