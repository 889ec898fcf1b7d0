/*
 * Builds Ogg Vorbis files for tests and reads them back through libogg and libvorbisfile. Encode
 * runs libvorbis on a generated signal and keeps copies of its packets, EncodeCached keeps one
 * encoding per option set, and Assemble pages those packets with libogg around whatever comment
 * packet a file needs. MakeSoundFile chooses the comment or audio padding that gives an exact file
 * size or last lacing value, while MakeRawHead writes two head pages by hand. OggStreamProblem
 * checks a file's page and packet structure, and the Decode functions open a file straight from
 * memory through vorbisfile callbacks. Every stream built here uses the serial kSerial.
 */
#include "sound_fixtures.h"

#include <ogg/ogg.h>
#include <stdlib.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <random>
#include <stdexcept>
#include <tuple>

#include "platform/paths.h"
#include "byte_utils/little_endian.h"

namespace kelbrin::testing {

namespace {

// Serial number of every stream built here by Assemble, PageByteCounter and MakeRawHead.
constexpr int kSerial = 0x4B656C62;

// Owns a packet's bytes, so the packet outlives the encoder state that libvorbis's ogg_packet
// points into.
struct PacketCopy {
  Bytes Data;
  ogg_int64_t Granule = 0;
  ogg_int64_t Number = 0;
  bool Eos = false;
};

PacketCopy Copy(const ogg_packet& op) {
  PacketCopy copy;
  copy.Data.assign(op.packet, op.packet + op.bytes);
  copy.Granule = op.granulepos;
  copy.Number = op.packetno;
  copy.Eos = op.e_o_s != 0;
  return copy;
}

// libogg copies packet data in and never writes to it, so a const packet can be passed.
ogg_packet View(const PacketCopy& p, bool bos) {
  ogg_packet op{};
  op.packet = const_cast<unsigned char*>(p.Data.data());
  op.bytes = static_cast<long>(p.Data.size());
  // Only the identification packet opens the stream.
  op.b_o_s = bos ? 1 : 0;
  op.e_o_s = p.Eos ? 1 : 0;
  op.granulepos = p.Granule;
  op.packetno = p.Number;
  return op;
}

// No comment packet is kept, so one cached encoding serves files with any comments.
struct EncodedSound {
  PacketCopy Ident;
  PacketCopy Setup;
  std::vector<PacketCopy> Audio;
};

void AppendPage(Bytes& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Counts the bytes the audio pages will take, as they are made.
class PageByteCounter {
 public:
  // Sends the header packets through its own stream exactly as Assemble does, so header pages are
  // counted the same way. The comment packet is the smallest CommentPacket can make, with an empty
  // vendor and no comments: 7 + 4 + 4 + 1 = 16 bytes.
  explicit PageByteCounter(const EncodedSound& sound) {
    ogg_stream_init(&os_, kSerial);
    EncodedSound copy = sound;
    PacketCopy comment;
    comment.Data = {0x03, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 0, 0, 0, 0, 1};
    comment.Number = 1;
    ogg_packet op = View(copy.Ident, true);
    ogg_stream_packetin(&os_, &op);
    op = View(comment, false);
    ogg_stream_packetin(&os_, &op);
    op = View(copy.Setup, false);
    ogg_stream_packetin(&os_, &op);
    ogg_page page;
    while (ogg_stream_flush(&os_, &page)) bytes_ += page.header_len + page.body_len;
  }
  ~PageByteCounter() { ogg_stream_clear(&os_); }
  // pageout only returns full pages; bytes still waiting in the stream are counted by Bytes().
  void Add(ogg_packet& op) {
    ogg_stream_packetin(&os_, &op);
    ogg_page page;
    while (ogg_stream_pageout(&os_, &page)) bytes_ += page.header_len + page.body_len;
  }
  // Adds the body bytes not yet paged, so the count grows with each packet rather than a page at a
  // time; headers of pages not yet made are not in it.
  int64_t Bytes() const { return bytes_ + (os_.body_fill - os_.body_returned); }

 private:
  ogg_stream_state os_;
  int64_t bytes_ = 0;
};

// Noise over a slow sine: busy enough to give the encoder real work at every quality.
// With `stopAtFileBytes` the sound ends once a file of it would hold about that many bytes.
EncodedSound Encode(const SoundFixtureOptions& options, int64_t stopAtFileBytes) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  // Rejected settings throw before any other encoder state exists, so only vi needs clearing.
  if (vorbis_encode_init_vbr(&vi, options.Channels, options.SampleRate, options.Quality) != 0) {
    vorbis_info_clear(&vi);
    throw std::invalid_argument("encoder refused the channel count, rate or quality");
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);

  EncodedSound sound;
  ogg_packet ident, comment, setup;
  vorbis_analysis_headerout(&vd, &vc, &ident, &comment, &setup);
  sound.Ident = Copy(ident);
  sound.Setup = Copy(setup);

  // Made after the headers are out, since it needs the identification and setup packets.
  PageByteCounter counter(sound);
  auto drain = [&] {
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        sound.Audio.push_back(Copy(op));
        // Packets are counted only when a size stop is in use.
        if (stopAtFileBytes > 0) counter.Add(op);
      }
    }
  };

