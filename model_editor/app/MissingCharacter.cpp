#include "MissingCharacter.h"

#include "model_editor/core/LogMessage.h"

std::string MissingCharacterText(const std::string& field, const std::string& character) {
  return FormatText("Поле \"%s\" содержит символ \"%s\", которого нет в кодировке Windows-1251.",
                    {field, character});
}
