/*
 * Turns the bytes of a DDS file into an RGBA picture of its top mip level. It first checks the
 * magic, the header sizes and the picture size. A FourCC format of DXT1, DXT3 or DXT5 is handed to
 * squish, and 24- or 32-bit masked colour is unpacked channel by channel. Every refusal goes
 * through Refused, so a refused result carries one message and an empty image, never a partly
 * filled one.
 */
#include "DdsDecoder.h"

#include <squish.h>

#include <bit>
#include <string>

#include "ViewMessages.h"
#include "byte_utils/little_endian.h"

using byte_utils::ReadU32LE;

namespace tavrin {
namespace {

constexpr std::size_t kHeaderSize = 128;  // "DDS " and the 124-byte header
constexpr std::size_t kDx10HeaderSize = 20;
// Bits of the pixel-format flags word at offset 80. FourCC means compressed data named by the code
// at offset 84. RGB means masked uncompressed pixels. Alpha means the mask at offset 104 is used.
constexpr std::uint32_t kPixelFormatFourCc = 0x4;
constexpr std::uint32_t kPixelFormatRgb = 0x40;
constexpr std::uint32_t kPixelFormatAlpha = 0x1;
// Larger than any texture the game loads; keeps a damaged size from asking for gigabytes.
constexpr std::uint32_t kLargestSide = 16384;

// Packs the four characters low byte first, so FourCc("DDS ") equals ReadU32LE of the file's first
// four bytes. The array's fifth element, the terminator, is not read.
std::uint32_t FourCc(const char (&text)[5]) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[3])) << 24;
}

// Only printable bytes are kept for the message; a code with none of them is shown by its number
// instead.
std::string FourCcText(std::uint32_t code) {
  std::string text;
  for (int i = 0; i < 4; ++i) {
    const char c = static_cast<char>((code >> (8 * i)) & 0xFF);
    if (c >= 0x20 && c < 0x7F) text += c;
  }
  return text.empty() ? "0x" + std::to_string(code) : text;
}

// A colour channel under `mask`, scaled to 0..255.
std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask) {
  // A channel the format lacks reads as 0.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  const std::uint32_t value = (pixel & mask) >> shift;
  const std::uint32_t top = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
  // Rounds to the nearest step of 0..255, in 64 bits so that a full 32-bit mask cannot overflow.
  // With an 8-bit mask top is 255 and the value passes unchanged. With a 5-bit mask, value 31
  // gives (7905 + 15) / 31 = 255 and value 16 gives 4095 / 31 = 132.
  return static_cast<std::uint8_t>((static_cast<std::uint64_t>(value) * 255u + top / 2) / top);
}

// A fresh result holding only the message, so nothing decoded before the refusal leaks out.
DecodedTexture Refused(messages::Message message) {
  DecodedTexture result;
  result.problems.push_back(std::move(message));
  return result;
}

}  // namespace

