#pragma once
// The one language a tavrin-cli run speaks on every stream. Russian (the default): the model's
// messages are the window's own texts and the tool's frame (outcomes, counts, usage errors) is
// said in Russian too. English (--lang en): all of it in English, the model's messages in the
// English their forms carry; the window's texts themselves never change.
#include <string>
#include <vector>

#include "messages/message.h"

enum class Language { kRussian, kEnglish };

void SetLanguage(Language language);
bool SpeaksEnglish();

// Takes "--lang ru|en" (or "--lang=ru|en") from the front of the arguments, before the
// command, and sets the run's language. Throws UsageError for another value.
void TakeLanguageOption(std::vector<std::string>& arguments);

// The tool's own text (written in English in the code) in the run's language.
std::string Frame(const std::string& english);
// The run's language, as messages render in it.
messages::Language RunLanguage();
// A message in the run's language.
std::string Said(const messages::Message& message);
// Several messages in the run's language, CR LF between them as the window joins them.
std::string Said(const messages::Messages& messages);
