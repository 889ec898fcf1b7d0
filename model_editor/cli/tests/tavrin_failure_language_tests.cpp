// Why a dump broke off is said in the run's language too: the core words a failed allocation
// (and a failure it cannot name) in Russian, and an English run gets them in English. Such a
// failure cannot be brought about in the built program under the sanitizers, whose allocator
// ends a program that runs out of memory, so the tool's language table is checked here.
#include <gtest/gtest.h>

#include <exception>
#include <new>

#include "Language.h"
#include "model_editor/core/DumpTexts.h"
#include "model_editor/core/RunFailure.h"

namespace {

TEST(TavrinFailureLanguage, WhyADumpBrokeOffIsSaidInTheRunsLanguage) {
  struct Case {
    std::exception_ptr failure;
    const char* russian;
    const char* english;
  };
  const Case cases[] = {
      {std::make_exception_ptr(std::bad_alloc()), "недостаточно памяти", "out of memory"},
      {std::make_exception_ptr(42), "неизвестная ошибка", "unknown error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.english);
    const messages::Message reason = DescribeFailure(c.failure);
    ASSERT_EQ(messages::Render(reason, messages::Language::kRussian), c.russian);
    for (const Language language : {Language::kRussian, Language::kEnglish}) {
      SetLanguage(language);
      // As the dump's end puts it: the reason, then the line around it.
      const std::string line = Said(messages::Message(dump_texts::kFailed, Said(reason)));
      EXPECT_EQ(line, language == Language::kEnglish
                          ? "The dump stopped on an error (" + std::string(c.english) +
                                "); the list is not written."
                          : "Дамп прерван из-за ошибки (" + std::string(c.russian) +
                                "), список не записан.");
    }
  }
  SetLanguage(Language::kRussian);
}

}  // namespace
