#pragma once
// What the window says in its status hint and its boxes, and how it renders what the core
// returns: the window speaks Russian, and a load's or a save's messages are shown one a line
// (CR LF between them).
#include <string>

#include "messages/message.h"

namespace tavrin {

// The status after a load or a save: the file's path, then what happened; {2} holds the core's
// messages, rendered.
inline const messages::MessageForm kStatusRead{"Файл:\r\n{1}.\r\nУспешно прочитан!",
                                               "File:\r\n{1}.\r\nRead successfully!"};
inline const messages::MessageForm kStatusSaved{"Файл:\r\n{1}.\r\nУспешно сохранён!",
                                                "File:\r\n{1}.\r\nSaved successfully!"};
inline const messages::MessageForm kStatusReadFailed{"Файл:\r\n{1}.\r\nОшибка чтения!\r\n{2}",
                                                     "File:\r\n{1}.\r\nRead error!\r\n{2}"};
inline const messages::MessageForm kStatusWriteFailed{"Файл:\r\n{1}.\r\nОшибка записи!\r\n{2}",
                                                      "File:\r\n{1}.\r\nWrite error!\r\n{2}"};
inline const messages::MessageForm kStatusChangedNotSaved{
    "Файл:\r\n{1}.\r\nНе сохранён: файл изменён другой программой.",
    "File:\r\n{1}.\r\nNot saved: another program changed the file."};
inline const messages::MessageForm kStatusChangedUnreadable{
    "Файл:\r\n{1}.\r\nНе сохранён: файл, изменённый другой программой, не читается.\r\n{2}",
    "File:\r\n{1}.\r\nNot saved: the file another program changed cannot be read.\r\n{2}"};

// A field whose text cannot be stored; {1} names the field.
inline const messages::MessageForm kFieldBlankAtEnd{
    "Поле \"{1}\" начинается или кончается пробелом; имена файлов игры так не пишутся.",
    "The field \"{1}\" starts or ends with a space, which no file name of the game does."};
inline const messages::MessageForm kFieldControlCharacter{
    "Поле \"{1}\" содержит управляющий символ {2}, которого в нём быть не может.",
    "The field \"{1}\" holds the control character {2}, which it cannot hold."};
inline const messages::MessageForm kFieldMissingCharacter{
    "Поле \"{1}\" содержит символ \"{2}\", которого нет в кодировке Windows-1251.",
    "The field \"{1}\" holds the character \"{2}\", which Windows-1251 cannot encode."};
// The field's refusal, rendered, and what was therefore not done.
inline const messages::MessageForm kFileUnchanged{"{1} Файл не изменён.",
                                                  "{1} The file is unchanged."};
inline const messages::MessageForm kListNotWritten{"{1} Список не записан.",
                                                   "{1} The list is not written."};

// The message as the window shows it.
inline std::string WindowText(const messages::Message& message) {
  return messages::Render(message, messages::Language::kRussian);
}

// The core's messages as the window shows them, one a line.
inline std::string WindowLines(const messages::Messages& problems) {
  return messages::Render(problems, messages::Language::kRussian, "\r\n");
}

}  // namespace tavrin
