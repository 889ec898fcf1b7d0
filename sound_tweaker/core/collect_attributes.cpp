#include "sound_attributes.h"
#include "sound_messages.h"

namespace kelbrin {

namespace {

CollectResult Fail(messages::Message problem, bool parseFailure, AttrField focus) {
  CollectResult result;
  result.Failure = {std::move(problem), parseFailure, focus};
  return result;
}

// A text that is not a float. A whole number too large for one is reported as not valid,
// never as out of the box's range; other text keeps the box's own report.
CollectResult NotAFloat(const std::string& text, const NumberFormat& format,
                        messages::Message problem, AttrField focus) {
  if (ScanAttrNumber(text, format) == NumberSyntax::Complete) {
    return Fail(messages::Message(kFloatNotValid), true, focus);
  }
  return Fail(std::move(problem), true, focus);
}

}  // namespace

CollectResult CollectAttributes(const AttrTexts& texts, const NumberFormat& format,
                                const ShownAttrs* shown) {
  const messages::Message volumeRange(kVolumeRange);
  const messages::Message atLeastZero(kAtLeast, "0.0");
  const messages::Message atLeastMinimum(kAtLeast, "minimum");
  // A box still showing what was put into it keeps the exact value behind that text.
  const auto value = [&](const std::string AttrTexts::*box, float TSoundAttributes::*field) {
    if (shown && texts.*box == shown->Texts.*box) return std::optional<float>(shown->Values.*field);
    return ParseAttrNumber(texts.*box, format);
  };

  const auto base = value(&AttrTexts::BaseValue, &TSoundAttributes::BaseValue);
  if (!base) return NotAFloat(texts.BaseValue, format, volumeRange, AttrField::BaseValue);
  if (*base < 0.0f || *base > 2.0f) return Fail(volumeRange, false, AttrField::BaseValue);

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