DecodedTexture DecodeDds(std::span<const std::uint8_t> bytes, std::string_view source) {
  if (bytes.size() < kHeaderSize) return Refused(messages::Message(kDdsTooShort, source));
  const std::uint8_t* header = bytes.data();
  // Needs the magic, a header size of 124 and a pixel-format size of 32; anything else is not
  // taken for DDS.
  if (ReadU32LE(header) != FourCc("DDS ") || ReadU32LE(header + 4) != 124 ||
      ReadU32LE(header + 76) != 32) {
    return Refused(messages::Message(kDdsNotDds, source));
  }
  // Height comes before width in the header.
  const std::uint32_t height = ReadU32LE(header + 12);
  const std::uint32_t width = ReadU32LE(header + 16);
  if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) {
    return Refused(messages::Message(kDdsBadSize, source, width, height));
  }
  const std::uint32_t formatFlags = ReadU32LE(header + 80);
  const std::uint32_t fourCc = ReadU32LE(header + 84);
  const std::size_t pixels = static_cast<std::size_t>(width) * height;
  DecodedTexture result;
  result.image.width = static_cast<int>(width);
  result.image.height = static_cast<int>(height);
  result.image.pixels.assign(pixels * 4, 0);
  // The top mip level starts right after the header; further levels and trailing bytes are never
  // read.
  const std::span<const std::uint8_t> data = bytes.subspan(kHeaderSize);

  if (formatFlags & kPixelFormatFourCc) {
    int flags = 0;
    if (fourCc == FourCc("DXT1")) {
      flags = squish::kDxt1;
    } else if (fourCc == FourCc("DXT3")) {
      flags = squish::kDxt3;
    } else if (fourCc == FourCc("DXT5")) {
      flags = squish::kDxt5;
    } else if (fourCc == FourCc("DX10")) {
      // DXGI formats 97 to 99 are BC7; the others are named by their number.
      if (data.size() < kDx10HeaderSize) return Refused(messages::Message(kDdsTruncated, source));
      const std::uint32_t dxgi = ReadU32LE(data.data());
      const std::string name = dxgi >= 97 && dxgi <= 99 ? "BC7" : "DXGI " + std::to_string(dxgi);
      return Refused(messages::Message(kDdsUnsupportedFormat, source, name));
    } else {
      return Refused(messages::Message(kDdsUnsupportedFormat, source, FourCcText(fourCc)));
    }
    // Each 4x4 block covers a partly filled edge too. For example, 10x6 gives 3 * 2 = 6 blocks,
    // which need 48 bytes in DXT1 or 96 in DXT3 and DXT5.
    const std::size_t blocks = static_cast<std::size_t>((width + 3) / 4) * ((height + 3) / 4);
    const std::size_t needed = blocks * (flags == squish::kDxt1 ? 8 : 16);
    if (data.size() < needed) return Refused(messages::Message(kDdsTruncated, source));
    // squish writes RGBA into the zeroed width * height * 4 buffer made above.
    squish::DecompressImage(result.image.pixels.data(), static_cast<int>(width),
                            static_cast<int>(height), data.data(), flags);
    return result;
  }

  const std::uint32_t bitCount = ReadU32LE(header + 88);
  // Only the RGB flag with 24 or 32 bits is accepted; the message names the bit count of anything
  // else.
  if (!(formatFlags & kPixelFormatRgb) || (bitCount != 32 && bitCount != 24)) {
    return Refused(messages::Message(kDdsUnsupportedFormat, source,
                                     std::to_string(bitCount) + "-bit"));
  }
  const std::uint32_t redMask = ReadU32LE(header + 92);
  const std::uint32_t greenMask = ReadU32LE(header + 96);
  const std::uint32_t blueMask = ReadU32LE(header + 100);
  const std::uint32_t alphaMask = (formatFlags & kPixelFormatAlpha) ? ReadU32LE(header + 104) : 0;
  const std::size_t pixelBytes = bitCount / 8;
  // Dividing avoids forming a product. For example, 4x4 at 24 bits needs 48 bytes, and 47 bytes
  // give 15 < 16 and are refused.
  if (data.size() / pixelBytes < pixels) return Refused(messages::Message(kDdsTruncated, source));
  for (std::size_t i = 0; i < pixels; ++i) {
    const std::uint8_t* p = data.data() + i * pixelBytes;
    // Three-byte pixels are assembled low byte first with a zero top byte, so the masks apply the
    // same way as for four-byte pixels.
    const std::uint32_t pixel = pixelBytes == 4 ? ReadU32LE(p)
                                                : static_cast<std::uint32_t>(p[0]) |
                                                      static_cast<std::uint32_t>(p[1]) << 8 |
                                                      static_cast<std::uint32_t>(p[2]) << 16;
    std::uint8_t* out = result.image.pixels.data() + i * 4;
    out[0] = Channel(pixel, redMask);
    out[1] = Channel(pixel, greenMask);
    out[2] = Channel(pixel, blueMask);
    // Without the alpha flag, every pixel is opaque.
    out[3] = alphaMask ? Channel(pixel, alphaMask) : 255;
  }
  return result;
}

}  // namespace tavrin
