/*
 * Implements forms and rendering. Every MessageForm constructor records its own address in a
 * function-local list, which AllMessageForms returns. MessageFormProblem compares the placeholder
 * numbers of both texts, and Render walks a form's text, replacing placeholders with arguments and
 * rendering nested messages recursively.
 */
#include "message.h"

#include <set>

namespace messages {
namespace {

// A function-local static is constructed on first use. Forms defined at namespace scope in other
// translation units can therefore register during static initialization.
std::vector<const MessageForm*>& Catalogue() {
  static std::vector<const MessageForm*> forms;
  return forms;
}

// The placeholder number at text[at] ("{1}" to "{9}"), or 0.
int PlaceholderAt(std::string_view text, size_t at) {
  // The bounds test comes before any indexing: "{1" at the end of the text returns 0.
  if (at + 2 >= text.size() || text[at] != '{' || text[at + 2] != '}') return 0;
  const char digit = text[at + 1];
  // Only one digit counts, so "{0}" and "{10}" are copied as plain text.
  return digit >= '1' && digit <= '9' ? digit - '0' : 0;
}

std::multiset<int> Placeholders(std::string_view text) {
  std::multiset<int> found;
  for (size_t at = 0; at < text.size(); ++at)
    if (const int number = PlaceholderAt(text, at)) found.insert(number);
  return found;
}

}  // namespace

MessageForm::MessageForm(std::string_view russian, std::string_view english)
    : MessageForm(russian, english, false) {}

MessageForm::MessageForm(std::string_view russian, std::string_view english, bool englishOnly)
    : russian_(russian), english_(english), englishOnly_(englishOnly) {
  // Copying and moving are deleted, so the stored pointer stays the form's address. EnglishOnly's
  // returned prvalue is built in place, and `this` is already the final object.
  Catalogue().push_back(this);
}

MessageForm MessageForm::EnglishOnly(std::string_view english) {
  return MessageForm({}, english, true);
}

bool MessageForm::Speaks(Language language) const {
  return language == Language::kEnglish || !englishOnly_;
}

std::string_view MessageForm::Text(Language language) const {
  return language == Language::kRussian && !englishOnly_ ? russian_ : english_;
}

const std::vector<const MessageForm*>& AllMessageForms() { return Catalogue(); }

std::string MessageFormProblem(const MessageForm& form) {
  if (form.Text(Language::kEnglish).empty()) return "no English text";
  if (form.IsEnglishOnly()) return {};
  if (form.Text(Language::kRussian).empty()) return "no Russian text";
  // A set, not a multiset: one language may name an argument twice where the other names it once.
  const auto russian = Placeholders(form.Text(Language::kRussian));
  const auto english = Placeholders(form.Text(Language::kEnglish));
  if (std::set<int>(russian.begin(), russian.end()) != std::set<int>(english.begin(), english.end()))
    return "the Russian and the English text name different placeholders";
  return {};
}

std::string Render(const Message& message, Language language) {
  const std::string_view text = message.Form().Text(language);
  const auto& arguments = message.Arguments();
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size(); ++at) {
    const int number = PlaceholderAt(text, at);
    // A placeholder numbered past the argument count is copied literally. With two arguments,
    // "{3}" stays as its three characters.
    if (number > 0 && static_cast<size_t>(number) <= arguments.size()) {
      const MessageArgument& argument = arguments[number - 1];
      // A nested message is rendered in the same language as the message that holds it.
      out += argument.message ? Render(*argument.message, language) : argument.text;
      // Skips the digit and the brace; the loop's ++at then moves past the closing brace.
      at += 2;
    } else {
      out += text[at];
    }
  }
  return out;
}

std::string Render(const Messages& messages, Language language, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < messages.size(); ++i) {
    // The separator goes only between messages, so an empty list renders as an empty string.
    if (i > 0) out += separator;
    out += Render(messages[i], language);
  }
  return out;
}

}  // namespace messages