  // With a size stop the frame count is unbounded and the byte count ends the loop; otherwise
  // Seconds times the rate is truncated, e.g. 0.25 × 22050 gives 5512 frames.
  const int64_t totalFrames =
      stopAtFileBytes > 0 ? INT64_MAX : static_cast<int64_t>(options.Seconds * options.SampleRate);
  // A fixed seed makes every run encode the same signal, so repeated files and cached encodings
  // come out byte for byte the same.
  uint32_t seed = 12345;
  int64_t frame = 0;
  constexpr int kChunk = 1024;
  while (frame < totalFrames && (stopAtFileBytes <= 0 || counter.Bytes() < stopAtFileBytes)) {
    // Chunks of 1024 frames, with the last one shorter; when the total is INT64_MAX the minimum is
    // always 1024.
    const int n = static_cast<int>(std::min<int64_t>(kChunk, totalFrames - frame));
    float** buffer = vorbis_analysis_buffer(&vd, n);
    for (int i = 0; i < n; ++i) {
      const double t = static_cast<double>(frame + i) / options.SampleRate;
      for (int c = 0; c < options.Channels; ++c) {
        // A linear congruential step in 32-bit unsigned arithmetic, wrapping modulo 2^32.
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits over 2^24 give a value in [0, 1), which is mapped to [-1, 1).
        const double noise = (static_cast<double>(seed >> 8) / (1 << 24)) * 2.0 - 1.0;
        // Channel c has a sine at 220 + 110c Hz; 0.3 of sine plus 0.4 of noise peaks at 0.7,
        // inside the float range the encoder takes.
        buffer[c][i] = static_cast<float>(
            0.3 * std::sin(2 * std::numbers::pi * (220.0 + 110 * c) * t) + 0.4 * noise);
      }
    }
    vorbis_analysis_wrote(&vd, n);
    frame += n;
    drain();
  }
  // Writing zero frames ends the input, so the encoder gives out its last packets, the final one
  // marked as the end of the stream.
  vorbis_analysis_wrote(&vd, 0);
  drain();

  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return sound;
}

// Encoding a large file is slow; tests that only change the headers share the audio.
const EncodedSound& EncodeCached(const SoundFixtureOptions& options, int64_t stopAtFileBytes) {
  using Key = std::tuple<int, long, float, double, int64_t>;
  // std::map nodes never move, so the references handed out stay valid for the whole program.
  static std::map<Key, EncodedSound> cache;
  // Seconds plays no part when a size stop is set, so it is zeroed there; options that differ only
  // in Seconds then share one encoding.
  const Key key{options.Channels, options.SampleRate, options.Quality,
                stopAtFileBytes > 0 ? 0.0 : options.Seconds, stopAtFileBytes};
  auto found = cache.find(key);
  if (found == cache.end()) found = cache.emplace(key, Encode(options, stopAtFileBytes)).first;
  return found->second;
}

