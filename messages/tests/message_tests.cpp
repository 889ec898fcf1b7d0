/*
 * Checks how messages render. Placeholders are filled per language and may be reordered, and
 * arguments are copied without being scanned. A nested message follows the language of the outer
 * sentence. Also covered: English-only forms, lists joined by a separator, problems found in
 * forms, the catalogue of forms, and identity by form.
 */
#include "messages/message.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace messages {
namespace {

// The two languages use the same placeholders, {1} and {2}, so MessageFormProblem is expected to
// accept it.
inline const MessageForm kTwoArguments{"Файл {1}: {2} байт", "File {1}: {2} bytes"};
inline const MessageForm kReordered{"{2} из {1}", "{1} of {2}"};
inline const MessageForm kEnglishOnly = MessageForm::EnglishOnly("Wrote {1}.");
inline const MessageForm kBraces{"{0} {x} {1", "{0} {x} {1"};
// The English text uses {3} where the Russian uses {2}, so the two languages disagree and a form
// problem is expected.
inline const MessageForm kMismatched{"{1} и {2}", "{1} and {3}"};
// The English text is empty, which is expected to count as a form problem.
inline const MessageForm kNoEnglish{"Только по-русски", ""};

TEST(MessageTest, RendersArgumentsInEachLanguage) {
  const Message message(kTwoArguments, std::string("a.ogf"), 42);
  EXPECT_EQ(Render(message, Language::kRussian), "Файл a.ogf: 42 байт");
  EXPECT_EQ(Render(message, Language::kEnglish), "File a.ogf: 42 bytes");

  const Message reordered(kReordered, "1", "2");
  EXPECT_EQ(Render(reordered, Language::kRussian), "2 из 1");
  EXPECT_EQ(Render(reordered, Language::kEnglish), "1 of 2");
}

TEST(MessageTest, ArgumentsAreCopiedAsTheyAre) {
  // An argument that itself looks like a placeholder, or holds bytes of another encoding,
  // is not scanned again.
  const Message message(kTwoArguments, "{2}", std::string("\xC0\xFF\0z", 4));
  // The explicit length of 20 keeps the embedded zero byte: 'File ' is 5, '{2}' is 3, ': ' is 2,
  // then the four raw bytes and ' bytes' is 6.
  EXPECT_EQ(Render(message, Language::kEnglish), std::string("File {2}: \xC0\xFF\0z bytes", 20));
}

TEST(MessageTest, AMessageAsArgumentSpeaksTheLanguageOfItsSentence) {
  const Message cause(kReordered, "1", "2");
  const Message message(kTwoArguments, cause, 7);
  // The inner message renders in Russian inside the Russian sentence, so its order swaps to '2 из
  // 1'.
  EXPECT_EQ(Render(message, Language::kRussian), "Файл 2 из 1: 7 байт");
  EXPECT_EQ(Render(message, Language::kEnglish), "File 1 of 2: 7 bytes");
}

TEST(MessageTest, TextThatIsNoPlaceholderStays) {
  // Even with one argument given, {0}, the non-numeric {x} and the unclosed {1 are all left as
  // written.
  EXPECT_EQ(Render(Message(kBraces, "one"), Language::kEnglish), "{0} {x} {1");
  // A placeholder without its argument stays visible rather than vanishing.
  EXPECT_EQ(Render(Message(kTwoArguments, "x"), Language::kEnglish), "File x: {2} bytes");
}

TEST(MessageTest, EnglishOnlyFormSpeaksEnglishInEveryLanguage) {
  EXPECT_FALSE(kEnglishOnly.Speaks(Language::kRussian));
  EXPECT_EQ(Render(Message(kEnglishOnly, "x.ogg"), Language::kRussian), "Wrote x.ogg.");
}

TEST(MessageTest, SeveralMessagesJoinWithTheSeparator) {
  const Messages list{Message(kEnglishOnly, "a"), Message(kEnglishOnly, "b")};
  EXPECT_EQ(Render(list, Language::kEnglish, "\r\n"), "Wrote a.\r\nWrote b.");
  EXPECT_EQ(Render(Messages{}, Language::kEnglish, "\n"), "");
}

TEST(MessageTest, FormProblemsAreFound) {
  EXPECT_EQ(MessageFormProblem(kTwoArguments), "");
  EXPECT_EQ(MessageFormProblem(kReordered), "");
  EXPECT_EQ(MessageFormProblem(kEnglishOnly), "");
  EXPECT_NE(MessageFormProblem(kMismatched), "");
  EXPECT_NE(MessageFormProblem(kNoEnglish), "");
}

TEST(MessageTest, EveryFormEntersTheCatalogue) {
  const auto& all = AllMessageForms();
  // The catalogue holds pointers, so each form is found by its address; kMismatched is expected
  // there even though its texts disagree.
  for (const MessageForm* form : {&kTwoArguments, &kReordered, &kEnglishOnly, &kMismatched})
    EXPECT_NE(std::find(all.begin(), all.end(), form), all.end());
}

TEST(MessageTest, IsComparesTheForm) {
  const Message message(kEnglishOnly, "a");
  // Is compares the form object, not the rendered text.
  EXPECT_TRUE(message.Is(kEnglishOnly));
  EXPECT_FALSE(message.Is(kTwoArguments));
}

}  // namespace
}  // namespace messages
