#include "Language.h"

#include "TextPatterns.h"
#include "cli_support/parsed_args.h"

namespace {

Language Current = Language::kRussian;

// The tool's own texts in Russian. What is not here stays as written (names of options,
// columns and files are not translated).
constexpr TextPattern kRussianFrame[] = {
    // Summaries and outcomes of a batch.
    {"%d models: %d would be written, %d failed, %d unchanged, %d skipped",
     "моделей: %d; будет записано: %d, с ошибкой: %d, без изменений: %d, пропущено: %d"},
    {"%d models: %d would be written, %d failed, %d unchanged",
     "моделей: %d; будет записано: %d, с ошибкой: %d, без изменений: %d"},
    {"%d models: %d written, %d failed, %d unchanged, %d skipped",
     "моделей: %d; записано: %d, с ошибкой: %d, без изменений: %d, пропущено: %d"},
    {"%d models: %d written, %d failed, %d unchanged",
     "моделей: %d; записано: %d, с ошибкой: %d, без изменений: %d"},
    {"interrupted: stopped after the last file listed; the others were not looked at",
     "прервано: остановлено после последнего названного файла; остальные не просмотрены"},
    {"%s: a write of this file was interrupted part-way earlier; its old bytes were put back "
     "from %s",
     "%s: запись этого файла была прервана на полпути; его прежние байты восстановлены из %s"},
    {"not written", "не записан"},
    {"changed by another program since it was read",
     "изменён другой программой после того, как был прочитан"},
    {"deleted or moved by another program since it was read",
     "удалён или перемещён другой программой после того, как был прочитан"},
    {"unchanged", "без изменений"},
    {"no path", "нет пути"},
    {"would change %s", "изменится: %s"},
    {"%s: not written: %s", "%s: не записан: %s"},
    {"%s of child %d", "%s элемента № %d"},
    {"skipped, exported with an error: %s", "пропущен, выгружен с ошибкой: %s"},
    {"%s: no such folder; every texture is listed as missing",
     "%s: нет такой папки; все текстуры перечислены как отсутствующие"},
    // Import's rows.
    {"row %d: %s", "строка %d: %s"},
    {"rows %s: %s", "строки %s: %s"},
    {"row %d", "строка %d"},
    {"%s: rows %s give different values; give it on the model's first row (child 0) alone, "
     "or the same on each of its rows",
     "%s: в строках %s разные значения; задайте его только в первой строке модели (child 0) "
     "или одинаково во всех её строках"},
    {"%s: rows %s give different values", "%s: в строках %s разные значения"},
    {"%s starts or ends with a space, which no file name of the game does",
     "%s начинается или кончается пробелом, а имена файлов игры так не пишутся"},
    {"a texture or shader needs a child", "для texture или shader нужен child"},
    {"child: '%s' is not a child index", "child: «%s» не номер элемента"},
    {"child %d does not exist; the model has %d children",
     "элемента № %d нет; в модели элементов: %d"},
    {"the row has %d fields, the header %d", "полей в строке: %d, в заголовке: %d"},
    // Reading a table.
    {"%s: line %d: a quoted field is not closed", "%s: строка %d: поле в кавычках не закрыто"},
    {"%s: line %d: text after the closing quote of a field",
     "%s: строка %d: текст после закрывающей кавычки поля"},
    {"%s: line %d: the table is not UTF-8 text; save it as UTF-8 (\"CSV UTF-8\")",
     "%s: строка %d: таблица не в UTF-8; сохраните её как UTF-8 («CSV UTF-8»)"},
    {"%s: cannot be read: %s", "%s: не читается: %s"},
    {"%s: not a CSV table; save it as CSV (UTF-8)",
     "%s: это не таблица CSV; сохраните её как CSV (UTF-8)"},
    {"%s: the header names the column '%s' twice", "%s: в заголовке дважды столбец «%s»"},
    {"%s: the header has no column '%s'", "%s: в заголовке нет столбца «%s»"},
    {"%s: the header has none of the columns %s", "%s: в заголовке нет ни одного из столбцов %s"},
    {"%s: the columns 'texture' and 'shader' need the column 'child'",
     "%s: для столбцов «texture» и «shader» нужен столбец «child»"},
    // The command line.
    {"Try '%s --help'.", "Справка: «%s --help»."},
    {"unknown command '%s'", "неизвестная команда «%s»"},
    {"unknown option '%s'", "неизвестный параметр «%s»"},
    {"option '%s' is given more than once", "параметр «%s» задан больше одного раза"},
    {"option '%s' takes no value", "параметр «%s» не принимает значения"},
    {"option '%s' needs a value", "параметру «%s» нужно значение"},
    {"'%s' is not a folder", "«%s» не является папкой"},
    {"no model file given", "не задан файл модели"},
    {"nothing to set", "нечего изменять"},
    {"%s takes exactly one model file", "%s принимает ровно один файл модели"},
    {"%s takes exactly one folder", "%s принимает ровно одну папку"},
    {"%s takes exactly one CSV file", "%s принимает ровно один файл CSV"},
    {"--from and --to are required", "нужны --from и --to"},
    {"--from needs a texture name", "--from: нужно имя текстуры"},
    {"--prefix and --no-prefix exclude each other", "--prefix и --no-prefix исключают друг друга"},
    {"--output needs a file name", "--output: нужно имя файла"},
    {"%s wants INDEX=NAME, got '%s'", "%s: нужно НОМЕР=ИМЯ, задано «%s»"},
    {"%s: '%s' is not a child index", "%s: «%s» не номер элемента"},
    {"%s: child %d is given twice", "%s: элемент № %d задан дважды"},
    {"%s: child %d does not exist; the model has %d children",
     "%s: элемента № %d нет; в модели элементов: %d"},
    {"%s holds the character \"%s\", which Windows-1251 cannot encode",
     "%s содержит символ «%s», которого нет в кодировке Windows-1251"},
    {"%s holds the control character %s, which a game string cannot hold",
     "%s содержит управляющий символ %s, недопустимый в строке игры"},
    // User data, motion references and LOD reference.
    {"%s: the model has no motion reference '%s'", "%s: в модели нет ссылки на анимации «%s»"},
    {"%s does not go with --replace-motion-ref", "%s несовместим с --replace-motion-ref"},
    {"--replace-motion-ref wants OLD=NEW, got '%s'",
     "--replace-motion-ref: нужно СТАРОЕ=НОВОЕ, задано «%s»"},
    {"-r goes with --replace-motion-ref", "-r задаётся только с --replace-motion-ref"},
    {"%s: a name holds no ','", "%s: в имени не может быть запятой"},
    {"%s: an empty name between commas", "%s: пустое имя между запятыми"},
    {"%s needs a name", "%s: нужно имя"},
    {"--lod: a reference holds no line break", "--lod: в ссылке не может быть перевода строки"},
    {"--userdata holds a zero byte", "--userdata содержит нулевой байт"},
};

// The window's texts and the core's messages in English, form for form.
constexpr TextPattern kEnglishWindow[] = {
    {"Ошибка чтения!", "Read error!"},
    {"Ошибка записи!", "Write error!"},
    {"Успешно сохранён!", "Saved successfully!"},
    {"Ошибка открытия файла:\r\n%s", "Cannot open the file:\r\n%s"},
    {"Ошибка сохранения файла:\r\nпапка файла не позволяет создать в ней временный файл, без "
     "которого безопасное сохранение невозможно (%s).",
     "Cannot save the file:\r\nits folder does not allow a temporary file, without which a safe "
     "save is impossible (%s)."},
    {"Ошибка сохранения файла:\r\nфайл доступен только для чтения (%s).",
     "Cannot save the file:\r\nthe file is read-only (%s)."},
    {"Ошибка сохранения файла:\r\nфайл стал бы длиннее %d байт, а размеры сегментов данных "
     "больше не вмещают. Файл не изменён.",
     "Cannot save the file:\r\nthe file would grow past %d bytes, which the chunk sizes cannot "
     "hold. The file is unchanged."},
    {"Ошибка сохранения файла:\r\n%s", "Cannot save the file:\r\n%s"},
    {"Ошибка чтения сегмента данных:\r\nПопытка прочитать %d байт из оставшихся %d!\r\nПозиция "
     "чтения %d.",
     "Chunk read error:\r\nAn attempt to read %d bytes of the %d left!\r\nRead position %d."},
    {"Ошибка чтения сегмента данных:\r\nПрочитано на %d байт больше!\r\nПозиция чтения %d.",
     "Chunk read error:\r\n%d bytes more were read!\r\nRead position %d."},
    {"Ошибка чтения сегмента данных:\r\nНет открытого сегмента!\r\nПозиция чтения %d.",
     "Chunk read error:\r\nNo chunk is open!\r\nRead position %d."},
    {"Ошибка записи сегмента данных:\r\nНет открытого сегмента!\r\nПозиция записи %d.",
     "Chunk write error:\r\nNo chunk is open!\r\nWrite position %d."},
    {"Неверный тип сегмента данных в заголовке файла!\r\nОжидается - %s, прочитан - "
     "%s.\r\nПозиция чтения %d.",
     "Wrong chunk type in the file's header!\r\nExpected %s, read %s.\r\nRead position %d."},
    {"Неверный номер сегмента данных элемента № %d !\r\nОжидается - %d, прочитан - %d.\r\nПозиция "
     "чтения %d.",
     "Wrong chunk number of child %d!\r\nExpected %d, read %d.\r\nRead position %d."},
    {"Неверный тип сегмента данных в заголовке элемента № %d !\r\nОжидается - %s, прочитан - "
     "%s.\r\nПозиция чтения %d.",
     "Wrong chunk type in the header of child %d!\r\nExpected %s, read %s.\r\nRead position %d."},
    // The chunks after the meshes. A value refused for its chunk is two messages of one line:
    // the refusal, then the problem.
    {"Неполный заголовок сегмента данных после OGF_CHILDREN!\r\nОсталось %d байт.\r\nПозиция "
     "после OGF_CHILDREN %d.",
     "Incomplete chunk header after OGF_CHILDREN!\r\n%d bytes left.\r\nPosition after "
     "OGF_CHILDREN %d."},
    {"Неверный размер сегмента данных %s!\r\nРазмер %d, осталось %d байт.\r\nПозиция после "
     "OGF_CHILDREN %d.",
     "Wrong size of the chunk %s!\r\nSize %d, %d bytes left.\r\nPosition after OGF_CHILDREN %d."},
    {"Неверное содержимое сегмента данных %s!\r\nСтрока без завершающего нуля, смещение в "
     "сегменте %d.",
     "Wrong contents of the chunk %s!\r\nA string without its closing zero at offset %d in the "
     "chunk."},
    {"Неверное содержимое сегмента данных %s!\r\nДанные обрываются, смещение в сегменте %d.",
     "Wrong contents of the chunk %s!\r\nThe data breaks off at offset %d in the chunk."},
    {"Неверное содержимое сегмента данных %s!\r\nКоличество %d не помещается в сегмент из %d "
     "байт.",
     "Wrong contents of the chunk %s!\r\nA count of %d does not fit a chunk of %d bytes."},
    {"Значение сегмента данных %s не может быть записано:",
     "The value of the chunk %s cannot be written:"},
    {"Строка содержит нулевой байт.", "The string holds a zero byte."},
    {"Строка содержит перевод строки или нулевой байт.",
     "The string holds a line break or a zero byte."},
    {"Пустое имя в списке.", "An empty name in the list."},
    {"Имя \"%s\" содержит запятую.", "The name \"%s\" holds a comma."},
    {"Имя содержит нулевой байт.", "A name holds a zero byte."},
    // The texture list's lines.
    {"   Найдено:   %d", "   Found:  %d"},
    {"   Прочитано: %d", "   Read:   %d"},
    {"   Ошибок:    %d", "   Errors: %d"},
    {"Error: Файл - \"%s\"", "Error: file \"%s\""},
    {"Дамп прерван из-за ошибки (%s), список не записан.",
     "The dump stopped on an error (%s); the list is not written."},
    // Why a run broke off (RunFailure), put into the line above.
    {"недостаточно памяти", "out of memory"},
    {"неизвестная ошибка", "unknown error"},
    {"Ошибка: не удалось записать файл \"%s\": %s.", "Error: cannot write the file \"%s\": %s."},
    {"Готово.", "Done."},
};

}  // namespace

