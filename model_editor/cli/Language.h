#pragma once
// The one language a tavrin-cli run speaks on every stream. Russian (the default): the model's
// messages are the window's own texts and the tool's frame (outcomes, counts, usage errors) is
// said in Russian too. English (--lang en): all of it in English, the window's texts through an
// English table kept here; the window's texts themselves never change.
#include <string>
#include <vector>

enum class Language { kRussian, kEnglish };

void SetLanguage(Language language);
bool SpeaksEnglish();

// Takes "--lang ru|en" (or "--lang=ru|en") from the front of the arguments, before the
// command, and sets the run's language. Throws UsageError for another value.
void TakeLanguageOption(std::vector<std::string>& arguments);

// The tool's own text (written in English in the code) in the run's language.
std::string Frame(const std::string& english);
// A text of the window (Russian) in the run's language.
std::string WindowText(const std::string& russian);
// The core's message log (Russian, CR LF between lines) in the run's language.
std::string WindowLog(const std::string& log);
