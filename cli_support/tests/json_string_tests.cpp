#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "cli_support/json_string.h"

namespace {

using cli_support::AppendJsonString;
using cli_support::JsonString;
using namespace std::string_view_literals;

TEST(JsonStringTest, EscapesAndRepairsText) {
  struct Case {
    std::string_view text;
    std::string_view json;
  };
  const Case cases[] = {
      {""sv, R"("")"sv},
      {"plain text/1"sv, R"("plain text/1")"sv},
      {"say \"hi\" \\ back"sv, R"("say \"hi\" \\ back")"sv},
      {"\b\f\n\r\t"sv, R"("\b\f\n\r\t")"sv},
      {"\x01\x1F\x7F"sv, R"("\u0001\u001F\u007F")"sv},
      {"a\0b"sv, R"("a\u0000b")"sv},
      // Well-formed UTF-8 of two, three and four bytes is kept as it is.
      {"\xD0\x96 \xE2\x82\xAC \xF0\x9F\x98\x80"sv, "\"\xD0\x96 \xE2\x82\xAC \xF0\x9F\x98\x80\""sv},
      // Each byte outside a well-formed sequence becomes U+FFFD.
      {"\xC8"sv, "\"\xEF\xBF\xBD\""sv},                                  // Windows-1251 letter
      {"\xC0\xAF"sv, "\"\xEF\xBF\xBD\xEF\xBF\xBD\""sv},                  // overlong lead
      {"\xE0\x80\x80"sv, "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""sv},  // overlong three bytes
      {"\xED\xA0\x80"sv, "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""sv},  // surrogate
      {"\xF4\x90\x80\x80"sv,
       "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""sv},  // above U+10FFFF
      {"x\xE2\x82"sv, "\"x\xEF\xBF\xBD\xEF\xBF\xBD\""sv},          // cut off at the end
      {"\xE2\x82\"x"sv, "\"\xEF\xBF\xBD\xEF\xBF\xBD\\\"x\""sv},    // cut off by ASCII
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.json));
    EXPECT_EQ(JsonString(c.text), c.json);
  }
}

TEST(JsonStringTest, AppendsBehindWhatIsThere) {
  std::string out = "{\"a\":";
  AppendJsonString(out, "x\n");
  out += ',';
  AppendJsonString(out, "");
  EXPECT_EQ(out, R"({"a":"x\n","")");
}

}  // namespace
