#pragma once
// A problem or an outcome is made as a Message (a form plus its arguments) where it happens and
// turned into text only where a person reads it: a window's caption, status bar or box, or a
// command line's output in the run's language. Cores return messages; they never print them.
//
// A form's texts hold placeholders {1} to {9}, replaced by the arguments in the order given.
// Every language a form speaks uses the same placeholders, which MessageFormProblem checks for
// the whole catalogue in a test. Arguments are copied as they are (bytes, no escaping).
#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace messages {

enum class Language { kRussian, kEnglish };

// The text of one message in each language its tool speaks. Forms are constants with static
// storage (`inline const MessageForm kName{...};` in a catalogue header); each one enters the
// catalogue that AllMessageForms lists as it is constructed.
class MessageForm {
 public:
  // A form of a tool that speaks both languages (Tavrin and tavrin-cli).
  MessageForm(std::string_view russian, std::string_view english);
  // A form of a tool that speaks English only (Kelbrin and kelbrin-cli).
  static MessageForm EnglishOnly(std::string_view english);

  MessageForm(const MessageForm&) = delete;
  MessageForm& operator=(const MessageForm&) = delete;
  MessageForm(MessageForm&&) = delete;

  bool Speaks(Language language) const;
  // The text in `language`; a form that does not speak it answers with its English.
  std::string_view Text(Language language) const;
  bool IsEnglishOnly() const { return englishOnly_; }

 private:
  MessageForm(std::string_view russian, std::string_view english, bool englishOnly);
  std::string_view russian_;
  std::string_view english_;
  bool englishOnly_;
};

// Every form constructed so far in this program, in construction order.
const std::vector<const MessageForm*>& AllMessageForms();

// What is wrong with a form, or an empty string: a language it speaks without text, or
// languages whose placeholders differ.
std::string MessageFormProblem(const MessageForm& form);

class Message {
 public:
  template <typename... Arguments>
  explicit Message(const MessageForm& form, Arguments&&... arguments) : form_(&form) {
    arguments_.reserve(sizeof...(arguments));
    (arguments_.push_back(ArgumentText(std::forward<Arguments>(arguments))), ...);
  }

  const MessageForm& Form() const { return *form_; }
  const std::vector<std::string>& Arguments() const { return arguments_; }
  bool Is(const MessageForm& form) const { return form_ == &form; }

 private:
  static std::string ArgumentText(std::string_view text) { return std::string(text); }
  static std::string ArgumentText(const std::string& text) { return text; }
  static std::string ArgumentText(std::string&& text) { return std::move(text); }
  static std::string ArgumentText(const char* text) { return text; }
  template <std::integral Number>
    requires(!std::same_as<Number, char> && !std::same_as<Number, bool>)
  static std::string ArgumentText(Number number) { return std::to_string(number); }

  const MessageForm* form_;
  std::vector<std::string> arguments_;
};

// What an operation met, in order; empty when all went well.
using Messages = std::vector<Message>;

// The message's text in `language`: the form's text with each {n} replaced by argument n.
// A placeholder without an argument stays as it is written.
std::string Render(const Message& message, Language language);
// Several messages, one after another with `separator` between them.
std::string Render(const Messages& messages, Language language, std::string_view separator);

}  // namespace messages
