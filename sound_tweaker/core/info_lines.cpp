/*
 * Turns a load's facts into the info list in stages: stream numbers, then the vendor, then file
 * size and both checksums, then the insertion notes. The list stops at the first stage whose facts
 * the load did not reach.
 */
#include "info_lines.h"

#include "byte_utils/hex_text.h"

namespace kelbrin {

using byte_utils::HexU32;

namespace {

void AddStreamLines(const StreamFacts& s, std::vector<std::string>& lines) {
  // A stream with more than one channel is marked as not for SoC; a mono stream gets a trailing
  // space instead.
  lines.push_back("Number of channels:  " + std::to_string(s.Channels) +
                  (s.Channels > 1 ? " (* not for SoC *)" : " "));
  lines.push_back("Audio sample rate:     " + std::to_string(s.SampleRate) + " Hz");
  lines.push_back("Nominal bitrate:           " + std::to_string(s.NominalBitrate));
  lines.push_back("Min/max bitrate:           " + std::to_string(s.MinBitrate) + " / " +
                  std::to_string(s.MaxBitrate));
}

}  // namespace

std::vector<std::string> InfoLinesOf(const SoundFacts& facts) {
  std::vector<std::string> lines;
  // Without stream facts the list stays empty, even if other facts were filled in.
  if (!facts.Stream) return lines;
  lines.reserve(12);  // every line a load can list, so the list grows only once
  AddStreamLines(*facts.Stream, lines);
  if (facts.Vendor) {
    lines.push_back("Vendor:");
    lines.push_back("  " + *facts.Vendor);
  }
  // The size and checksum lines need both checksums; if either is missing, neither appears.
  if (!facts.StoredCrc || !facts.ComputedCrc) return lines;
  lines.push_back("File size:                        " + std::to_string(facts.FileSize) + " bytes");
  lines.push_back("Comment CRC:           " + HexU32(*facts.StoredCrc) + " (File)");
  lines.push_back("Comment CRC:           " + HexU32(*facts.ComputedCrc) + " (Calculated)");
  // Reported only when the insertion had to split the final lacing value into 255 and a remainder.
  if (facts.LacingValueInserted) lines.push_back("  ** Inserted new segment lacing byte **");
  if (facts.NewFileSize) {
    lines.push_back("New file size:                " + std::to_string(*facts.NewFileSize) +
                    " bytes (when saved)");
  }
  return lines;
}

}  // namespace kelbrin
