#include "sound_attributes.h"

namespace kelbrin {

namespace {

constexpr const char* kVolumeText = " Must be valid floating point value from 0.0 to 2.0";
constexpr const char* kAtLeastText = " Number value must be equal to or greater than ";

CollectResult Fail(std::string status, bool parseFailure, AttrField focus) {
  CollectResult result;
  result.Failure = {std::move(status), parseFailure, focus};
  return result;
}

// A text that is not a float. A whole number too large for one is reported as not valid,
// never as out of the box's range; other text keeps the box's own report.
CollectResult NotAFloat(const std::string& text, const NumberFormat& format, std::string status,
                        AttrField focus) {
  if (ScanAttrNumber(text, format) == NumberSyntax::Complete) status = kFloatNotValidText;
  return Fail(std::move(status), true, focus);
}

}  // namespace

CollectResult CollectAttributes(const AttrTexts& texts, const NumberFormat& format,
                                const ShownAttrs* shown) {
  const std::string atLeastZero = std::string(kAtLeastText) + "0.0";
  const std::string atLeastMinimum = std::string(kAtLeastText) + "minimum";
  // A box still showing what was put into it keeps the exact value behind that text.
  const auto value = [&](const std::string AttrTexts::*box, float TSoundAttributes::*field) {
    if (shown && texts.*box == shown->Texts.*box) return std::optional<float>(shown->Values.*field);
    return ParseAttrNumber(texts.*box, format);
  };

  const auto base = value(&AttrTexts::BaseValue, &TSoundAttributes::BaseValue);
  if (!base) return NotAFloat(texts.BaseValue, format, kVolumeText, AttrField::BaseValue);
  if (*base < 0.0f || *base > 2.0f) return Fail(kVolumeText, false, AttrField::BaseValue);

  const auto minDist = value(&AttrTexts::MinDist, &TSoundAttributes::MinDist);
  if (!minDist) return NotAFloat(texts.MinDist, format, atLeastZero, AttrField::MinDist);
  if (*minDist < 0.0f) return Fail(atLeastZero, false, AttrField::MinDist);

  const auto maxDist = value(&AttrTexts::MaxDist, &TSoundAttributes::MaxDist);
  if (!maxDist) return NotAFloat(texts.MaxDist, format, atLeastMinimum, AttrField::MaxDist);
  if (!(*maxDist >= *minDist)) return Fail(atLeastMinimum, false, AttrField::MaxDist);

  const auto maxAIDist = value(&AttrTexts::MaxAIDist, &TSoundAttributes::MaxAIDist);
  if (!maxAIDist) {
    return NotAFloat(texts.MaxAIDist, format, atLeastZero, AttrField::MaxAIDist);
  }
  if (!(*maxAIDist >= 0.0f)) return Fail(atLeastZero, false, AttrField::MaxAIDist);

  TSoundAttributes record;
  record.Version = kRecordVersion;
  record.MinDist = *minDist;
  record.MaxDist = *maxDist;
  record.BaseValue = *base;
  record.MaxAIDist = *maxAIDist;
  const bool typeListed = texts.GameTypeIndex >= 0 && texts.GameTypeIndex < kGameTypeCount;
  record.GameType = typeListed ? GameTypeValues[texts.GameTypeIndex] : 0;
  CollectResult result;
  result.Record = record;
  return result;
}

}  // namespace kelbrin
