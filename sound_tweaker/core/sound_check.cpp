/*
 * Turns a loaded sound into a list of problems, each with a code and the severity kCodes gives
 * that code. A refused load yields only "unreadable"; otherwise the checksum, the record and the
 * stream are checked independently, so one sound can report several problems, two "max-distance"
 * entries among them.
 */
#include "sound_check.h"

#include "byte_utils/hex_text.h"
#include "sound_check_texts.h"

namespace kelbrin {

namespace {

using messages::Severity;

// The engine asserts both distances reach this.
constexpr float kShortestMaxDistance = 0.1f;
// The only rate the game's sound source takes.
constexpr int32_t kGameSampleRate = 44100;

// Add looks up each code's severity here and SoundCheckCodes exposes this same table, so a new
// code needs an entry here.
constexpr messages::CheckCode kCodes[] = {
    {"unreadable", Severity::kCrash},        {"checksum", Severity::kWrongInGame},
    {"record-missing", Severity::kWrongInGame}, {"max-distance", Severity::kCrash},
    {"sample-rate", Severity::kCrash},       {"stereo", Severity::kNote},
};

// A code missing from kCodes is reported as kCrash.
void Add(messages::Problems& problems, std::string_view code, messages::Message message) {
  Severity severity = Severity::kCrash;
  for (const messages::CheckCode& known : kCodes)
    if (known.code == code) severity = known.severity;
  problems.push_back({std::string(code), severity, std::move(message)});
}

}  // namespace

std::span<const messages::CheckCode> SoundCheckCodes() { return kCodes; }

messages::Problems CheckSound(const SoundLoadResult& sound) {
  messages::Problems problems;
  if (sound.Record == RecordSource::None) {
    Add(problems, "unreadable",
        sound.Report ? messages::Message(kCheckUnreadable, *sound.Report)
                     : messages::Message(kCheckUnreadable, ""));
    return problems;
  }
  // A missing stored or computed checksum is shown as zero.
  if (sound.CrcMismatch) {
    Add(problems, "checksum",
        messages::Message(kCheckChecksum, byte_utils::HexU32(sound.Facts.StoredCrc.value_or(0)),
                          byte_utils::HexU32(sound.Facts.ComputedCrc.value_or(0))));
  }
  // An inserted record holds the defaults, not the file's values, so its distances are not judged.
  if (sound.Record == RecordSource::Inserted) {
    Add(problems, "record-missing", messages::Message(kCheckRecordMissing));
  } else {
    const TSoundAttributes& record = sound.Attributes;
    // Written as a negated >= so that a NaN distance fails too, since NaN >= 0.1 is false; for
    // example 0.05 fails and 0.1 passes.
    if (!(record.MaxDist >= kShortestMaxDistance)) {
      Add(problems, "max-distance", messages::Message(kCheckMaxDistance, FormatAttrNumber(record.MaxDist, {})));
    }
    if (!(record.MaxAIDist >= kShortestMaxDistance)) {
      Add(problems, "max-distance",
          messages::Message(kCheckMaxAIDistance, FormatAttrNumber(record.MaxAIDist, {})));
    }
  }
  // Without stream facts neither the sample rate nor the channel count is checked.
  if (sound.Facts.Stream) {
    if (sound.Facts.Stream->SampleRate != kGameSampleRate) {
      Add(problems, "sample-rate", messages::Message(kCheckSampleRate, sound.Facts.Stream->SampleRate));
    }
    if (sound.Facts.Stream->Channels == 2) Add(problems, "stereo", messages::Message(kCheckStereo));
  }
  return problems;
}

}  // namespace kelbrin
