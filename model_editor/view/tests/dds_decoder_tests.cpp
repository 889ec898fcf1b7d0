// DDS decoding: each format the game ships gives its known colours from the top mip level; a
// damaged or unsupported file is refused with a message naming it, never read past its end.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "DdsDecoder.h"
#include "ViewMessages.h"
#include "testing/dds_builder.h"

namespace tavrin {
namespace {

using ogf_testing::DdsBytes;
using Rgba = std::array<int, 4>;

// Pixels are stored row by row, four bytes each in RGBA order. In a 2x2 image, (1, 1) starts at
// byte (1 * 2 + 1) * 4 = 12. The bytes come back as ints, so a failed EXPECT_EQ prints numbers
// rather than characters.
Rgba PixelAt(const RgbaImage& image, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
  return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2], image.pixels[at + 3]};
}

// Takes `a` by value and appends `b`. The cases use it to put an alpha block in front of a colour
// block, making the compressed data for one DXT3 or DXT5 block in that order.
DdsBytes Join(DdsBytes a, const DdsBytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// 2x2 pixels: red, green / blue, half-transparent white.
const std::vector<std::uint8_t> kFourPixels = {255, 0, 0, 255, 0, 255, 0, 255,
                                               0, 0, 255, 255, 255, 255, 255, 128};

// The bytes are built by a function, so each file is made inside the loop under its own
// SCOPED_TRACE. `pixels` lists only the spots checked, not every pixel of the image.
struct DecodeCase {
  std::string name;
  std::function<DdsBytes()> bytes;
  int width, height;
  std::vector<std::pair<std::array<int, 2>, Rgba>> pixels;  // (x, y) -> colour
};

TEST(DdsDecoder, DecodesEveryFormatTheGameShips) {
  using namespace ogf_testing;
  // The 32-bit case without alpha returns the last pixel's stored 128 as 255. The 24-bit case has
  // no alpha byte, so white reads as opaque too. The 6x2 case takes two 4-wide blocks across and
  // one down, and the result is cropped to 6x2, so (5, 1) comes from the second block.
  const std::vector<DecodeCase> cases = {
      {"32-bit with alpha", [] { return DdsUncompressed(2, 2, kFourPixels); }, 2, 2,
       {{{0, 0}, {255, 0, 0, 255}}, {{1, 0}, {0, 255, 0, 255}},
        {{0, 1}, {0, 0, 255, 255}}, {{1, 1}, {255, 255, 255, 128}}}},
      {"32-bit without alpha is opaque", [] { return DdsUncompressed(2, 2, kFourPixels, 32, false); },
       2, 2, {{{1, 1}, {255, 255, 255, 255}}}},
      {"24-bit", [] { return DdsUncompressed(2, 2, kFourPixels, 24); }, 2, 2,
       {{{1, 0}, {0, 255, 0, 255}}, {{1, 1}, {255, 255, 255, 255}}}},
      {"DXT1", [] { return DdsCompressed("DXT1", 4, 4, ColourBlock(kRed565, 0, 0)); }, 4, 4,
       {{{0, 0}, {255, 0, 0, 255}}, {{3, 3}, {255, 0, 0, 255}}}},
      // The second colour at index 1 for the pixels of the second row.
      {"DXT1 indices", [] { return DdsCompressed("DXT1", 4, 4, ColourBlock(kRed565, kBlue565, 0x5500)); },
       4, 4, {{{0, 0}, {255, 0, 0, 255}}, {{2, 1}, {0, 0, 255, 255}}}},
      // colour0 <= colour1: index 3 is transparent black, the cut-outs of fences.
      {"DXT1 with one-bit alpha",
       [] { return DdsCompressed("DXT1", 4, 4, ColourBlock(0, kRed565, 0xFFFFFFFFu)); }, 4, 4,
       {{{1, 1}, {0, 0, 0, 0}}}},
      {"DXT3", [] { return DdsCompressed("DXT3", 4, 4, Join(ExplicitAlphaBlock(8), ColourBlock(kGreen565, 0, 0))); },
       4, 4, {{{2, 2}, {0, 255, 0, 136}}}},
      {"DXT5", [] { return DdsCompressed("DXT5", 4, 4, Join(InterpolatedAlphaBlock(200, 10), ColourBlock(kBlue565, 0, 0))); },
       4, 4, {{{3, 0}, {0, 0, 255, 200}}}},
      // Sides that are no multiple of 4 still take whole blocks; mip levels follow unread.
      {"DXT1 6x2 with mip levels",
       [] { return DdsCompressed("DXT1", 6, 2, ColourBlock(kGreen565, 0, 0), 3); }, 6, 2,
       {{{5, 1}, {0, 255, 0, 255}}}},
      {"DXT5 with mip levels",
       [] { return DdsCompressed("DXT5", 8, 8, Join(InterpolatedAlphaBlock(255, 0), ColourBlock(kRed565, 0, 0)), 4); },
       8, 8, {{{7, 7}, {255, 0, 0, 255}}}},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const DdsBytes bytes = c.bytes();
    const DecodedTexture decoded = DecodeDds(bytes, "t.dds");
    // ASSERT rather than EXPECT, because the size and pixel checks below make no sense without an
    // image. A failed ASSERT ends the whole test, so later cases do not run.
    ASSERT_TRUE(decoded.Decoded()) << messages::Render(decoded.problems, messages::Language::kEnglish, "; ");
    EXPECT_EQ(decoded.image.width, c.width);
    EXPECT_EQ(decoded.image.height, c.height);
    // Checked before PixelAt, which indexes the vector without bounds checks.
    ASSERT_EQ(decoded.image.pixels.size(), static_cast<std::size_t>(c.width * c.height * 4));
    for (const auto& [at, colour] : c.pixels) EXPECT_EQ(PixelAt(decoded.image, at[0], at[1]), colour);
  }
}

// `form` is matched with Is. An empty `englishText` means only the form is checked, not the
// rendered wording.
struct RefusalCase {
  std::string name;
  std::function<DdsBytes()> bytes;
  const messages::MessageForm* form;
  std::string englishText;
};

TEST(DdsDecoder, RefusesDamagedAndUnsupportedFiles) {
  using namespace ogf_testing;
  // Starts from a default DdsHeaderShape, applies one change, and builds a header with no data
  // after it. The "zero width" text "0×4" shows the default height is 4. A size refusal is
  // expected even though the pixel data is absent, so the size check must come before the length
  // check.
  const auto header = [](auto change) {
    DdsHeaderShape shape;
    change(shape);
    return DdsHeader(shape);
  };
  // Offset 0 is the first byte of the four-byte magic, and offset 4 is the header's size field
  // right after it, as the DDS format lays them out.
  const auto withByte = [](DdsBytes bytes, std::size_t at, std::uint8_t value) {
    bytes[at] = value;
    return bytes;
  };
  // Removes `less` bytes from the end, so `less` must not exceed the size. A 2x2 32-bit file has 2
  // * 2 * 4 = 16 pixel bytes, so cutting 20 also removes 4 header bytes and gives "too short"
  // rather than "cut short".
  const auto cut = [](DdsBytes bytes, std::size_t less) {
    bytes.resize(bytes.size() - less);
    return bytes;
  };
  // A DX10 header names its format by number. The expected texts show 98 reported as BC7 and other
  // numbers as "DXGI <n>". A 1x1 DXT5 texture still needs one whole 16-byte block, so cutting 8
  // leaves half a block. For 24-bit, 2 * 2 * 3 = 12 bytes, and cutting 3 drops exactly one pixel.
  const std::vector<RefusalCase> cases = {
      {"empty", [] { return DdsBytes{}; }, &kDdsTooShort,
       "t.dds: the file is shorter than a DDS header"},
      {"header cut short", [&] { return cut(DdsUncompressed(2, 2, kFourPixels), 20); }, &kDdsTooShort, ""},
      {"wrong magic", [&] { return withByte(DdsUncompressed(2, 2, kFourPixels), 0, 'X'); }, &kDdsNotDds,
       "t.dds: not a DDS file"},
      {"wrong header size", [&] { return withByte(DdsUncompressed(2, 2, kFourPixels), 4, 100); }, &kDdsNotDds, ""},
      {"zero width", [&] { return header([](DdsHeaderShape& s) { s.width = 0; }); }, &kDdsBadSize,
       "t.dds: invalid size 0×4"},
      {"enormous height", [&] { return header([](DdsHeaderShape& s) { s.height = 0x80000000u; }); },
       &kDdsBadSize, ""},
      {"BC7", [] { return DdsDx10(4, 4, 98); }, &kDdsUnsupportedFormat,
       "t.dds: format BC7 is not supported"},
      {"other DX10 format", [] { return DdsDx10(4, 4, 2); }, &kDdsUnsupportedFormat,
       "t.dds: format DXGI 2 is not supported"},
      {"DX10 header missing", [&] { return header([](DdsHeaderShape& s) { s.fourCc = "DX10"; }); },
       &kDdsTruncated, ""},
      {"other four-character code",
       [] { return DdsCompressed("ATI2", 4, 4, DdsBytes(16, 0)); }, &kDdsUnsupportedFormat,
       "t.dds: format ATI2 is not supported"},
      {"16-bit", [&] { return header([](DdsHeaderShape& s) { s.bitCount = 16; }); },
       &kDdsUnsupportedFormat, "t.dds: format 16-bit is not supported"},
      {"DXT1 blocks cut short",
       [&] { return cut(DdsCompressed("DXT1", 8, 8, ColourBlock(kRed565, 0, 0)), 1); }, &kDdsTruncated,
       "t.dds: the image data is cut short"},
      {"DXT5 block of a 1x1 texture missing",
       [&] { return cut(DdsCompressed("DXT5", 1, 1, DdsBytes(16, 0)), 8); }, &kDdsTruncated, ""},
      {"32-bit pixels cut short", [&] { return cut(DdsUncompressed(2, 2, kFourPixels), 1); },
       &kDdsTruncated, ""},
      {"24-bit pixels cut short", [&] { return cut(DdsUncompressed(2, 2, kFourPixels, 24), 3); },
       &kDdsTruncated, ""},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    const DdsBytes bytes = c.bytes();
    const DecodedTexture decoded = DecodeDds(bytes, "t.dds");
    // Exactly one message: a refused file must not also produce follow-on complaints.
    ASSERT_EQ(decoded.problems.size(), 1u);
    EXPECT_TRUE(decoded.problems[0].Is(*c.form))
        << messages::Render(decoded.problems[0], messages::Language::kEnglish);
    if (!c.englishText.empty()) {
      EXPECT_EQ(messages::Render(decoded.problems[0], messages::Language::kEnglish), c.englishText);
    }
    // A refusal leaves no partial picture behind.
    EXPECT_TRUE(decoded.image.Empty());
  }
}

}  // namespace
}  // namespace tavrin
