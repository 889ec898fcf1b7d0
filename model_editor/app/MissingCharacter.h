#pragma once
// The message for a field whose text holds a character that Windows-1251 lacks, so that
// neither a save nor the dump writes it as '?'.
#include <string>

// `field` names the field, `character` is the character (UTF-8).
std::string MissingCharacterText(const std::string& field, const std::string& character);