// `audioPad` zero bytes go after the last audio packet's data, which decoders ignore; that
// grows a file without touching its first pages.
Bytes Assemble(const EncodedSound& sound, const Bytes& commentPacket, std::size_t audioPad = 0) {
  // A comment packet is always packet number 1.
  PacketCopy comment;
  comment.Data = commentPacket;
  comment.Number = 1;

  ogg_stream_state os;
  ogg_stream_init(&os, kSerial);
  Bytes out;
  ogg_page page;
  // The identification packet is flushed onto a page of its own.
  ogg_packet op = View(sound.Ident, true);
  ogg_stream_packetin(&os, &op);
  while (ogg_stream_flush(&os, &page)) AppendPage(out, page);
  op = View(comment, false);
  ogg_stream_packetin(&os, &op);
  op = View(sound.Setup, false);
  ogg_stream_packetin(&os, &op);
  while (ogg_stream_flush(&os, &page)) AppendPage(out, page);
  for (std::size_t i = 0; i < sound.Audio.size(); ++i) {
    PacketCopy padded;
    const bool last = i + 1 == sound.Audio.size();
    // Only the last audio packet is padded, and only when a pad was asked for; every other packet
    // is passed unchanged.
    if (last && audioPad > 0) {
      padded = sound.Audio[i];
      padded.Data.resize(padded.Data.size() + audioPad, 0);
    }
    op = View(last && audioPad > 0 ? padded : sound.Audio[i], false);
    ogg_stream_packetin(&os, &op);
    while (ogg_stream_pageout(&os, &page)) AppendPage(out, page);
  }
  while (ogg_stream_flush(&os, &page)) AppendPage(out, page);
  ogg_stream_clear(&os);
  return out;
}

// The raw FirstComment bytes come first, then the text comments in order.
std::vector<std::string> UserComments(const SoundFixtureOptions& options) {
  std::vector<std::string> comments;
  if (options.FirstComment) {
    comments.emplace_back(options.FirstComment->begin(), options.FirstComment->end());
  }
  comments.insert(comments.end(), options.Comments.begin(), options.Comments.end());
  return comments;
}

// Always exactly `length` bytes: Padding(6) is "PAD=xx", and below four bytes it is a prefix of
// "PAD=", such as Padding(2) giving "PA" or Padding(0) giving "".
std::string Padding(std::size_t length) {
  std::string pad = "PAD=";
  pad.resize(std::max<std::size_t>(length, 4), 'x');
  return length < 4 ? pad.substr(0, length) : pad;
}

// Writes the page's CRC into header bytes 22 to 25 of `page` in place; headerLength marks where
// the body begins.
void SetChecksum(Bytes& page, std::size_t headerLength) {
  ogg_page og{};
  og.header = page.data();
  og.header_len = static_cast<long>(headerLength);
  og.body = page.data() + headerLength;
  og.body_len = static_cast<long>(page.size() - headerLength);
  ogg_page_checksum_set(&og);
}

}  // namespace

// Layout: type 3, "vorbis", then little-endian 32-bit lengths before the vendor, the count and
// each comment. Its size is 16 + vendor length + 4 per comment + the comment lengths.
Bytes CommentPacket(const std::string& vendor, const std::vector<std::string>& comments) {
  Bytes packet = {0x03, 'v', 'o', 'r', 'b', 'i', 's'};
  auto put32 = [&packet](uint32_t v) { byte_utils::AppendU32LE(packet, v); };
  put32(static_cast<uint32_t>(vendor.size()));
  packet.insert(packet.end(), vendor.begin(), vendor.end());
  put32(static_cast<uint32_t>(comments.size()));
  for (const std::string& c : comments) {
    put32(static_cast<uint32_t>(c.size()));
    packet.insert(packet.end(), c.begin(), c.end());
  }
  packet.push_back(1);  // framing bit
  return packet;
}

// Six little-endian 32-bit fields in 24 bytes; floats are stored by their bit pattern, taken with
// memcpy.
std::array<uint8_t, 24> RecordBytes(int32_t version, float minDist, float maxDist, float baseValue,
                                    uint32_t gameType, float maxAIDist) {
  std::array<uint8_t, 24> bytes{};
  auto bits = [](float f) {
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
  };
  byte_utils::WriteU32LE(&bytes[0], static_cast<uint32_t>(version));
  byte_utils::WriteU32LE(&bytes[4], bits(minDist));
  byte_utils::WriteU32LE(&bytes[8], bits(maxDist));
  byte_utils::WriteU32LE(&bytes[12], bits(baseValue));
  byte_utils::WriteU32LE(&bytes[16], gameType);
  byte_utils::WriteU32LE(&bytes[20], bits(maxAIDist));
  return bytes;
}

