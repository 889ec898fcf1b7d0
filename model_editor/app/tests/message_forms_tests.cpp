// Every text Tavrin and tavrin-cli say is a form of the catalogue with its Russian and its
// English, both with the same placeholders: a form that lacks one fails here, not in a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "WindowMessages.h"
#include "messages/message.h"
#include "model_editor/core/DumpTexts.h"
#include "model_editor/core/ModelMessages.h"

namespace {

// The highest placeholder a text holds ({1} to {9}), 0 for none.
int HighestPlaceholder(std::string_view text) {
  int highest = 0;
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    if (text[i] == '{' && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}') {
      highest = std::max(highest, text[i + 1] - '0');
    }
  }
  return highest;
}

TEST(TavrinMessageForms, EveryFormSpeaksBothLanguagesWithTheSamePlaceholders) {
  const std::vector<const messages::MessageForm*>& forms = messages::AllMessageForms();
  ASSERT_FALSE(forms.empty());
  for (const messages::MessageForm* form : forms) {
    const std::string_view russian = form->Text(messages::Language::kRussian);
    SCOPED_TRACE(std::string(russian));
    EXPECT_FALSE(form->IsEnglishOnly());
    EXPECT_EQ(messages::MessageFormProblem(*form), "");
  }
}

// Rendered with as many arguments as it has placeholders, no form leaves one unreplaced in
// either language, and each language says something.
TEST(TavrinMessageForms, EveryFormRendersInBothLanguages) {
  for (const messages::MessageForm* form : messages::AllMessageForms()) {
    const std::string_view russian = form->Text(messages::Language::kRussian);
    SCOPED_TRACE(std::string(russian));
    const int count = HighestPlaceholder(russian);
    std::vector<std::string> arguments;
    for (int i = 1; i <= count; ++i) arguments.push_back("<" + std::to_string(i) + ">");
    ASSERT_LE(count, 4) << "a form with more arguments than this test gives";
    messages::Message message(*form);
    switch (count) {
      case 0:
        break;
      case 1:
        message = messages::Message(*form, arguments[0]);
        break;
      case 2:
        message = messages::Message(*form, arguments[0], arguments[1]);
        break;
      case 3:
        message = messages::Message(*form, arguments[0], arguments[1], arguments[2]);
        break;
      default:
        message = messages::Message(*form, arguments[0], arguments[1], arguments[2], arguments[3]);
        break;
    }
    for (const messages::Language language :
         {messages::Language::kRussian, messages::Language::kEnglish}) {
      const std::string text = messages::Render(message, language);
      EXPECT_FALSE(text.empty());
      EXPECT_EQ(HighestPlaceholder(text), 0) << text;
      for (const std::string& argument : arguments) {
        EXPECT_NE(text.find(argument), std::string::npos) << text;
      }
    }
  }
}

}  // namespace
