#pragma once
// The game's 24-byte sound attribute record, its sound type table, and how the record is
// shown in and collected from the four number boxes and the type list. No toolkit here:
// the caller passes the locale's decimal separator.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "messages/message.h"

namespace kelbrin {

// Little-endian in the file, fields in this order, no gaps.
struct TSoundAttributes {
  int32_t Version = 0;     // must be 3 for a record the game accepts
  float MinDist = 0.0f;    // full volume up to this distance
  float MaxDist = 0.0f;    // still audible up to this distance
  float BaseValue = 0.0f;  // base volume, 0.0 to 2.0
  uint32_t GameType = 0;   // one of GameTypeValues (opaque key)
  float MaxAIDist = 0.0f;  // the AI reacts up to this distance
};

inline constexpr std::size_t kRecordSize = 24;
inline constexpr int32_t kRecordVersion = 3;

std::array<uint8_t, kRecordSize> AttributesToBytes(const TSoundAttributes& attrs);
// Reads exactly kRecordSize bytes.
TSoundAttributes AttributesFromBytes(const uint8_t* bytes);

// The record put into a file that has none: version 3, 2.0, 100.0, 1.0, undefined, 50.0.
TSoundAttributes DefaultAttributes();

inline constexpr int kGameTypeCount = 21;
// Stored GameType for each item of the type list, by item index.
extern const std::array<uint32_t, kGameTypeCount> GameTypeValues;
// The item texts of the type list ("undefined", "anomaly_idle", ...), same order.
extern const std::array<const char*, kGameTypeCount> GameTypeNames;

// Index of the first item whose value equals `gameType`; 0 ("undefined") when none does.
int GameTypeIndexOf(uint32_t gameType);

// The locale's number syntax, given by the caller (the window passes the user's locale).
struct NumberFormat {
  std::string DecimalSeparator = ".";  // UTF-8, usually "." or ","
};

// Fixed-point text with seven decimals, the value first rounded to seven significant digits;
// scientific notation when more than seven digits stand before the separator.
// NaN and infinities are shown as "NAN", "INF", "-INF".
std::string FormatAttrNumber(float value, const NumberFormat& format);

// How far a typed text is from a number: a whole one (which may still be out of float
// range), the start of one (empty, a lone sign or separator, a trailing "e" or "e-"), or text
// that no further typing at its end can make a number.
enum class NumberSyntax { Complete, Incomplete, Invalid };
NumberSyntax ScanAttrNumber(const std::string& text, const NumberFormat& format);

// Optional sign, digits with at most one decimal separator (at least one digit), optional
// exponent (e or E, optional sign, digits). No blanks, no group separators. Empty or
// incomplete text fails, and so does a value beyond the float range. The value is narrowed
// to float at once; any zero ("-0" too) is +0.
std::optional<float> ParseAttrNumber(const std::string& text, const NumberFormat& format);

// The four number boxes, in the order they are validated.
enum class AttrField { BaseValue, MinDist, MaxDist, MaxAIDist };

// The texts of the attribute controls as the user left them.
struct AttrTexts {
  std::string BaseValue;
  std::string MinDist;
  std::string MaxDist;
  std::string MaxAIDist;
  int GameTypeIndex = -1;  // -1: no item selected (collected as GameType 0)
};

// Why collecting failed: the status bar's message, whether the message box (kFloatNotValid) is
// shown too, and which box gets the focus.
struct CollectFailure {
  std::optional<messages::Message> Problem;  // set whenever collecting failed
  bool ShowMessageBox = false;
  AttrField Focus = AttrField::BaseValue;
};

struct [[nodiscard]] CollectResult {
  std::optional<TSoundAttributes> Record;  // set on success (Version 3)
  CollectFailure Failure;                  // meaningful only without Record
};

// The texts last put into the boxes and the exact record they show. A box that still holds
// its shown text stands for the record's value to the bit, not for its seven-decimal rounding.
struct ShownAttrs {
  AttrTexts Texts;
  TSoundAttributes Values;
};

// Validates the boxes in order (volume 0.0..2.0, min >= 0.0, max >= min, AI >= 0.0);
// the first failure ends it. With `shown`, a box whose text is still the shown one gives the
// shown value instead of its text's.
CollectResult CollectAttributes(const AttrTexts& texts, const NumberFormat& format,
                                const ShownAttrs* shown = nullptr);

// Field by field; floats as numbers: +0 equals -0, and a NaN on either side counts as equal.
bool SameAttributes(const TSoundAttributes& a, const TSoundAttributes& b);

}  // namespace kelbrin