void SetLanguage(Language language) { Current = language; }

bool SpeaksEnglish() { return Current == Language::kEnglish; }

void TakeLanguageOption(std::vector<std::string>& arguments) {
  if (arguments.empty()) return;
  std::string value;
  std::size_t taken = 0;
  if (arguments[0] == "--lang") {
    if (arguments.size() < 2) throw cli_support::UsageError("option '--lang' needs a value");
    value = arguments[1];
    taken = 2;
  } else if (arguments[0].starts_with("--lang=")) {
    value = arguments[0].substr(7);
    taken = 1;
  } else {
    return;
  }
  if (value == "ru") {
    SetLanguage(Language::kRussian);
  } else if (value == "en") {
    SetLanguage(Language::kEnglish);
  } else {
    throw cli_support::UsageError("--lang takes 'ru' or 'en', got '" + value + "'");
  }
  arguments.erase(arguments.begin(), arguments.begin() + static_cast<std::ptrdiff_t>(taken));
}

std::string Frame(const std::string& english) {
  if (SpeaksEnglish()) return english;
  return Rewrite(english, kRussianFrame).value_or(english);
}

std::string WindowText(const std::string& russian) {
  if (!SpeaksEnglish()) return russian;
  return Rewrite(russian, kEnglishWindow).value_or(russian);
}

std::string WindowLog(const std::string& log) {
  return SpeaksEnglish() ? RewriteLog(log, kEnglishWindow) : log;
}
