/*
 * Builds the window's length line, with seconds to three decimals and the sample count (or a line
 * saying the length is unknown), then one line wrapping each format warning.
 */
#include "format_info_lines.h"

#include <charconv>

#include "sound_format_messages.h"

namespace kelbrin {

messages::Messages FormatInfoLines(const SoundFormat& format) {
  messages::Messages lines;
  if (const auto seconds = format.Seconds()) {
    char text[48];
    const auto end =
        std::to_chars(text, text + sizeof text, *seconds, std::chars_format::fixed, 3).ptr;
    // The sample count is read alongside the seconds, so a format with a known length is expected
    // to carry a sample count too.
    lines.emplace_back(kLengthLine, std::string(text, end), *format.SampleCount);
  } else {
    lines.emplace_back(kLengthUnknownLine);
  }
  for (const messages::Message& warning : FormatWarnings(format)) {
    lines.emplace_back(kWarningLine, warning);
  }
  return lines;
}

}  // namespace kelbrin
