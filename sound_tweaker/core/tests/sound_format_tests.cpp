/*
 * Checks the Vorbis format reader, both from bytes and from a file on disk, against libvorbisfile
 * on encoded fixture sounds. It also covers damaged or foreign heads and last pages, which must be
 * refused or must not give the full length, and last pages found only by a wider tail read or past
 * pages where no packet ends. The last tests cover the warning and info-line texts. Each test
 * builds its input in memory with the fixtures, and the disk tests write those bytes to a
 * temporary folder first.
 */
#include "sound_format.h"

#include "format_info_lines.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <cmath>
#include <string>
#include <vector>

#include "sound_fixtures.h"

namespace kelbrin {
namespace {

using testing::Bytes;
using testing::SoundFixtureOptions;

std::optional<SoundFormat> FormatOf(const Bytes& file) {
  return SoundFormatOfBytes(file.data(), file.size());
}

// One parameter row; Name becomes the instance's test name through the lambda given to
// INSTANTIATE_TEST_SUITE_P.
struct EncodedCase {
  const char* Name;
  int Channels;
  long SampleRate;
  double Seconds;
};

// Mono and stereo at both rates a mod meets, of lengths that end in and between pages.
const EncodedCase kEncodedCases[] = {
    {"mono_22050", 1, 22050, 0.25},
    {"stereo_22050", 2, 22050, 1.5},
    {"mono_44100", 1, 44100, 2.0},
    {"stereo_44100", 2, 44100, 0.1},
};

class EncodedSoundFormat : public ::testing::TestWithParam<EncodedCase> {};

// Channels, rate, nominal bitrate and sample count must equal what libvorbisfile reports for the
// same bytes.
TEST_P(EncodedSoundFormat, AgreesWithTheReferenceDecoder) {
  const EncodedCase& c = GetParam();
  SoundFixtureOptions options;
  options.Channels = c.Channels;
  options.SampleRate = c.SampleRate;
  options.Seconds = c.Seconds;
  const Bytes file = testing::MakeSoundFile(options);
  const auto reference = testing::DecodeStreamFacts(file);
  ASSERT_TRUE(reference);

  const auto format = FormatOf(file);
  ASSERT_TRUE(format);
  EXPECT_EQ(format->Channels, static_cast<unsigned>(c.Channels));
  EXPECT_EQ(format->SampleRate, c.SampleRate);
  EXPECT_EQ(format->NominalBitrate, reference->NominalBitrate);
  ASSERT_TRUE(format->SampleCount);
  EXPECT_EQ(*format->SampleCount, reference->SampleCount);
  // One sample period of tolerance covers Seconds times the rate being cut to whole frames: 0.25 s
  // at 22050 Hz is 5512.5, encoded as 5512 frames.
  EXPECT_NEAR(*format->Seconds(), c.Seconds, 1.0 / c.SampleRate);

  // From the file: only its first page and its tail are read, to the same result.
  testing::TempFolder folder;
  const std::string path = folder.Path() + "sound.ogg";
  testing::WriteWholeFile(path, file);
  const auto read = ReadSoundFormat(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->SampleCount, format->SampleCount);
  EXPECT_EQ(read->SampleRate, format->SampleRate);
  EXPECT_EQ(read->Channels, format->Channels);
}

// Names each instance after its row, as in
// Sounds/EncodedSoundFormat.AgreesWithTheReferenceDecoder/mono_22050.
INSTANTIATE_TEST_SUITE_P(Sounds, EncodedSoundFormat, ::testing::ValuesIn(kEncodedCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// One second of the fixture's default channels, rate and quality.
Bytes PlainSound() {
  SoundFixtureOptions options;
  options.Seconds = 1.0;
  return testing::MakeSoundFile(options);
}

// Where the last page begins: the last "OggS" in the file.
std::size_t LastPageStart(const Bytes& file) {
  // Scans backwards and stops before offset 0, so a file with no later capture pattern gives 0,
  // which is also where its first page begins.
  for (std::size_t at = file.size() - 4; at > 0; --at) {
    if (file[at] == 'O' && file[at + 1] == 'g' && file[at + 2] == 'g' && file[at + 3] == 'S') {
      return at;
    }
  }
  return 0;
}

TEST(SoundFormatTest, DamagedLastPageIsNotTakenForTheEnd) {
  const Bytes whole = PlainSound();
  // Sample count of the undamaged file, the bound every damaged variant must stay under.
  const int64_t full = *FormatOf(whole)->SampleCount;
  const std::size_t lastPage = LastPageStart(whole);
  // The identification page takes the file's first 58 bytes (a 27-byte header, one lacing byte and
  // a 30-byte packet), so damage at the last page leaves the head readable.
  ASSERT_GT(lastPage, 58u);

  // Three damaged tails: the last byte missing, a flipped bit in the last body byte so its CRC
  // fails, and the last page's serial changed so it belongs to no known stream.
  Bytes cut(whole.begin(), whole.end() - 1);
  Bytes wrongChecksum = whole;
  wrongChecksum.back() ^= 0x40;
  Bytes otherStream = whole;
  otherStream[lastPage + 14] ^= 0x01;  // its serial number
  for (const Bytes* damaged : {&cut, &wrongChecksum, &otherStream}) {
    const auto format = FormatOf(*damaged);
    ASSERT_TRUE(format);
    // An earlier page's position, or none: never the whole length.
    if (format->SampleCount) {
      EXPECT_LT(*format->SampleCount, full);
    }
  }
}

TEST(SoundFormatTest, RefusesWhatOpensNoVorbisStream) {
  const Bytes sound = PlainSound();
  Bytes notOgg = sound;
  notOgg[0] = 'X';
  Bytes notVorbis = sound;
  // The identification packet starts at byte 28, after the 27-byte header and its single lacing
  // value; byte 1 of the packet is the "v" after the type byte.
  notVorbis[28 + 1] = 'V';  // "vorbis" of the identification packet
  Bytes wrongVersion = sound;
  // Byte 7 of the packet is the low byte of the 32-bit version that follows the type byte and
  // "vorbis"; 1 makes the version nonzero.
  wrongVersion[28 + 7] = 1;
  // 50 bytes end inside the identification packet, which runs to byte 58.
  Bytes cutHead(sound.begin(), sound.begin() + 50);
  // The page header whole, its lacing table not there at all: nothing past it may be read.
  Bytes cutBeforeLacing(sound.begin(), sound.begin() + 27);
  for (const Bytes* bytes : {&notOgg, &notVorbis, &wrongVersion, &cutHead, &cutBeforeLacing}) {
    EXPECT_FALSE(FormatOf(*bytes));
  }
  EXPECT_FALSE(SoundFormatOfBytes(nullptr, 0));
}

// One page holding one packet of `bodySize` bytes, made by libogg. (libogg gives a stream's
// first page the position 0, so a small page goes first and is left out.)
Bytes OggPage(uint32_t serial, int64_t granule, std::size_t bodySize) {
  ogg_stream_state stream;
  // libogg gives the page that holds a stream's first packet the position 0, so a one-byte packet
  // is put in and flushed away first.
  ogg_stream_init(&stream, static_cast<int>(serial));
  std::vector<unsigned char> body(bodySize, 0x5A);
  ogg_packet packet{};
  packet.packet = body.data();
  packet.bytes = 1;
  ogg_stream_packetin(&stream, &packet);
  ogg_page page;
  // The pages of the one-byte packet are discarded.
  while (ogg_stream_flush(&stream, &page) != 0) {
  }
  // The same zero-filled buffer is reused at full length for the packet that is kept.
  packet.bytes = static_cast<long>(body.size());
  // Passing -1 yields a page whose position says that no packet ends on it, which is what the
  // stepping-over test needs.
  packet.granulepos = granule;
  packet.packetno = 1;
  ogg_stream_packetin(&stream, &packet);
  Bytes bytes;
  // Every page the flush yields is gathered; a 20000-byte packet needs 78 lacing values of 255 and
  // one of 50, which fit on one page.
  while (ogg_stream_flush(&stream, &page) != 0) {
    bytes.insert(bytes.end(), page.header, page.header + page.header_len);
    bytes.insert(bytes.end(), page.body, page.body + page.body_len);
  }
  ogg_stream_clear(&stream);
  return bytes;
}

// The encoder's own last page is replaced, so the only place the position 1234567 can come from is
// the long page.
TEST(SoundFormatTest, LastPageLongerThanTheFirstLookIsFound) {
  // The encoder's first pages, then a last page of 20000 bytes: the file's tail is read again,
  // wider, to find where the page begins.
  const Bytes sound = PlainSound();
  // The long page carries the stream's serial, or the reader would not take it as the stream's
  // end.
  const uint32_t serial = *FirstPageSerial(sound.data(), sound.size());
  Bytes file(sound.begin(), sound.begin() + static_cast<long>(LastPageStart(sound)));
  const Bytes last = OggPage(serial, 1234567, 20000);
  // The header and its 79 lacing values come on top of the 20000 body bytes.
  ASSERT_GT(last.size(), 20000u);
  file.insert(file.end(), last.begin(), last.end());

  testing::TempFolder folder;
  const std::string path = folder.Path() + "long_last_page.ogg";
  testing::WriteWholeFile(path, file);
  const auto format = ReadSoundFormat(path);
  ASSERT_TRUE(format);
  EXPECT_EQ(format->SampleCount, 1234567);
  // The in-memory reader, which sees the whole file at once, must agree with the file reader.
  EXPECT_EQ(FormatOf(file)->SampleCount, 1234567);
}

TEST(SoundFormatTest, PagesEndingNoPacketAreSteppedOver) {
  const Bytes sound = PlainSound();
  const uint32_t serial = *FirstPageSerial(sound.data(), sound.size());
  Bytes tail = OggPage(serial, 4410, 100);
  const Bytes noPacketEnds = OggPage(serial, -1, 100);
  tail.insert(tail.end(), noPacketEnds.begin(), noPacketEnds.end());
  // The page with position -1 comes last, so the result must come from the page before it.
  EXPECT_EQ(LastGranulePosition(tail.data(), tail.size(), serial), 4410);
  // No page of another serial is present, so nothing is found.
  EXPECT_EQ(LastGranulePosition(tail.data(), tail.size(), serial + 1), std::nullopt);
}

TEST(SoundFormatTest, EngineLimitsAreWarnings) {
  struct Case {
    int32_t Rate;
    unsigned Channels;
    std::vector<std::string> Expected;
  };
  const Case cases[] = {
      {44100, 1, {}},
      {22050, 1, {"sample rate 22050 Hz: the game expects 44100 Hz"}},
      {44100, 2, {"2 channels: the game positions only mono sounds"}},
      {48000, 2,
       {"sample rate 48000 Hz: the game expects 44100 Hz",
        "2 channels: the game positions only mono sounds"}},
  };
  // A rate other than 44100 and more than one channel each give one warning, with the rate's
  // warning first.
  for (const Case& c : cases) {
    SoundFormat format;
    format.SampleRate = c.Rate;
    format.Channels = c.Channels;
    std::vector<std::string> texts;
    for (const auto& warning : FormatWarnings(format)) {
      texts.push_back(messages::Render(warning, messages::Language::kEnglish));
    }
    EXPECT_EQ(texts, c.Expected) << c.Rate << " Hz, " << c.Channels << " channels";
  }
}

TEST(SoundFormatTest, InfoLinesGiveTheLengthAndTheWarnings) {
  struct Case {
    SoundFormat Format;
    std::vector<std::string> Expected;
  };
  // Fields go in the order rate, channels, nominal bitrate and sample count; 66150 / 44100 is
  // 1.500 s, and 5512 / 22050 is 0.24997, shown as 0.250. Warnings appear between "**" marks, and
  // a missing sample count reads as unknown.
  const Case cases[] = {
      {{44100, 1, 64000, 66150},
       {"Length:                         1.500 s (66150 samples)"}},
      {{22050, 2, 64000, 5512},
       {"Length:                         0.250 s (5512 samples)",
        "** sample rate 22050 Hz: the game expects 44100 Hz **",
        "** 2 channels: the game positions only mono sounds **"}},
      {{44100, 1, 0, std::nullopt},
       {"Length:                         unknown (no last page found)"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> texts;
    for (const auto& line : FormatInfoLines(c.Format)) {
      texts.push_back(messages::Render(line, messages::Language::kEnglish));
    }
    EXPECT_EQ(texts, c.Expected);
  }
}

}  // namespace
}  // namespace kelbrin
