#include "sound_table.h"

#include <cmath>

#include "json_text.h"

namespace kelbrin::cli {

float NumberField(const TSoundAttributes& record, std::size_t column) {
  switch (column) {
    case 0:
      return record.BaseValue;
    case 1:
      return record.MinDist;
    case 2:
      return record.MaxDist;
    default:
      return record.MaxAIDist;
  }
}

std::string NumberCell(float value) {
  if (!std::isfinite(value)) return FormatAttrNumber(value, NumberFormat{});
  std::string text;
  AppendJsonFloat(text, value);
  return text;
}

}  // namespace kelbrin::cli
