#include "MissingCharacter.h"

#include "model_editor/core/EnteredText.h"
#include "model_editor/core/LogMessage.h"

std::string BlankAtEndText(const std::string& field) {
  return FormatText("Поле \"%s\" начинается или кончается пробелом; имена файлов игры так не "
                    "пишутся.",
                    {field});
}

std::string MissingCharacterText(const std::string& field, const Cp1251Encoding& refused) {
  if (refused.control) {
    return FormatText("Поле \"%s\" содержит управляющий символ %s, которого в нём быть не может.",
                      {field, RefusedCharacterName(refused)});
  }
  return FormatText("Поле \"%s\" содержит символ \"%s\", которого нет в кодировке Windows-1251.",
                    {field, refused.missing});
}