Bytes MakeSoundFile(const SoundFixtureOptions& options) {
  if (options.LastLacingValue && options.TotalSize) {
    throw std::invalid_argument("LastLacingValue and TotalSize cannot be combined");
  }
  std::vector<std::string> comments = UserComments(options);
  Bytes file;
  if (options.TotalSize) {
    // Encode a little less than asked, then grow a padding comment to the exact size.
    // Nearby sizes round to the same sound, so they share one encoding.
    constexpr int64_t kPadRoom = 16000;
    const int64_t target = *options.TotalSize;
    // Rounds the target less the pad room down to a multiple of 4096: a target of 1000000 stops
    // the audio near 983040 bytes. Below the pad room it is 1, which the header pages alone
    // already pass, so no audio frames are encoded.
    const int64_t stopAt = std::max<int64_t>((target - kPadRoom) / 4096 * 4096, 1);
    const EncodedSound& sound = EncodeCached(options, stopAt);
    // A lacing value or page header more can step over the target; one more empty comment
    // moves those steps by four bytes.
    for (bool extraComment : {false, true}) {
      std::vector<std::string> withExtra = comments;
      if (extraComment) withExtra.emplace_back();
      const Bytes packet = CommentPacket(options.Vendor, withExtra);
      // Each padding byte adds a byte and now and then a lacing value or a page header, so
      // growing the pad by what is missing converges from below in a few rounds.
      std::size_t pad = 0;
      file = Assemble(sound, packet, pad);
      for (int round = 0; round < 64 && static_cast<int64_t>(file.size()) < target; ++round) {
        const int64_t missing = target - static_cast<int64_t>(file.size());
        // Adds the missing bytes less a sixty-fourth of them, and at least one: 6400 missing adds
        // 6300, leaving room for the lacing values and page headers the pad brings.
        pad += static_cast<std::size_t>(std::max<int64_t>(1, missing - missing / 64));
        file = Assemble(sound, packet, pad);
      }
      // A file that comes out over the target leaves this pass without a match.
      if (static_cast<int64_t>(file.size()) == target) break;
    }
    if (static_cast<int64_t>(file.size()) != target) {
      throw std::runtime_error("could not pad the sound to " + std::to_string(target) +
                               " bytes; closest " + std::to_string(file.size()));
    }
  } else {
    const EncodedSound& sound = EncodeCached(options, 0);
    if (options.LastLacingValue) {
      // The 4 counts the length field of the padding comment about to be added.
      const std::size_t base = CommentPacket(options.Vendor, comments).size() + 4;
      const std::size_t want = static_cast<std::size_t>(*options.LastLacingValue) % 255;
      // Chooses pad so that (base + pad) mod 255 equals want: for base 300 and want 10, pad = (10
      // + 255 − 45) mod 255 = 220, and 520 mod 255 = 10, which becomes the comment packet's last
      // lacing value.
      std::size_t pad = (want + 255 - base % 255) % 255;
      comments.push_back(Padding(pad));
    }
    file = Assemble(sound, CommentPacket(options.Vendor, comments));
  }
  // With the identification page taking 58 bytes, offset 80 is byte 22 of the second page, inside
  // its stored CRC.
  if (options.BreakChecksum) file[80] ^= 0x5A;
  return file;
}

