/*
 * Tests FormatText, which fills %d and %s placeholders from a list of arguments in order, and the
 * process-wide log that AddLog appends to, GetLog joins and ClearLog empties. The log test clears
 * it first and last, because the log's state outlives each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "LogMessage.h"

namespace {

struct FormatCase {
  const char* name;
  std::string got;
  std::string expected;
};

TEST(FormatTextTest, SubstitutesArgumentsInOrder) {
  const std::string percentArg = "50%d%s";
  // Placeholders take arguments in order. Text from an argument is not scanned again. A
  // placeholder with no matching argument, an unknown one, or a lone trailing % stays as written.
  const FormatCase cases[] = {
      {"NoPlaceholders", FormatText("plain"), "plain"},
      {"Negative", FormatText("a %d b", {-5}), "a -5 b"},
      {"Wide", FormatText("%d", {4294967296LL}), "4294967296"},
      {"Mixed", FormatText("%s=%d, %s", {"x", 7, std::string("y")}), "x=7, y"},
      {"ArgumentNotScanned", FormatText("[%s] %d", {percentArg, 3}), "[50%d%s] 3"},
      {"RawBytes", FormatText("%s", {"\xCF\xF0\xE8"}), "\xCF\xF0\xE8"},
      {"Percent", FormatText("100%% %d", {1}), "100% 1"},
      {"MissingArgumentKept", FormatText("%d and %s", {1}), "1 and %s"},
      {"UnknownPlaceholderKept", FormatText("%x %d", {2}), "%x 2"},
      {"TrailingPercent", FormatText("end %", {}), "end %"},
      {"ExtraArgumentsIgnored", FormatText("%d", {1, 2}), "1"},
      {"Utf8Format", FormatText("Позиция чтения %d.", {52}), "Позиция чтения 52."},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(c.got, c.expected) << c.name;
  }
}

TEST(LogTest, JoinsMessagesWithCrLfAndNoTrailingBreak) {
  ClearLog();
  EXPECT_FALSE(HasLog());
  EXPECT_EQ(GetLog(), "");

  AddLog("first %d", {1});
  EXPECT_TRUE(HasLog());
  EXPECT_EQ(GetLog(), "first 1");

  AddLog("second %s", {"%d"});
  AddLog("third");
  // Messages are joined by CR LF, with none after the last.
  EXPECT_EQ(GetLog(), "first 1\r\nsecond %d\r\nthird");

  ClearLog();
  EXPECT_FALSE(HasLog());
  EXPECT_EQ(GetLog(), "");
  AddLog("again");
  EXPECT_EQ(GetLog(), "again");
  ClearLog();
}

}  // namespace
