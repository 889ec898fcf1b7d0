// libsquish as the model view uses it: one DXT1 block in, 16 RGBA pixels out.
#include <squish.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using Rgba = std::array<std::uint8_t, 4>;

struct Dxt1Case {
  const char* name;
  std::uint16_t colour0;  // RGB 5:6:5
  std::uint16_t colour1;
  std::array<Rgba, 4> palette;  // what indices 0..3 stand for
};

// colour0 > colour1: four opaque colours, the middle two at thirds. colour0 <= colour1: three
// colours, the middle one halfway, and index 3 transparent black.
const Dxt1Case kDxt1Cases[] = {
    {"four colours", 0xF800, 0x001F,
     {{{255, 0, 0, 255}, {0, 0, 255, 255}, {170, 0, 85, 255}, {85, 0, 170, 255}}}},
    {"three colours and transparent", 0x07E0, 0xF81F,
     {{{0, 255, 0, 255}, {255, 0, 255, 255}, {127, 127, 127, 255}, {0, 0, 0, 0}}}},
};

// Row y's pixel x uses index (x + 2y) % 4: a transposed block or a reversed row shows.
int IndexAt(int x, int y) { return (x + 2 * y) % 4; }

std::array<std::uint8_t, 8> Dxt1Block(std::uint16_t colour0, std::uint16_t colour1) {
  std::array<std::uint8_t, 8> block{};
  block[0] = static_cast<std::uint8_t>(colour0 & 0xFF);
  block[1] = static_cast<std::uint8_t>(colour0 >> 8);
  block[2] = static_cast<std::uint8_t>(colour1 & 0xFF);
  block[3] = static_cast<std::uint8_t>(colour1 >> 8);
  for (int y = 0; y < 4; ++y) {
    int row = 0;
    for (int x = 0; x < 4; ++x) row |= IndexAt(x, y) << (2 * x);
    block[4 + y] = static_cast<std::uint8_t>(row);
  }
  return block;
}

TEST(SquishDecode, Dxt1BlockGivesEachPixelItsPaletteColour) {
  for (const Dxt1Case& c : kDxt1Cases) {
    SCOPED_TRACE(c.name);
    const auto block = Dxt1Block(c.colour0, c.colour1);
    std::array<squish::u8, 16 * 4> pixels{};
    squish::Decompress(pixels.data(), block.data(), squish::kDxt1);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        const int pixel = 4 * (4 * y + x);
        const Rgba got{pixels[pixel], pixels[pixel + 1], pixels[pixel + 2], pixels[pixel + 3]};
        EXPECT_EQ(got, c.palette[IndexAt(x, y)]) << "pixel " << x << "," << y;
      }
    }
  }
}

}  // namespace
