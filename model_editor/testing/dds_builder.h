#pragma once
// DDS textures built in memory for tests, benchmarks and fuzz seeds: the header, uncompressed
// pixels, and hand-made compressed blocks whose decoded colours are known without an encoder.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "byte_utils/little_endian.h"

namespace ogf_testing {

using DdsBytes = std::vector<std::uint8_t>;

struct DdsHeaderShape {
  std::uint32_t width = 4;
  std::uint32_t height = 4;
  std::uint32_t mipCount = 1;
  std::string fourCc;  // empty: uncompressed
  std::uint32_t bitCount = 32;
  std::array<std::uint32_t, 4> masks = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u};
  bool alpha = true;  // the pixel format's alpha flag (uncompressed only)
};

inline DdsBytes DdsHeader(const DdsHeaderShape& shape) {
  DdsBytes out;
  const auto put = [&out](std::uint32_t v) { byte_utils::AppendU32LE(out, v); };
  out = {'D', 'D', 'S', ' '};
  put(124);
  put(0x1007 | (shape.mipCount > 1 ? 0x20000u : 0u));  // caps, height, width, pixel format
  put(shape.height);
  put(shape.width);
  put(0);  // pitch or linear size: not needed to read the file
  put(0);
  put(shape.mipCount);
  for (int i = 0; i < 11; ++i) put(0);
  put(32);
  if (!shape.fourCc.empty()) {
    put(0x4);
    for (int i = 0; i < 4; ++i)
      out.push_back(i < static_cast<int>(shape.fourCc.size())
                        ? static_cast<std::uint8_t>(shape.fourCc[i])
                        : std::uint8_t{' '});
    for (int i = 0; i < 5; ++i) put(0);
  } else {
    put(0x40 | (shape.alpha ? 0x1u : 0u));
    put(0);
    put(shape.bitCount);
    for (const std::uint32_t mask : shape.masks) put(mask);
  }
  put(0x1000);  // a texture
  for (int i = 0; i < 4; ++i) put(0);
  return out;
}

// Pixels given as RGBA rows top to bottom, stored as 32-bit A8R8G8B8 (or X8R8G8B8 without
// alpha) or as 24-bit B8G8R8.
inline DdsBytes DdsUncompressed(std::uint32_t width, std::uint32_t height,
                                const std::vector<std::uint8_t>& rgba, std::uint32_t bitCount = 32,
                                bool alpha = true) {
  DdsHeaderShape shape;
  shape.width = width;
  shape.height = height;
  shape.bitCount = bitCount;
  shape.alpha = alpha && bitCount == 32;
  if (bitCount == 24 || !alpha) shape.masks[3] = 0;
  DdsBytes out = DdsHeader(shape);
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    out.push_back(rgba[i + 2]);
    out.push_back(rgba[i + 1]);
    out.push_back(rgba[i]);
    if (bitCount == 32) out.push_back(alpha ? rgba[i + 3] : 0xAB);  // X: any byte, ignored
  }
  return out;
}

// A colour block of DXT1 (and the colour half of DXT3 and DXT5): two 5:6:5 colours and a
// 2-bit index per pixel, the first pixel in the lowest bits.
inline DdsBytes ColourBlock(std::uint16_t colour0, std::uint16_t colour1, std::uint32_t indices) {
  DdsBytes out;
  out.push_back(static_cast<std::uint8_t>(colour0 & 0xFF));
  out.push_back(static_cast<std::uint8_t>(colour0 >> 8));
  out.push_back(static_cast<std::uint8_t>(colour1 & 0xFF));
  out.push_back(static_cast<std::uint8_t>(colour1 >> 8));
  byte_utils::AppendU32LE(out, indices);
  return out;
}

inline constexpr std::uint16_t kRed565 = 0xF800;
inline constexpr std::uint16_t kGreen565 = 0x07E0;
inline constexpr std::uint16_t kBlue565 = 0x001F;

// DXT3's explicit alpha: 4 bits a pixel, all alike.
inline DdsBytes ExplicitAlphaBlock(std::uint8_t nibble) {
  const auto byte = static_cast<std::uint8_t>(nibble | nibble << 4);
  return DdsBytes(8, byte);
}

// DXT5's interpolated alpha with every pixel at index 0, that is `alpha0`.
inline DdsBytes InterpolatedAlphaBlock(std::uint8_t alpha0, std::uint8_t alpha1) {
  DdsBytes out = {alpha0, alpha1};
  out.resize(8, 0);
  return out;
}

// A compressed texture: the header, then `blocks` repeated for every block of every mip level.
inline DdsBytes DdsCompressed(const std::string& fourCc, std::uint32_t width, std::uint32_t height,
                              const DdsBytes& block, std::uint32_t mipCount = 1) {
  DdsHeaderShape shape;
  shape.width = width;
  shape.height = height;
  shape.fourCc = fourCc;
  shape.mipCount = mipCount;
  DdsBytes out = DdsHeader(shape);
  std::uint32_t w = width, h = height;
  for (std::uint32_t level = 0; level < mipCount; ++level) {
    const std::uint32_t blocks = ((w + 3) / 4) * ((h + 3) / 4);
    for (std::uint32_t i = 0; i < blocks; ++i) out.insert(out.end(), block.begin(), block.end());
    w = w > 1 ? w / 2 : 1;
    h = h > 1 ? h / 2 : 1;
  }
  return out;
}

// A DX10 header naming a DXGI format (98 is BC7).
inline DdsBytes DdsDx10(std::uint32_t width, std::uint32_t height, std::uint32_t dxgiFormat) {
  DdsHeaderShape shape;
  shape.width = width;
  shape.height = height;
  shape.fourCc = "DX10";
  DdsBytes out = DdsHeader(shape);
  byte_utils::AppendU32LE(out, dxgiFormat);
  byte_utils::AppendU32LE(out, 3);  // a 2D texture
  byte_utils::AppendU32LE(out, 0);
  byte_utils::AppendU32LE(out, 1);
  byte_utils::AppendU32LE(out, 0);
  out.resize(out.size() + 16 * ((width + 3) / 4) * ((height + 3) / 4), 0);
  return out;
}

}  // namespace ogf_testing
