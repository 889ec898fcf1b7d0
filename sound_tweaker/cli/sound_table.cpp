/*
 * Turns one import row into the changes it asks of a file, and formats the cells that export
 * writes. Numbers are written by NumberCell and compared back by SameNumber, so a cell that reads
 * as the file's value is no change. ReadRowValues checks the type first. It then builds all four
 * number texts, using the file's own for unchanged ones, and leaves range checks to
 * CollectAttributes.
 */
#include "sound_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "byte_utils/ascii_case.h"
#include "cli_support/batch_report.h"
#include "game_type_text.h"
#include "json_text.h"
#include "sound_messages.h"

namespace kelbrin::cli {

// Column 3, and any higher index, reads MaxAIDist.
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

std::string WithDecimalPoint(std::string text) {
  const std::size_t comma = text.find(',');
  // "1,75" becomes "1.75". "1,000,5" and "1,5.0" stay as they are.
  if (comma != std::string::npos && text.find(',', comma + 1) == std::string::npos &&
      text.find('.') == std::string::npos) {
    text[comma] = '.';
  }
  return text;
}

namespace {

bool SameNumber(const std::string& cell, float current) {
  // NaN never equals itself, so this text match is the only way a NaN cell counts as unchanged.
  if (cell == NumberCell(current)) return true;  // also a value that is not finite
  const std::optional<float> value = ParseAttrNumber(cell, NumberFormat{});
  // Spellings such as "5e-1", "4E1" or "80.000" read as the file's 0.5, 40 or 80 and are no
  // change.
  return value && *value == current;
}

}  // namespace

RowReading ReadRowValues(const RowCells& cells, const TSoundAttributes& current) {
  RowReading reading;
  const auto describe = [&reading](const std::string& change) {
    // The pieces are joined by ", ", as in "type NPC_step → world_ambient, volume 0.5 → 1.5".
    reading.described += (reading.described.empty() ? "" : ", ") + change;
  };
  // A type outside the list is kept as export wrote it; only listed types can be chosen.
  if (cells.type && !byte_utils::EqualIgnoringAsciiCase(*cells.type, GameTypeText(current.GameType))) {
    const std::optional<uint32_t> listed = ListedGameType(*cells.type);
    if (!listed) {
      reading.problem = std::string(kTypeColumn) + ": '" + *cells.type +
                        "' is not a sound type of the list";
      return reading;
    }
    // A listed name that maps to the current value changes nothing.
    if (*listed != current.GameType) {
      reading.changes.GameType = *listed;
      describe(cli_support::ChangeText(kTypeColumn, GameTypeText(current.GameType),
                                       GameTypeText(*listed)));
    }
  }
  // The four texts as Apply would collect them: a left-out or unchanged value as the file's.
  std::array<std::string, 4> texts;
  std::array<bool, 4> changed{};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const float value = NumberField(current, i);
    // Each text starts as the file's value, so a column that is left out or unchanged gives
    // CollectAttributes the exact stored number.
    texts[i] = NumberCell(value);
    if (!cells.numbers[i]) continue;
    const std::string cell = WithDecimalPoint(*cells.numbers[i]);
    if (SameNumber(cell, value)) continue;
    texts[i] = cell;
    changed[i] = true;
  }
  // With no number changed, the row stops here, and the range checks are not run.
  if (!std::any_of(changed.begin(), changed.end(), [](bool c) { return c; })) return reading;

  const CollectResult collected =
      CollectAttributes({texts[0], texts[1], texts[2], texts[3]}, NumberFormat{});
  if (!collected.Record) {
    const CollectFailure& failure = collected.Failure;
    messages::Messages said;
    // The general "not valid" message is put before the specific one, unless the specific one is
    // already that message.
    if (failure.ShowMessageBox && !failure.Problem->Is(kFloatNotValid)) {
      said.emplace_back(kFloatNotValid);
    }
    said.push_back(*failure.Problem);
    // Focus indexes kNumberColumns and names the column that failed.
    reading.problem =
        std::string(kNumberColumns[static_cast<std::size_t>(failure.Focus)]) + ": " + TextOf(said);
    return reading;
  }
  // These follow the order of kNumberColumns, so texts[i] lands in its own field.
  std::array<std::optional<std::string>*, 4> targets = {
      &reading.changes.BaseValue, &reading.changes.MinDist, &reading.changes.MaxDist,
      &reading.changes.MaxAIDist};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!changed[i]) continue;
    *targets[i] = texts[i];
    // The new value is shown from the collected record, not from the cell, so "1.50" is described
    // as 1.5.
    describe(cli_support::ChangeText(kNumberColumns[i], NumberCell(NumberField(current, i)),
                                     NumberCell(NumberField(*collected.Record, i))));
  }
  return reading;
}

std::string SecondsText(const std::optional<SoundFormat>& format) {
  const auto seconds = format ? format->Seconds() : std::nullopt;
  if (!seconds) return {};
  char text[48];
  // Fixed format with three decimals ignores the locale: 1.5 becomes "1.500".
  const auto end =
      std::to_chars(text, text + sizeof text, *seconds, std::chars_format::fixed, 3).ptr;
  return std::string(text, end);
}

std::array<std::string, 4> FormatCells(const std::optional<SoundFormat>& format) {
  // Without a format, all four cells are empty strings.
  if (!format) return {};
  return {std::to_string(format->SampleRate), std::to_string(format->Channels),
          std::to_string(format->NominalBitrate), SecondsText(format)};
}

}  // namespace kelbrin::cli
