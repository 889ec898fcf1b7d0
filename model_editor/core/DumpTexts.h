#pragma once
// The texture list's file name and the progress texts of a dump, as the window and tavrin-cli
// both show them.
#include "messages/message.h"

namespace dump_texts {

inline constexpr const char* kListFileName = "TexturesDump.txt";

inline const messages::MessageForm kNoFolder{
    "Папка для дампа не выбрана: нажмите F8 и выберите папку.",
    "No folder to dump is chosen: press F8 and choose one."};
inline const messages::MessageForm kCreating{"Создание списка текстур всех файлов *.ogf из:",
                                             "Making the texture list of every *.ogf file in:"};
inline const messages::MessageForm kFolder{"\"{1}\"", "\"{1}\""};
inline const messages::MessageForm kSearching{"Поиск файлов...", "Searching for files..."};
inline const messages::MessageForm kDumping{"Дамп текстур...", "Dumping the textures..."};
inline const messages::MessageForm kFound{"   Найдено:   {1}", "   Found:  {1}"};
inline const messages::MessageForm kRead{"   Прочитано: {1}", "   Read:   {1}"};
inline const messages::MessageForm kErrors{"   Ошибок:    {1}", "   Errors: {1}"};
// The window's line for a model that could not be read (its messages follow); the window's
// Russian starts in English.
inline const messages::MessageForm kFileError{"Error: Файл - \"{1}\"", "Error: file \"{1}\""};
// tavrin-cli's line for it: all Russian in a Russian run.
inline const messages::MessageForm kFileErrorLine{"Ошибка: Файл - \"{1}\"", "Error: file \"{1}\""};
inline const messages::MessageForm kStopped{"Дамп прерван, список не записан.",
                                            "The dump was stopped; the list is not written."};
// The reason, rendered, goes in.
inline const messages::MessageForm kFailed{
    "Дамп прерван из-за ошибки ({1}), список не записан.",
    "The dump stopped on an error ({1}); the list is not written."};
inline const messages::MessageForm kWriteFailed{"Ошибка: не удалось записать файл \"{1}\": {2}.",
                                                "Error: cannot write the file \"{1}\": {2}."};
inline const messages::MessageForm kDone{"Готово.", "Done."};

}  // namespace dump_texts