Bytes MakeRawHead(const RawHeadOptions& options) {
  // Capture pattern, version 0, header type 2 (start of stream), then an 8-byte position of zero.
  Bytes ident = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0};
  const auto put32 = byte_utils::AppendU32LE;
  put32(ident, kSerial);
  put32(ident, 0);  // sequence
  put32(ident, 0);  // checksum
  // One lacing value of 30 gives a 28-byte header; the packet fields that follow add up to exactly
  // 30 bytes.
  ident.push_back(1);
  ident.push_back(30);
  const Bytes packetStart = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
  ident.insert(ident.end(), packetStart.begin(), packetStart.end());
  put32(ident, 0);
  ident.push_back(static_cast<uint8_t>(options.Channels));
  put32(ident, static_cast<uint32_t>(options.SampleRate));
  put32(ident, static_cast<uint32_t>(options.MaxBitrate));
  put32(ident, static_cast<uint32_t>(options.NominalBitrate));
  put32(ident, static_cast<uint32_t>(options.MinBitrate));
  ident.push_back(0xB8);
  ident.push_back(1);
  SetChecksum(ident, 28);

  std::vector<uint8_t> lacing = options.Lacing;
  // Without given lacing, values come from the body size: 600 bytes give 255, 255, 90, and 510
  // give 255, 255, 0, the 0 ending the packet.
  if (lacing.empty()) {
    std::size_t left = options.Body.size();
    while (left >= 255) {
      lacing.push_back(255);
      left -= 255;
    }
    lacing.push_back(static_cast<uint8_t>(left));
  }
  // Header type 0, a continuation of the same stream, with sequence number 1.
  Bytes comment = {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  put32(comment, kSerial);
  put32(comment, 1);
  put32(comment, 0);
  comment.push_back(static_cast<uint8_t>(lacing.size()));
  comment.insert(comment.end(), lacing.begin(), lacing.end());
  const std::size_t headerLength = comment.size();
  comment.insert(comment.end(), options.Body.begin(), options.Body.end());
  SetChecksum(comment, headerLength);
  // Flips a byte of the CRC after it has been set, so the page fails its check.
  if (!options.RightChecksum) comment[22] ^= 0xFF;

  ident.insert(ident.end(), comment.begin(), comment.end());
  return ident;
}

std::optional<std::string> OggStreamProblem(const Bytes& file) {
  ogg_sync_state oy;
  ogg_sync_init(&oy);
  // The whole file goes in at once, so a pageout result of 0 means the input is used up.
  char* buffer = ogg_sync_buffer(&oy, static_cast<long>(file.size()));
  std::memcpy(buffer, file.data(), file.size());
  ogg_sync_wrote(&oy, static_cast<long>(file.size()));

  ogg_stream_state os;
  bool streamStarted = false;
  bool endSeen = false;
  std::optional<std::string> problem;
  int pageIndex = 0;
  for (;;) {
    ogg_page page;
    const int r = ogg_sync_pageout(&oy, &page);
    if (r == 0) break;
    if (r < 0) {
      problem = "bytes skipped before page " + std::to_string(pageIndex);
      break;
    }
    if (!streamStarted) {
      // The stream follows the first page's serial; pagein refuses pages of any other serial.
      ogg_stream_init(&os, ogg_page_serialno(&page));
      streamStarted = true;
    }
    if (ogg_stream_pagein(&os, &page) != 0) {
      problem = "page " + std::to_string(pageIndex) + " refused by the stream";
      break;
    }
    ogg_packet op;
    int p;
    while ((p = ogg_stream_packetout(&os, &op)) != 0) {
      // A negative result means packets are missing between pages, as when a page's sequence
      // number jumps.
      if (p < 0) {
        problem = "hole in the packets at page " + std::to_string(pageIndex);
        break;
      }
    }
    if (problem) break;
    if (ogg_page_eos(&page)) endSeen = true;
    ++pageIndex;
  }
  // Unconsumed sync bytes mean the file ends inside a page.
  if (!problem && oy.fill != oy.returned) problem = "bytes left over after the last page";
  if (!problem && !endSeen) problem = "no end-of-stream page";
  if (streamStarted) ogg_stream_clear(&os);
  ogg_sync_clear(&oy);
  return problem;
}

namespace {

struct MemorySource {
  const Bytes* Data;
  std::size_t Position = 0;
};

// Behaves like fread: copies what is left up to the request and returns whole items; a size of 0
// returns 0.
size_t MemRead(void* ptr, size_t size, size_t count, void* source) {
  auto* s = static_cast<MemorySource*>(source);
  const std::size_t wanted = size * count;
  const std::size_t left = s->Data->size() - s->Position;
  const std::size_t n = std::min(wanted, left);
  std::memcpy(ptr, s->Data->data() + s->Position, n);
  s->Position += n;
  return size ? n / size : 0;
}

// Behaves like fseek: offsets from the start, the current place or the end, and returns -1 for
// positions outside the buffer without moving.
int MemSeek(void* source, ogg_int64_t offset, int whence) {
  auto* s = static_cast<MemorySource*>(source);
  ogg_int64_t base = whence == SEEK_SET   ? 0
                     : whence == SEEK_CUR ? static_cast<ogg_int64_t>(s->Position)
                                          : static_cast<ogg_int64_t>(s->Data->size());
  const ogg_int64_t position = base + offset;
  if (position < 0 || position > static_cast<ogg_int64_t>(s->Data->size())) return -1;
  s->Position = static_cast<std::size_t>(position);
  return 0;
}

long MemTell(void* source) {
  return static_cast<long>(static_cast<MemorySource*>(source)->Position);
}

}  // namespace

