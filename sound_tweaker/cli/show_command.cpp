// kelbrin-cli show: what the window lists about each sound, read from the file's head only.

#include <cstdio>
#include <string>
#include <string_view>

#include "commands.h"
#include "json_text.h"
#include "platform/terminal.h"
#include "sound_attributes.h"
#include "sound_head.h"

namespace kelbrin::cli {

namespace {

// Literals as views: appending them needs no length count at run time.
using namespace std::string_view_literals;

constexpr const char* kHelp =
    "Usage: kelbrin-cli show [--json] [-r DIR]... FILE...\n"
    "\n"
    "Shows the game sound type (name and value), base volume, minimum, maximum and AI\n"
    "distances, channels, sample rate, bitrates, vendor, the stored and computed comment page\n"
    "checksum, the file size and whether the file has a record. Only the head of each file\n"
    "is read. A file the window would refuse is reported on stderr, and the exit status is 1.\n"
    "\n"
    "  --json    one JSON array, one object per file (the vendor as UTF-8, invalid bytes\n"
    "            replaced by U+FFFD; floats in their shortest exact form, null when not finite)\n"
    "  -r DIR    also every *.ogg under DIR\n";

// The Ogg/Vorbis facts of the first page, as the window's info lines take them.
struct StreamFacts {
  unsigned channels = 0;
  int32_t sampleRate = 0, nominalBitrate = 0, minBitrate = 0, maxBitrate = 0;
  std::string_view vendor;  // within the result's info lines
};

int32_t Signed32(const std::vector<uint8_t>& d, std::size_t at) {
  return static_cast<int32_t>(uint32_t{d[at]} | uint32_t{d[at + 1]} << 8 |
                              uint32_t{d[at + 2]} << 16 | uint32_t{d[at + 3]} << 24);
}

StreamFacts FactsOf(const SoundLoadResult& result) {
  StreamFacts facts;
  const std::vector<uint8_t>& d = result.File.FileBuffer;  // the head is in place when shown
  facts.channels = d[39];
  facts.sampleRate = Signed32(d, 40);
  facts.maxBitrate = Signed32(d, 44);
  facts.nominalBitrate = Signed32(d, 48);
  facts.minBitrate = Signed32(d, 52);
  // The window lists the vendor after the four stream lines, behind two blanks.
  if (result.InfoLines.size() > 5 && result.InfoLines[4] == "Vendor:") {
    facts.vendor = std::string_view(result.InfoLines[5]).substr(2);
  }
  return facts;
}

bool HasRecord(const SoundLoadResult& result) { return result.Record == RecordSource::Found; }

const char* TypeName(uint32_t gameType) {
  const int index = GameTypeIndexOf(gameType);
  return GameTypeValues[index] == gameType ? GameTypeNames[index] : nullptr;
}

std::string Hex(uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

void AppendRecord(std::string& out, const TSoundAttributes& a) {
  out += "{\"version\":"sv;
  AppendJsonInteger(out, a.Version);
  out += ",\"game_type\":"sv;
  AppendJsonInteger(out, a.GameType);
  out += ",\"game_type_name\":"sv;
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
  const StreamFacts facts = FactsOf(result);
  out += "{\"file\":"sv;
  AppendJsonString(out, path);
  out += ",\"ok\":true,\"record\":"sv;
  if (HasRecord(result)) {
    AppendRecord(out, result.Attributes);
  } else {
    out += "null"sv;
  }
  out += ",\"channels\":"sv;
  AppendJsonInteger(out, facts.channels);
  out += ",\"sample_rate\":"sv;
  AppendJsonInteger(out, facts.sampleRate);
  out += ",\"nominal_bitrate\":"sv;
  AppendJsonInteger(out, facts.nominalBitrate);
  out += ",\"min_bitrate\":"sv;
  AppendJsonInteger(out, facts.minBitrate);
  out += ",\"max_bitrate\":"sv;
  AppendJsonInteger(out, facts.maxBitrate);
  out += ",\"vendor\":"sv;
  AppendJsonString(out, facts.vendor);
  out += ",\"crc_file\":"sv;
  AppendJsonInteger(out, result.StoredCrc.value_or(0));
  out += ",\"crc_calculated\":"sv;
  AppendJsonInteger(out, result.ComputedCrc.value_or(0));
  out += ",\"file_size\":"sv;
  AppendJsonInteger(out, head.SizeOnDisk);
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
  static char buffer[1 << 16];
  if (!platform::IsTerminal(stdout)) std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
}

void PrintText(const std::string& path, const SoundHead& head) {
  const SoundLoadResult& result = head.Analysis;
  const StreamFacts facts = FactsOf(result);
  const NumberFormat dot;
  std::printf("%s\n", path.c_str());
  if (HasRecord(result)) {
    const TSoundAttributes& a = result.Attributes;
    const char* name = TypeName(a.GameType);
    std::printf("  Game Sound Type:      %s (0x%s)\n", name ? name : "not in the table",
                Hex(a.GameType, 8).c_str());
    std::printf("  Base Sound Volume:    %s\n", FormatAttrNumber(a.BaseValue, dot).c_str());
    std::printf("  Minimum Distance:     %s\n", FormatAttrNumber(a.MinDist, dot).c_str());
    std::printf("  Maximum Distance:     %s\n", FormatAttrNumber(a.MaxDist, dot).c_str());
    std::printf("  Maximum AI Distance:  %s\n", FormatAttrNumber(a.MaxAIDist, dot).c_str());
  } else {
    std::printf("  Record:               none (a default record would be inserted)\n");
  }
  std::printf("  Channels:             %u\n", facts.channels);
  std::printf("  Sample rate:          %d Hz\n", facts.sampleRate);
  std::printf("  Nominal bitrate:      %d\n", facts.nominalBitrate);
  std::printf("  Min/max bitrate:      %d / %d\n", facts.minBitrate, facts.maxBitrate);
  std::printf("  Vendor:               %.*s\n", static_cast<int>(facts.vendor.size()),
              facts.vendor.data());
  std::printf("  Comment CRC:          %s (File), %s (Calculated)%s\n",
              Hex(result.StoredCrc.value_or(0), 8).c_str(),
              Hex(result.ComputedCrc.value_or(0), 8).c_str(), result.CrcMismatch ? " wrong" : "");
  std::printf("  File size:            %lld bytes\n", static_cast<long long>(head.SizeOnDisk));
}

}  // namespace

int RunShow(const std::vector<std::string>& args) {
  const ParsedArgs parsed = ParseArgs(args, {{"--json", false}, {"-r", true}});
  if (PrintHelpIfAsked(parsed, kHelp)) return kExitOk;
  const std::vector<std::string> files = SoundFilesOf(parsed, parsed.operands);
  UseLargeOutputBuffer();
  const bool json = parsed.Has("--json");
  int status = kExitOk;
  SoundHeadReader reader;
  std::string out = json ? "[" : "";
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& path = files[i];
    SoundHead head = reader.Load(path);
    const bool refused = head.Analysis.Record == RecordSource::None;
    if (refused) {
      status = kExitFailed;
      ReportProblem(path, head.Analysis.AttrStatus);
    }
    if (json) {
      out += i > 0 ? ",\n" : "\n";
      if (refused) {
        AppendFailure(out, path, head.Analysis.AttrStatus);
      } else {
        AppendObject(out, path, head);
      }
      // Print as we go, so a long run shows its first files at once.
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    } else if (!refused) {
      PrintText(path, head);
    }
    reader.Recycle(std::move(head));
  }
  if (json) std::fputs(files.empty() ? "]\n" : "\n]\n", stdout);
  return status;
}

}  // namespace kelbrin::cli
