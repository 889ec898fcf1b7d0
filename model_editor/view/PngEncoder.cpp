/*
 * Writes a PNG as the signature, then IHDR, one IDAT and IEND. Each chunk is a big-endian length,
 * the type, the payload and a CRC-32 taken over the type and payload. The image data is the
 * filtered rows wrapped in a zlib stream of stored, uncompressed deflate blocks, closed by an
 * Adler-32 of the rows.
 */
#include "PngEncoder.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tavrin {
namespace {

// The CRC lookup table is built once, on the first call, and shared by every later call.
const std::array<std::uint32_t, 256>& CrcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

std::uint32_t Crc32(const std::string& bytes, std::size_t from) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = from; i < bytes.size(); ++i)
    c = CrcTable()[(c ^ static_cast<std::uint8_t>(bytes[i])) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void PutU32BigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void PutChunk(std::string& out, const char* type, const std::string& payload) {
  PutU32BigEndian(out, static_cast<std::uint32_t>(payload.size()));
  // The CRC covers the type and payload but not the length, so they are gathered into `body`
  // before it is taken.
  std::string body = type;
  body += payload;
  out += body;
  PutU32BigEndian(out, Crc32(body, 0));
}

// The rows, each behind filter byte 0, in stored deflate blocks inside a zlib stream: the
// pictures are small and written once, so no compression is worth its code here.
std::string ZlibStored(const std::string& raw) {
  std::string out;
  // The two-byte zlib header.
  out += static_cast<char>(0x78);
  out += static_cast<char>(0x01);
  // A stored block's length field is 16 bits, so longer data is split into blocks of at most 65535
  // bytes.
  constexpr std::size_t kBlock = 65535;
  std::size_t at = 0;
  // As a do-while, even empty data emits one final, empty block.
  do {
    const std::size_t length = std::min(kBlock, raw.size() - at);
    const bool last = at + length == raw.size();
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(length & 0xFF);
    out += static_cast<char>((length >> 8) & 0xFF);
    // The one's complement of the length follows the length, both low byte first.
    out += static_cast<char>(~length & 0xFF);
    out += static_cast<char>((~length >> 8) & 0xFF);
    out.append(raw, at, length);
    at += length;
  } while (at < raw.size());
  // The Adler-32 of the uncompressed rows, written big-endian after the last block.
  std::uint32_t a = 1, b = 0;
  for (const char c : raw) {
    a = (a + static_cast<std::uint8_t>(c)) % 65521;
    b = (b + a) % 65521;
  }
  PutU32BigEndian(out, (b << 16) | a);
  return out;
}

}  // namespace

std::string EncodePng(const RgbaImage& image) {
  std::string out = "\x89PNG\r\n\x1A\n";
  std::string header;
  PutU32BigEndian(header, static_cast<std::uint32_t>(image.width));
  PutU32BigEndian(header, static_cast<std::uint32_t>(image.height));
  header += '\x08';  // bits per channel
  header += '\x06';  // RGBA
  // Compression method, filter method and interlace are all zero.
  header += std::string(3, '\0');
  PutChunk(out, "IHDR", header);

  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
  std::string raw;
  // Each row takes one filter byte plus width * 4 bytes; a 3-pixel row, for example, takes 13.
  raw.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    raw += '\0';
    const auto* row = image.pixels.data() + static_cast<std::size_t>(y) * rowBytes;
    raw.append(reinterpret_cast<const char*>(row), rowBytes);
  }
  PutChunk(out, "IDAT", ZlibStored(raw));
  PutChunk(out, "IEND", "");
  return out;
}

}  // namespace tavrin
