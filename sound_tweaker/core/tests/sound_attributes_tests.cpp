/*
 * Tests how attribute values move between record floats and box texts: FormatAttrNumber writes a
 * float with the locale separator, ParseAttrNumber reads a finished text back, and ScanAttrNumber
 * judges text still being typed. CollectAttributes turns four box texts and a type index into a
 * record or the first failure, and SameAttributes compares records. Every text case runs under
 * both the dot and comma formats, with WithComma giving the comma spelling, so one case list
 * covers both locales.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "sound_attributes.h"
#include "sound_messages.h"
#include "sound_fixtures.h"

namespace kelbrin {
namespace {

const NumberFormat kDot{"."};
const NumberFormat kComma{","};

// Only the first dot is replaced, and a text without one comes back unchanged, so "1e3" or "abc"
// reads the same under both formats.
std::string WithComma(std::string text) {
  const auto dot = text.find('.');
  if (dot != std::string::npos) text[dot] = ',';
  return text;
}

// Values with up to seven digits before the separator get exactly seven after it, padded with
// zeros past seven significant digits: 123.456789f shows as "123.4568000". From eight integer
// digits on, the form is exponent with six decimals. Results that round to zero, -0.0f and -1e-9f
// included, show with no sign.
TEST(FormatAttrNumber, SevenDecimalsAfterSevenSignificantDigits) {
  struct Case {
    float value;
    const char* shown;
  };
  const Case cases[] = {
      {1.0f, "1.0000000"},
      {100.0f, "100.0000000"},
      {0.1f, "0.1000000"},
      {1.2345678f, "1.2345680"},
      {2.0f, "2.0000000"},
      {50.0f, "50.0000000"},
      {0.0f, "0.0000000"},
      {-0.0f, "0.0000000"},
      {-1.5f, "-1.5000000"},
      {123.456789f, "123.4568000"},
      {0.00012345678f, "0.0001235"},
      {1e-8f, "0.0000000"},
      {-1e-9f, "0.0000000"},
      {1234567.0f, "1234567.0000000"},
      {9999999.0f, "9999999.0000000"},
      {12345678.0f, "1.234568E+7"},  // more than seven digits before the separator
      {1e8f, "1.000000E+8"},
      {-3e20f, "-3.000000E+20"},
  };
  for (const Case& c : cases) {
    // Each value is checked under both formats, and the value is printed when a check fails.
    EXPECT_EQ(FormatAttrNumber(c.value, kDot), c.shown) << c.value;
    EXPECT_EQ(FormatAttrNumber(c.value, kComma), WithComma(c.shown)) << c.value;
  }
}

// The accepted syntax includes a lone sign, a leading or trailing separator, an exponent in either
// case and leading zeros. Underflow ("1e-999") gives 0 rather than a refusal. The formatter's own
// exponent output "1.234568E+7" parses back to 12345680.
TEST(ParseAttrNumber, AcceptsTheLocaleDecimalSyntax) {
  struct Case {
    const char* text;
    float value;
  };
  const Case cases[] = {
      {"1", 1.0f},
      {"1.5", 1.5f},
      {"-2.25", -2.25f},
      {"+3", 3.0f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"1e3", 1000.0f},
      {"1.5E-2", 0.015f},
      {"2.01", 2.01f},
      {"007", 7.0f},
      {"1e-999", 0.0f},
      {"0.1000000", 0.1f},
      {"1.234568E+7", 12345680.0f},
  };
  for (const Case& c : cases) {
    const auto dot = ParseAttrNumber(c.text, kDot);
    ASSERT_TRUE(dot) << c.text;
    EXPECT_EQ(*dot, c.value) << c.text;
    const auto comma = ParseAttrNumber(WithComma(c.text), kComma);
    ASSERT_TRUE(comma) << c.text;
    EXPECT_EQ(*comma, c.value) << c.text;
  }
}

// A record never gets a negative zero from the window's boxes, as kelbrin-cli never writes
// one: "-0" in any spelling is 0.
TEST(ParseAttrNumber, NegativeZeroIsZero) {
  // "-1e-999" underflows, and it must land on plain zero as well.
  for (const char* text : {"-0", "-0.0", "-.0", "-0e5", "-0.000E-3", "-1e-999"}) {
    const auto dot = ParseAttrNumber(text, kDot);
    ASSERT_TRUE(dot) << text;
    EXPECT_EQ(*dot, 0.0f) << text;
    // EXPECT_EQ passes for -0.0f too, so only signbit tells the two zeros apart.
    EXPECT_FALSE(std::signbit(*dot)) << text;
  }
}

// Refused: surrounding spaces, a half-written exponent, hex, inf and nan, grouping separators, and
// magnitudes past the float maximum such as "1e999" and "3.5e38".
TEST(ParseAttrNumber, RefusesIncompleteAndForeignText) {
  const char* refused[] = {"",    "-",   "+",     ".",      "1.2.3",  " 1",  "1 ",
                           "1e",  "1e+", "abc",   "1x",     "e5",     "--1", "0x10",
                           "inf", "nan", "1e999", "3.5e38", "1,000.5"};
  for (const char* text : refused) {
    EXPECT_FALSE(ParseAttrNumber(text, kDot)) << text;
  }
  // The other locale's separator is not a separator.
  EXPECT_FALSE(ParseAttrNumber("1,5", kDot));
  // A dot under the comma format is a foreign character, and a second comma makes "1,5,"
  // malformed.
  EXPECT_FALSE(ParseAttrNumber("1.5", kComma));
  EXPECT_FALSE(ParseAttrNumber("1,5,", kComma));
}

// memcmp over the four bytes compares bit patterns, which is stricter than ==: 0.0f must not come
// back as -0.0f. The 1e8f case goes through the exponent form.
TEST(ParseAttrNumber, ValuesShownWithFewDigitsComeBackBitForBit) {
  for (float value : {1.0f, 0.1f, 100.0f, 2.5f, 0.001f, 12345.6f, 50.0f, 1e8f, 0.0f}) {
    for (const NumberFormat* format : {&kDot, &kComma}) {
      const auto back = ParseAttrNumber(FormatAttrNumber(value, *format), *format);
      ASSERT_TRUE(back) << value;
      EXPECT_EQ(std::memcmp(&*back, &value, 4), 0) << value;
    }
  }
  // More than seven significant digits: the shown text is rounded.
  const auto rounded = ParseAttrNumber(FormatAttrNumber(1.2345678f, kDot), kDot);
  // 1.2345678f is shown as "1.2345680", which parses to the neighbouring float 1.234568f, so the
  // shown text does not keep the original bits.
  EXPECT_EQ(*rounded, 1.234568f);
  EXPECT_NE(*rounded, 1.2345678f);
}

// Expected status texts, compared with TextOf of the failure's problem.
const std::string kFloatNotValidText = "Floating point value is not valid.";
const std::string kVolume = "Must be valid floating point value from 0.0 to 2.0";
const std::string kAtLeastZero = "Number value must be equal to or greater than 0.0";
const std::string kAtLeastMin = "Number value must be equal to or greater than minimum";

// Boxes are judged in the order volume, MinDist, MaxDist, MaxAIDist. Text that is not a number
// ("", "-", "abc") gets a message box. A number out of range only gets the status. Volume must be
// within 0 to 2, and MaxDist must not be below MinDist: "1.9" against "2" fails.
TEST(CollectAttributes, ReportsTheFirstFailureInBoxOrder) {
  struct Case {
    AttrTexts texts;
    std::string status;
    bool messageBox;
    AttrField focus;
  };
  const Case cases[] = {
      {{"", "2", "100", "50", 0}, kVolume, true, AttrField::BaseValue},
      {{"abc", "", "", "", 0}, kVolume, true, AttrField::BaseValue},
      {{"2.01", "2", "100", "50", 0}, kVolume, false, AttrField::BaseValue},
      {{"-0.01", "2", "100", "50", 0}, kVolume, false, AttrField::BaseValue},
      {{"1", "", "100", "50", 0}, kAtLeastZero, true, AttrField::MinDist},
      {{"1", "-", "100", "50", 0}, kAtLeastZero, true, AttrField::MinDist},
      {{"1", "-1", "100", "50", 0}, kAtLeastZero, false, AttrField::MinDist},
      {{"1", "2", "x", "50", 0}, kAtLeastMin, true, AttrField::MaxDist},
      {{"1", "2", "1.9", "50", 0}, kAtLeastMin, false, AttrField::MaxDist},
      {{"1", "2", "100", "", 0}, kAtLeastZero, true, AttrField::MaxAIDist},
      {{"1", "2", "100", "-0.5", 0}, kAtLeastZero, false, AttrField::MaxAIDist},
      // Whole numbers beyond the float range are not valid floats, whatever the box's range.
      {{"1", "2", "1e40", "50", 0}, kFloatNotValidText, true, AttrField::MaxDist},
      {{"1e39", "2", "100", "50", 0}, kFloatNotValidText, true, AttrField::BaseValue},
  };
  for (const Case& c : cases) {
    for (const NumberFormat* format : {&kDot, &kComma}) {
      // Each case is copied so that the comma variant can rewrite all four box texts.
      AttrTexts texts = c.texts;
      for (std::string* t : {&texts.BaseValue, &texts.MinDist, &texts.MaxDist, &texts.MaxAIDist}) {
        if (format == &kComma) *t = WithComma(*t);
      }
      const CollectResult result = CollectAttributes(texts, *format);
      // Any failure must leave no record.
      ASSERT_FALSE(result.Record) << c.texts.BaseValue << "|" << c.texts.MinDist;
      EXPECT_EQ(TextOf(*result.Failure.Problem), c.status);
      EXPECT_EQ(result.Failure.ShowMessageBox, c.messageBox);
      EXPECT_EQ(result.Failure.Focus, c.focus);
    }
  }
}

// While the user types, the start of a number is no error; text that typing at its end can
// never make a number is.
TEST(ScanAttrNumber, TellsTheStartOfANumberFromText) {
  struct Case {
    const char* text;
    NumberSyntax dot;
    NumberSyntax comma;
  };
  using enum NumberSyntax;
  // The same text can differ by format: "." is the start of a number under the dot format but
  // foreign under comma. "1e40" is Complete here, because range is left to ParseAttrNumber.
  const Case cases[] = {
      {"", Incomplete, Incomplete},   {"-", Incomplete, Incomplete},
      {"+", Incomplete, Incomplete},  {".", Incomplete, Invalid},
      {",", Invalid, Incomplete},     {"-.", Incomplete, Invalid},
      {"1e", Incomplete, Incomplete}, {"1e-", Incomplete, Incomplete},
      {"1.5E+", Incomplete, Invalid}, {"5.", Complete, Invalid},
      {".5", Complete, Invalid},      {"-3", Complete, Complete},
      {"1e-2", Complete, Complete},   {"1e40", Complete, Complete},
      {"e", Invalid, Invalid},        {"-e5", Invalid, Invalid},
      {"1x", Invalid, Invalid},       {"1e2e", Invalid, Invalid},
      {"1..", Invalid, Invalid},      {" 1", Invalid, Invalid},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScanAttrNumber(c.text, kDot), c.dot) << c.text;
    EXPECT_EQ(ScanAttrNumber(c.text, kComma), c.comma) << c.text;
  }
}

// Both ends are accepted: volume 0 and 2, MaxDist equal to MinDist (5 and 5), and MaxAIDist 0. The
// expected record lists Version, MinDist, MaxDist, volume, type, MaxAIDist. A type index of -1
// collects type 0.
TEST(CollectAttributes, InclusiveBoundsBuildTheRecord) {
  struct Case {
    AttrTexts texts;
    TSoundAttributes expected;
  };
  const Case cases[] = {
      {{"0.0", "0", "0", "0", 1}, {3, 0.0f, 0.0f, 0.0f, 0x10000800, 0.0f}},
      {{"2.0", "5", "5", "1e9", 20}, {3, 5.0f, 5.0f, 2.0f, 0x08000080, 1e9f}},
      {{"1.0000000", "2.0000000", "100.0000000", "50.0000000", -1},
       {3, 2.0f, 100.0f, 1.0f, 0, 50.0f}},  // no type selected collects 0
      {{"1,5", "2,25", "3", "4", 19}, {3, 2.25f, 3.0f, 1.5f, 0x80200000, 4.0f}},
  };
  for (const Case& c : cases) {
    // Only the case whose volume text holds a comma is read with the comma format.
    const NumberFormat& format = c.texts.BaseValue.find(',') != std::string::npos ? kComma : kDot;
    const CollectResult result = CollectAttributes(c.texts, format);
    ASSERT_TRUE(result.Record) << TextOf(*result.Failure.Problem);
    EXPECT_TRUE(SameAttributes(*result.Record, c.expected));
    EXPECT_EQ(result.Record->Version, 3);
    EXPECT_EQ(result.Record->GameType, c.expected.GameType);
  }
}

// Floats compare as numbers, so 0 equals -0, yet NaN still counts as equal to NaN. A change in any
// other field, version and type included, makes records differ.
TEST(SameAttributes, ComparesFloatsAsNumbers) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const TSoundAttributes base = DefaultAttributes();
  struct Case {
    TSoundAttributes other;
    bool same;
    const char* what;
  };
  // Copies base and applies one field change, so each case differs from base in exactly that
  // field.
  auto with = [&](auto change) {
    TSoundAttributes a = base;
    change(a);
    return a;
  };
  const Case cases[] = {
      {base, true, "identical"},
      {with([](auto& a) { a.Version = 0; }), false, "version"},
      {with([](auto& a) { a.GameType = 0x80200000; }), false, "type"},
      {with([](auto& a) { a.MinDist = 2.5f; }), false, "min"},
      {with([](auto& a) { a.MaxDist = 99.0f; }), false, "max"},
      {with([](auto& a) { a.BaseValue = 1.5f; }), false, "volume"},
      {with([](auto& a) { a.MaxAIDist = 49.0f; }), false, "ai"},
      {with([&](auto& a) { a.MaxDist = nan; }), true, "nan counts equal"},
  };
  for (const Case& c : cases) EXPECT_EQ(SameAttributes(base, c.other), c.same) << c.what;

  TSoundAttributes zero = base, negativeZero = base, nans = base;
  zero.MinDist = 0.0f;
  negativeZero.MinDist = -0.0f;
  nans.BaseValue = nan;
  EXPECT_TRUE(SameAttributes(zero, negativeZero));
  EXPECT_TRUE(SameAttributes(nans, nans));
}

// The table has 21 entries, with 0 as "undefined". The loop requires each value to map back to its
// own index, so no value may repeat an earlier one. An unknown value gives 0.
TEST(GameTypeTable, LooksUpTheFirstMatchElseUndefined) {
  ASSERT_EQ(GameTypeValues.size(), 21u);
  EXPECT_STREQ(GameTypeNames[0], "undefined");
  EXPECT_STREQ(GameTypeNames[7], "NPC_attacking");
  EXPECT_STREQ(GameTypeNames[20], "world_ambient");
  for (int i = 0; i < kGameTypeCount; ++i) EXPECT_EQ(GameTypeIndexOf(GameTypeValues[i]), i);
  EXPECT_EQ(GameTypeValues[16], 0x80080000u);
  EXPECT_EQ(GameTypeIndexOf(0x12345678), 0);
  EXPECT_EQ(GameTypeIndexOf(0x80000000), 0);  // a category bit alone is no item
}

// Fields are written little-endian in declaration order, matching the fixture's RecordBytes, and
// AttributesFromBytes reads them back.
TEST(RecordBytes, LittleEndianInFieldOrder) {
  const TSoundAttributes a{3, 2.0f, 100.0f, 1.0f, 0x80200000, 50.0f};
  const auto bytes = AttributesToBytes(a);
  const auto expected = testing::RecordBytes(3, 2.0f, 100.0f, 1.0f, 0x80200000, 50.0f);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()),
            std::vector<uint8_t>(expected.begin(), expected.end()));
  const TSoundAttributes back = AttributesFromBytes(bytes.data());
  EXPECT_TRUE(SameAttributes(back, a));
  EXPECT_EQ(back.Version, 3);
  const auto defaults = AttributesToBytes(DefaultAttributes());
  // DefaultAttributes is version 3, MinDist 2, MaxDist 100, volume 1, type 0, MaxAIDist 50.
  const auto defaultsExpected = testing::RecordBytes(3, 2.0f, 100.0f, 1.0f, 0, 50.0f);
  EXPECT_TRUE(std::equal(defaults.begin(), defaults.end(), defaultsExpected.begin()));
}

}  // namespace
}  // namespace kelbrin
