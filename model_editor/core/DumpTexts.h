#pragma once
// The texture list's file name and the progress texts of a dump, as the window and tavrin-cli
// both show them (UTF-8; %d and %s as FormatText and printf take them).
namespace dump_texts {

inline constexpr const char* kListFileName = "TexturesDump.txt";

inline constexpr const char* kNoFolder = "Папка для дампа не выбрана: нажмите F8 и выберите папку.";
inline constexpr const char* kCreating = "Создание списка текстур всех файлов *.ogf из:";
inline constexpr const char* kSearching = "Поиск файлов...";
inline constexpr const char* kDumping = "Дамп текстур...";
inline constexpr const char* kFound = "   Найдено:   %d";
inline constexpr const char* kRead = "   Прочитано: %d";
inline constexpr const char* kErrors = "   Ошибок:    %d";
inline constexpr const char* kFileError = "Error: Файл - \"%s\"";  // the path; its log follows
inline constexpr const char* kStopped = "Дамп прерван, список не записан.";
inline constexpr const char* kFailed = "Дамп прерван из-за ошибки (%s), список не записан.";
inline constexpr const char* kWriteFailed = "Ошибка: не удалось записать файл \"%s\": %s.";
inline constexpr const char* kDone = "Готово.";

}  // namespace dump_texts
