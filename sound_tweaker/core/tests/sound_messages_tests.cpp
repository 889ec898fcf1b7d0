// Every form Kelbrin's core and window can show, checked once: a form without its English text,
// or whose placeholders do not match, fails here rather than in front of a user.
#include <gtest/gtest.h>

#include <string>

#include "messages/message.h"
#include "sound_file.h"
#include "sound_messages.h"

namespace kelbrin {
namespace {

TEST(SoundMessagesTest, EveryFormIsWholeAndEnglishOnly) {
  const auto& forms = messages::AllMessageForms();
  ASSERT_FALSE(forms.empty());
  for (const messages::MessageForm* form : forms) {
    const std::string english(form->Text(messages::Language::kEnglish));
    EXPECT_EQ(messages::MessageFormProblem(*form), "") << english;
    EXPECT_TRUE(form->IsEnglishOnly()) << english;
    EXPECT_FALSE(english.empty());
    // The window adds its own blanks; a form that carried one would show two.
    EXPECT_NE(english.front(), ' ') << english;
  }
}

TEST(SoundMessagesTest, ArgumentsFillTheirPlaces) {
  EXPECT_EQ(TextOf(messages::Message(kWriteProblem, "a.ogg", "Permission denied")),
            "Problem creating/writing updated file a.ogg: Permission denied");
  EXPECT_EQ(TextOf(messages::Message(kLargeNoRecordReport, kSizeLimit)),
            "File size > 10485760 bytes; not a GSC sound - it cannot be viewed/edited.");
  EXPECT_EQ(TextOf(messages::Messages{messages::Message(kFloatNotValid),
                                     messages::Message(kAtLeast, "0.0")}),
            "Floating point value is not valid. Number value must be equal to or greater than 0.0");
}

}  // namespace
}  // namespace kelbrin
