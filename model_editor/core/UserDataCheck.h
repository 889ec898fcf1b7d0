#pragma once
// A model's user data as the game's settings reader takes it when the object spawns: line by
// line, comments (';' or '//' outside quotes) dropped, "#include" lines read at once, "[name]"
// starting a section, "[name]:parent,..." copying earlier sections. What makes that reader
// stop the game is reported with its line; a key without a value, a line before any section
// and anything else it takes quietly are not.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "messages/message.h"

namespace tavrin {

// The text of a file an include names, by its path below the game's config folder ('\'
// separated); nothing when the game would not find it.
using IncludedFileReader = std::function<std::optional<std::string>(const std::string& path)>;

// Without `readIncluded` includes are not followed, and as the sections they would add are
// unknown, parents are not looked for after the first include.
[[nodiscard]] messages::Messages CheckUserData(std::string_view text,
                                               const IncludedFileReader& readIncluded);

}  // namespace tavrin
