/*
 * Holds the run's one language in a file-level variable and turns the tool's English texts into
 * it. TakeLanguageOption reads a leading --lang option and sets the variable through SetLanguage.
 * Frame, RunLanguage and Said read the variable each time they are called, so the option must be
 * taken before any text is made. Frame looks the English text up in the table of English patterns
 * and Russian counterparts. Said renders the model's messages through messages::Render in the
 * language that RunLanguage maps the variable to.
 */
#include "Language.h"

#include "TextPatterns.h"
#include "cli_support/parsed_args.h"

namespace {

// Russian until SetLanguage changes it, so a run without --lang speaks Russian; every function
// below reads this one value.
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

}  // namespace

// Takes effect for every text made after the call; texts already made keep their language.
void SetLanguage(Language language) { Current = language; }

bool SpeaksEnglish() { return Current == Language::kEnglish; }

// Only the first argument is looked at, so "--lang" after the command is left for the command's
// own parsing. For example {"--lang", "en", "set", "a.ogf"} leaves {"set", "a.ogf"}, {"--lang=ru",
// "set"} leaves {"set"}, and an empty list returns at once with nothing changed.
void TakeLanguageOption(std::vector<std::string>& arguments) {
  if (arguments.empty()) return;
  std::string value;
  std::size_t taken = 0;
  if (arguments[0] == "--lang") {
    // "--lang" as the last argument throws here, before index 1 is read.
    if (arguments.size() < 2) throw cli_support::UsageError("option '--lang' needs a value");
    value = arguments[1];
    taken = 2;
  } else if (arguments[0].starts_with("--lang=")) {
    // Drops the seven characters of "--lang="; "--lang=" alone gives an empty value, which is
    // refused below.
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
    // Any other value throws, "EN" and "RU" included, since the comparison is exact; the arguments
    // are then left as they were.
    throw cli_support::UsageError("--lang takes 'ru' or 'en', got '" + value + "'");
  }
  // Erasing comes only after the value is accepted, so the command name moves to the front only on
  // success: 2 arguments are dropped for the spaced form, 1 for the joined form.
  arguments.erase(arguments.begin(), arguments.begin() + static_cast<std::ptrdiff_t>(taken));
}

// In an English run the text is returned unchanged. Otherwise Rewrite matches it against
// kRussianFrame, and when it gives nothing back the English text is returned as it is. A text
// missing from the table therefore stays English even in a Russian run, so a new frame text needs
// its own pattern there.
std::string Frame(const std::string& english) {
  if (SpeaksEnglish()) return english;
  return Rewrite(english, kRussianFrame).value_or(english);
}

// Maps this file's enum onto the messages library's, so the model's messages follow the same
// --lang as the frame.
messages::Language RunLanguage() {
  return SpeaksEnglish() ? messages::Language::kEnglish : messages::Language::kRussian;
}

// The language is read at each call, so a message rendered before TakeLanguageOption ran would
// still be in Russian.
std::string Said(const messages::Message& message) {
  return messages::Render(message, RunLanguage());
}

// Messages are joined with CR LF, as the window joins them; callers that print to a terminal split
// on that.
std::string Said(const messages::Messages& messages) {
  return messages::Render(messages, RunLanguage(), "\r\n");
}
