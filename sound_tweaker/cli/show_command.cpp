// kelbrin-cli show: what the window lists about each sound, read from the file's head only.

#include <cstdio>
#include <string>
#include <string_view>

#include "byte_utils/hex_text.h"
#include "cli_support/printed_text.h"
#include "commands.h"
#include "json_text.h"
#include "platform/terminal.h"
#include "sound_attributes.h"
#include "sound_file_stream.h"
#include "sound_head.h"
#include "sound_table.h"

namespace kelbrin::cli {

namespace {

// Literals as views: appending them needs no length count at run time.
using namespace std::string_view_literals;

// Printed by PrintHelpIfAsked; the JSON rules it promises rest on the helpers in json_text.h, so a
// change there must be reflected here.
constexpr const char* kHelp =
    "Usage: kelbrin-cli show [--json] [-r DIR]... FILE...\n"
    "\n"
    "Shows the game sound type (name and value), base volume, minimum, maximum and AI\n"
    "distances, channels, sample rate, bitrates, vendor, the stored and computed comment page\n"
    "checksum, the file size, whether the file has a record and the sound's length (from its\n"
    "last page). Only the head and the tail of each file are read. A file the window would\n"
    "refuse is reported on stderr, and the exit status is 1.\n"
    "\n"
    "  --json    one JSON array, one object per file (the vendor as UTF-8, invalid bytes\n"
    "            replaced by U+FFFD; floats in their shortest exact form, null when not finite)\n"
    "  -r DIR    also every *.ogg under DIR\n";

// What the shown fields are taken from: the stream numbers of a load that got that far.
StreamFacts StreamOf(const SoundLoadResult& result) {
  // A load that stopped before the stream header falls back to a default-constructed StreamFacts,
  // so every field can still be printed.
  return result.Facts.Stream.value_or(StreamFacts{});
}

std::string_view VendorOf(const SoundLoadResult& result) {
  // The view points into result, so it is valid only while that load result lives; a missing
  // vendor gives an empty view.
  return result.Facts.Vendor ? std::string_view(*result.Facts.Vendor) : std::string_view();
}

// Only a record actually found in the file counts; a record that would be inserted is shown as
// none.
bool HasRecord(const SoundLoadResult& result) { return result.Record == RecordSource::Found; }

// The value at the returned index is compared back, so a type missing from the table gives nullptr
// rather than another entry's name.
const char* TypeName(uint32_t gameType) {
  const int index = GameTypeIndexOf(gameType);
  return GameTypeValues[index] == gameType ? GameTypeNames[index] : nullptr;
}

void AppendRecord(std::string& out, const TSoundAttributes& a) {
  // Integers are written raw, so a game type of 0x20008000 appears as 536903680, unlike the hex
  // shown in text output.
  out += "{\"version\":"sv;
  AppendJsonInteger(out, a.Version);
  out += ",\"game_type\":"sv;
  AppendJsonInteger(out, a.GameType);
  out += ",\"game_type_name\":"sv;
  // An unlisted type becomes null here, where the text output says "not in the table".
  if (const char* name = TypeName(a.GameType)) {
    AppendJsonString(out, name);
  } else {
    out += "null"sv;
  }
  out += ",\"base_value\":"sv;
  AppendJsonFloat(out, a.BaseValue);
  out += ",\"min_dist\":"sv;
  AppendJsonFloat(out, a.MinDist);
  out += ",\"max_dist\":"sv;
  AppendJsonFloat(out, a.MaxDist);
  out += ",\"max_ai_dist\":"sv;
  AppendJsonFloat(out, a.MaxAIDist);
  out += '}';
}

void AppendObject(std::string& out, const std::string& path, const SoundHead& head) {
  const SoundLoadResult& result = head.Analysis;
  const StreamFacts stream = StreamOf(result);
  out += "{\"file\":"sv;
  AppendJsonString(out, path);
  // Refused files never reach this function; AppendFailure writes them with ok:false and an error
  // instead.
  out += ",\"ok\":true,\"record\":"sv;
  if (HasRecord(result)) {
    AppendRecord(out, result.Attributes);
  } else {
    out += "null"sv;
  }
  out += ",\"channels\":"sv;
  AppendJsonInteger(out, stream.Channels);
  out += ",\"sample_rate\":"sv;
  AppendJsonInteger(out, stream.SampleRate);
  out += ",\"nominal_bitrate\":"sv;
  AppendJsonInteger(out, stream.NominalBitrate);
  out += ",\"min_bitrate\":"sv;
  AppendJsonInteger(out, stream.MinBitrate);
  out += ",\"max_bitrate\":"sv;
  AppendJsonInteger(out, stream.MaxBitrate);
  out += ",\"vendor\":"sv;
  AppendJsonString(out, VendorOf(result));
  out += ",\"crc_file\":"sv;
  // A CRC that was not read is written as 0.
  AppendJsonInteger(out, result.Facts.StoredCrc.value_or(0));
  out += ",\"crc_calculated\":"sv;
  AppendJsonInteger(out, result.Facts.ComputedCrc.value_or(0));
  out += ",\"file_size\":"sv;
  AppendJsonInteger(out, result.Facts.FileSize);
  // The length, null when no last page of the stream was found.
  const std::optional<int64_t> samples = head.Format ? head.Format->SampleCount : std::nullopt;
  out += ",\"sample_count\":"sv;
  if (samples) {
    AppendJsonInteger(out, *samples);
  } else {
    out += "null"sv;
  }
  out += ",\"length_seconds\":"sv;
  const std::string seconds = SecondsText(head.Format);
  // SecondsText already yields the number as text, which is inserted bare as a JSON number; an
  // empty text means no length and becomes null.
  out += seconds.empty() ? "null"sv : std::string_view(seconds);
  out += '}';
}

void AppendFailure(std::string& out, const std::string& path, const std::string& report) {
  out += "{\"file\":"sv;
  AppendJsonString(out, path);
  out += ",\"ok\":false,\"error\":"sv;
  AppendJsonString(out, report);
  out += '}';
}

// Output to a file or a pipe goes out in large blocks, one system call per many files; a
// terminal still sees each line at once. Must come before anything is printed.
void UseLargeOutputBuffer() {
  // Static, so the buffer outlives every later write to stdout, as setvbuf requires.
  static char buffer[1 << 16];
  // A terminal keeps its default buffering, so each line still appears at once.
  if (!platform::IsTerminal(stdout)) std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
}

void PrintText(const std::string& path, const SoundHead& head) {
  const SoundLoadResult& result = head.Analysis;
  const StreamFacts stream = StreamOf(result);
  const std::string_view vendor = VendorOf(result);
  // A default NumberFormat prints numbers with '.'.
  const NumberFormat dot;
  cli_support::Print(stdout, "%s\n", path.c_str());
  if (HasRecord(result)) {
    const TSoundAttributes& a = result.Attributes;
    const char* name = TypeName(a.GameType);
    cli_support::Print(stdout, "  Game Sound Type:      %s (0x%s)\n",
                       name ? name : "not in the table", byte_utils::HexU32(a.GameType).c_str());
    cli_support::Print(stdout, "  Base Sound Volume:    %s\n",
                       FormatAttrNumber(a.BaseValue, dot).c_str());
    cli_support::Print(stdout, "  Minimum Distance:     %s\n",
                       FormatAttrNumber(a.MinDist, dot).c_str());
    cli_support::Print(stdout, "  Maximum Distance:     %s\n",
                       FormatAttrNumber(a.MaxDist, dot).c_str());
    cli_support::Print(stdout, "  Maximum AI Distance:  %s\n",
                       FormatAttrNumber(a.MaxAIDist, dot).c_str());
  } else {
    cli_support::Print(stdout,
                       "  Record:               none (a default record would be inserted)\n");
  }
  cli_support::Print(stdout, "  Channels:             %u\n", stream.Channels);
  cli_support::Print(stdout, "  Sample rate:          %d Hz\n", stream.SampleRate);
  cli_support::Print(stdout, "  Nominal bitrate:      %d\n", stream.NominalBitrate);
  cli_support::Print(stdout, "  Min/max bitrate:      %d / %d\n", stream.MinBitrate,
                     stream.MaxBitrate);
  // %.*s prints exactly vendor.size() bytes, since the view need not end in a terminator.
  cli_support::Print(stdout, "  Vendor:               %.*s\n", static_cast<int>(vendor.size()),
                     vendor.data());
  cli_support::Print(stdout, "  Comment CRC:          %s (File), %s (Calculated)%s\n",
                     byte_utils::HexU32(result.Facts.StoredCrc.value_or(0)).c_str(),
                     byte_utils::HexU32(result.Facts.ComputedCrc.value_or(0)).c_str(),
                     result.CrcMismatch ? " wrong" : "");
  cli_support::Print(stdout, "  File size:            %lld bytes\n",
                     static_cast<long long>(result.Facts.FileSize));
  const std::string seconds = SecondsText(head.Format);
  cli_support::Print(stdout, "  Length:               %s\n",
                     seconds.empty() ? "unknown (no last page found)" : (seconds + " s").c_str());
}

}  // namespace

int RunShow(const std::vector<std::string>& args) {
  const ParsedArgs parsed = ParseArgs(args, {{"--json", false}, {"-r", true, true}});
  if (PrintHelpIfAsked(parsed, kHelp)) return kExitOk;
  // Paths come one at a time from Next; Failed is asked after the loop and turns the status to 1.
  SoundFileStream files(parsed, parsed.operands);
  // setvbuf is valid only before a stream's first output, so this must stay ahead of the loop's
  // first Print or Put.
  UseLargeOutputBuffer();
  const bool json = parsed.Has("--json");
  int status = kExitOk;
  // withFormat makes each head carry the last-page facts from which the sample count and length
  // come.
  SoundHeadReader reader(/*withFormat=*/true);
  std::string out = json ? "[" : "";
  std::size_t shown = 0;
  // shown counts every path, refused ones included, so it decides the separators between JSON
  // objects.
  for (std::string path; files.Next(path); ++shown) {
    SoundHead head = reader.Load(path);
    const bool refused = head.Analysis.Record == RecordSource::None;
    // A refusal goes to stderr in both modes. In JSON it also becomes an ok:false object; in text
    // output the file is left out of stdout.
    if (refused) {
      status = kExitFailed;
      ReportProblem(path, RefusalOf(head.Analysis));
    }
    if (json) {
      // A comma goes before every object after the first, so two files give "[", then "{...},",
      // then "{...}", then "]".
      out += shown > 0 ? ",\n" : "\n";
      if (refused) {
        AppendFailure(out, path, RefusalOf(head.Analysis));
      } else {
        AppendObject(out, path, head);
      }
      // Print as we go, so a long run shows its first files at once.
      cli_support::Put(out, stdout);
      // Cleared so that the next object is built in the same text.
      out.clear();
    } else if (!refused) {
      PrintText(path, head);
    }
    reader.Recycle(std::move(head));
  }
  // With no files the output is "[]" on one line; otherwise the last object's line is closed and
  // "]" stands on a line of its own.
  if (json) cli_support::Put(shown == 0 ? "]\n" : "\n]\n", stdout);
  if (files.Failed()) status = kExitFailed;
  return status;
}

}  // namespace kelbrin::cli