std::optional<std::vector<float>> DecodeSamples(const Bytes& file) {
  MemorySource source{&file};
  OggVorbis_File vf;
  // No close callback, because the buffer belongs to the caller.
  const ov_callbacks callbacks = {MemRead, MemSeek, nullptr, MemTell};
  if (ov_open_callbacks(&source, &vf, nullptr, 0, callbacks) != 0) return std::nullopt;
  std::vector<float> samples;
  // Section -1 is the current section, the only one in these files.
  const int channels = ov_info(&vf, -1)->channels;
  for (;;) {
    float** pcm;
    int section;
    // At most 4096 frames per call, one array per channel; the samples are stored interleaved,
    // frame by frame.
    const long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n == 0) break;
    // A negative count is a decode error, and the whole decode then gives nothing.
    if (n < 0) {
      ov_clear(&vf);
      return std::nullopt;
    }
    for (long i = 0; i < n; ++i) {
      for (int c = 0; c < channels; ++c) samples.push_back(pcm[c][i]);
    }
  }
  ov_clear(&vf);
  return samples;
}

std::optional<DecodedStream> DecodeStreamFacts(const Bytes& file) {
  MemorySource source{&file};
  OggVorbis_File vf;
  const ov_callbacks callbacks = {MemRead, MemSeek, nullptr, MemTell};
  if (ov_open_callbacks(&source, &vf, nullptr, 0, callbacks) != 0) return std::nullopt;
  const vorbis_info* info = ov_info(&vf, -1);
  // With seeking available, ov_pcm_total gives the total samples per channel, taken from the
  // stream's last position.
  DecodedStream facts{info->channels, info->rate, info->bitrate_nominal, ov_pcm_total(&vf, -1)};
  ov_clear(&vf);
  return facts;
}

std::optional<DecodedComments> DecodeComments(const Bytes& file) {
  MemorySource source{&file};
  OggVorbis_File vf;
  const ov_callbacks callbacks = {MemRead, MemSeek, nullptr, MemTell};
  if (ov_open_callbacks(&source, &vf, nullptr, 0, callbacks) != 0) return std::nullopt;
  DecodedComments decoded;
  const vorbis_comment* vc = ov_comment(&vf, -1);
  if (vc->vendor) decoded.Vendor = vc->vendor;
  for (int i = 0; i < vc->comments; ++i) {
    // Lengths come from comment_lengths, so a binary comment such as RecordBytes output keeps its
    // zero bytes.
    decoded.Comments.emplace_back(vc->user_comments[i], vc->comment_lengths[i]);
  }
  ov_clear(&vf);
  return decoded;
}

uint32_t LibOggCommentPageChecksum(const Bytes& file) {
  // The second page starts at byte 58, so byte 84 (58 + 26) is its segment count and its lacing
  // values start at byte 85; at() throws on a file too short.
  const std::size_t segments = file.at(84);
  std::size_t body = 0;
  for (std::size_t i = 0; i < segments; ++i) body += file.at(85 + i);
  Bytes page(file.begin() + 58, file.begin() + 58 + 27 + segments + body);
  // The stored CRC is zeroed, so the result is the CRC libogg computes for the page as it stands.
  std::memset(&page[22], 0, 4);
  SetChecksum(page, 27 + segments);
  return byte_utils::ReadU32LE(&page[22]);
}

Bytes ReadWholeFile(const std::string& path) {
  // Opening at the end lets tellg give the file size.
  std::ifstream in(platform::PathFromUtf8(path), std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error("cannot read " + path);
  Bytes bytes(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!in) throw std::runtime_error("cannot read " + path);
  return bytes;
}

void WriteWholeFile(const std::string& path, const Bytes& bytes) {
  // Truncates any existing file; a failed open or write throws.
  std::ofstream out(platform::PathFromUtf8(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace kelbrin::testing
