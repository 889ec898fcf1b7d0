// Number display and parsing of the attribute boxes. std::to_chars/from_chars keep this
// independent of the C locale, which a toolkit may have changed; the caller's separator rules.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "sound_attributes.h"

namespace kelbrin {

namespace {

constexpr int kSignificantDigits = 7;
constexpr int kDecimals = 7;

std::string WithSeparator(std::string text, const std::string& separator) {
  const auto dot = text.find('.');
  if (dot != std::string::npos) text.replace(dot, 1, separator);
  return text;
}

bool AllZeroDigits(const std::string& text) {
  for (char c : text) {
    if (c >= '1' && c <= '9') return false;
  }
  return true;
}

}  // namespace

std::string FormatAttrNumber(float value, const NumberFormat& format) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  const double v = value;
  char buffer[64];

  // The decimal exponent after rounding to seven significant digits decides the layout.
  auto sci = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific,
                           kSignificantDigits - 1);
  std::string scientific(buffer, sci.ptr);
  const auto e = scientific.find('e');
  const int exponent = std::atoi(scientific.c_str() + e + 1);

  if (exponent + 1 > kSignificantDigits) {
    std::string mantissa = scientific.substr(0, e);
    return WithSeparator(mantissa, format.DecimalSeparator) + "E+" + std::to_string(exponent);
  }

  // Round once, at the seventh significant digit or the seventh decimal, whichever comes first.
  const int decimals = std::min(kDecimals, kSignificantDigits - 1 - exponent);
  auto fixed = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
  std::string text(buffer, fixed.ptr);
  if (decimals == 0) text += '.';
  text.append(static_cast<std::size_t>(kDecimals - decimals), '0');
  if (text[0] == '-' && AllZeroDigits(text)) text.erase(0, 1);
  return WithSeparator(text, format.DecimalSeparator);
}

NumberSyntax ScanAttrNumber(const std::string& text, const NumberFormat& format) {
  const std::string& sep = format.DecimalSeparator;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  int mantissaDigits = 0;
  bool separatorSeen = false;
  while (i < text.size()) {
    if (text[i] >= '0' && text[i] <= '9') {
      ++mantissaDigits;
      ++i;
    } else if (!separatorSeen && !sep.empty() && text.compare(i, sep.size(), sep) == 0) {
      separatorSeen = true;
      i += sep.size();
    } else {
      break;
    }
  }
  if (i == text.size())
    return mantissaDigits > 0 ? NumberSyntax::Complete : NumberSyntax::Incomplete;
  if (mantissaDigits == 0 || (text[i] != 'e' && text[i] != 'E')) return NumberSyntax::Invalid;
  ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (i == text.size()) return NumberSyntax::Incomplete;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  return i == text.size() ? NumberSyntax::Complete : NumberSyntax::Invalid;
}

std::optional<float> ParseAttrNumber(const std::string& text, const NumberFormat& format) {
  const std::string& sep = format.DecimalSeparator;
  std::string plain;  // the text in from_chars syntax
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') plain += '-';
    ++i;
  }
  int mantissaDigits = 0;
  bool separatorSeen = false;
  while (i < text.size()) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      plain += c;
      ++mantissaDigits;
      ++i;
    } else if (!separatorSeen && !sep.empty() && text.compare(i, sep.size(), sep) == 0) {
      plain += '.';
      separatorSeen = true;
      i += sep.size();
    } else {
      break;
    }
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    plain += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    int exponentDigits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      plain += text[i++];
      ++exponentDigits;
    }
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;

  double value = 0.0;
  const auto result =
      std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Too small to represent is zero; too large is refused below.
    const auto e = plain.find('e');
    const bool negativeExponent =
        e != std::string::npos && e + 1 < plain.size() && plain[e + 1] == '-';
    if (!negativeExponent) return std::nullopt;
    value = 0.0;
  } else if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) {
    return std::nullopt;
  }
  // "-0" is 0: a negative zero in a record is no value anyone means.
  if (value == 0.0) return 0.0f;
  if (std::fabs(value) > std::numeric_limits<float>::max()) {
    // Values that round to FLT_MAX still narrow to a finite float.
    const float narrowed = static_cast<float>(value);
    if (std::isinf(narrowed)) return std::nullopt;
    return narrowed;
  }
  return static_cast<float>(value);
}

}  // namespace kelbrin
