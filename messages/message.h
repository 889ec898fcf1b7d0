#pragma once
// A problem or an outcome is made as a Message (a form plus its arguments) where it happens and
// turned into text only where a person reads it: a window's caption, status bar or box, or a
// command line's output in the run's language. Cores return messages; they never print them.
//
// A form's texts hold placeholders {1} to {9}, replaced by the arguments in the order given.
// Every language a form speaks uses the same placeholders, which MessageFormProblem checks for
// the whole catalogue in a test. Text arguments are copied as they are (bytes, no escaping); a
// Message given as an argument is rendered in the language of the message that holds it.
#include <concepts>
#include <memory>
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

class Message;

// One argument of a message: text, or another message (a cause named inside a sentence).
struct MessageArgument {
  std::string text;
  std::shared_ptr<const Message> message;  // set for a message; `text` is then empty
};

class Message {
 public:
  template <typename... Arguments>
  explicit Message(const MessageForm& form, Arguments&&... arguments) : form_(&form) {
    arguments_.reserve(sizeof...(arguments));
    (arguments_.push_back(Argument(std::forward<Arguments>(arguments))), ...);
  }

  const MessageForm& Form() const { return *form_; }
  const std::vector<MessageArgument>& Arguments() const { return arguments_; }
  bool Is(const MessageForm& form) const { return form_ == &form; }

 private:
  static MessageArgument Argument(std::string_view text) { return {std::string(text), nullptr}; }
  static MessageArgument Argument(const std::string& text) { return {text, nullptr}; }
  static MessageArgument Argument(std::string&& text) { return {std::move(text), nullptr}; }
  static MessageArgument Argument(const char* text) { return {text, nullptr}; }
  static MessageArgument Argument(const Message& message) {
    return {{}, std::make_shared<const Message>(message)};
  }
  template <std::integral Number>
    requires(!std::same_as<Number, char> && !std::same_as<Number, bool>)
  static MessageArgument Argument(Number number) { return {std::to_string(number), nullptr}; }

  const MessageForm* form_;
  std::vector<MessageArgument> arguments_;
};

// What an operation met, in order; empty when all went well.
using Messages = std::vector<Message>;

// The message's text in `language`: the form's text with each {n} replaced by argument n.
// A placeholder without an argument stays as it is written.
std::string Render(const Message& message, Language language);
// Several messages, one after another with `separator` between them.
std::string Render(const Messages& messages, Language language, std::string_view separator);

}  // namespace messages
