#pragma once
// Test fixtures for sound files: real Ogg Vorbis files made with the encoder, hand-made heads
// for malformed cases, and checks that read a file back with the Ogg and Vorbis libraries.
// For tests, fuzz seeds and benchmarks only.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "test_support/scratch_folder.h"

namespace kelbrin::testing {

using Bytes = std::vector<uint8_t>;

struct SoundFixtureOptions {
  int Channels = 1;
  long SampleRate = 44100;  // the only rate the game plays
  float Quality = 0.0f;   // encoder quality, -0.1 .. 1.0
  double Seconds = 0.25;  // length of the sound (ignored when TotalSize is set)
  std::string Vendor = "Kelbrin fixture encoder";
  // Raw 24 bytes put first among the user comments (e.g. a record), or none.
  std::optional<std::array<uint8_t, 24>> FirstComment;
  std::vector<std::string> Comments;  // further user comments, raw bytes
  // Makes the comment header packet's final lacing value this (0..254) by adding a padding
  // comment; 0 means a packet ending in 255 followed by 0.
  std::optional<int> LastLacingValue;
  // Makes the whole file exactly this many bytes: more audio, then padding behind the last
  // audio packet's data (which decoders ignore), so the first pages stay as they are.
  std::optional<int64_t> TotalSize;
  bool BreakChecksum = false;  // stores a wrong checksum on the comment page
};

// A complete Ogg Vorbis file. The identification page is 58 bytes and the comment page
// holds the comment header (followed by the setup header) as the format prescribes.
Bytes MakeSoundFile(const SoundFixtureOptions& options);

// The 24 bytes of a record with the given fields, little-endian.
std::array<uint8_t, 24> RecordBytes(int32_t version, float minDist, float maxDist, float baseValue,
                                    uint32_t gameType, float maxAIDist);

// A Vorbis comment header packet: 0x03 "vorbis", vendor, comments, framing bit.
Bytes CommentPacket(const std::string& vendor, const std::vector<std::string>& comments);

// Hand-made first two pages for malformed cases. The identification page is always 58
// bytes; the comment page gets `lacing` as its segment table (computed for one packet of
// `body` when empty) and `body` after it. The checksum is set right unless told otherwise.
struct RawHeadOptions {
  int Channels = 2;
  int32_t SampleRate = 44100;
  int32_t MaxBitrate = 0, NominalBitrate = 128000, MinBitrate = 0;
  std::vector<uint8_t> Lacing;
  Bytes Body;
  bool RightChecksum = true;
};
Bytes MakeRawHead(const RawHeadOptions& options);

// Reads the file with libogg page by page: every page must pass its checksum and every
// packet of the Vorbis stream must come out without a hole. Returns the problem, or nothing.
std::optional<std::string> OggStreamProblem(const Bytes& file);

// Decodes the whole sound with the reference decoder; nothing when it refuses the file.
std::optional<std::vector<float>> DecodeSamples(const Bytes& file);

// The identification header's numbers and the sound's length as the reference decoder
// reports them (the length from the last page, -1 when it finds none).
struct DecodedStream {
  int Channels = 0;
  long SampleRate = 0;
  long NominalBitrate = 0;
  int64_t SampleCount = 0;
};
std::optional<DecodedStream> DecodeStreamFacts(const Bytes& file);

// The vendor string and user comments as the reference decoder reads them.
struct DecodedComments {
  std::string Vendor;
  std::vector<std::string> Comments;
};
std::optional<DecodedComments> DecodeComments(const Bytes& file);

// The comment page's checksum as libogg computes it (the field zeroed first).
uint32_t LibOggCommentPageChecksum(const Bytes& file);

Bytes ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const Bytes& bytes);

// The shared scratch folder, under the name the sound tests know it by.
using TempFolder = test_support::ScratchFolder;

}  // namespace kelbrin::testing
