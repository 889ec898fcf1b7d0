#pragma once
// A picture as the renderer makes it and the texture decoder returns it.
#include <cstdint>
#include <vector>

namespace tavrin {

// RGBA, 8 bits a channel, rows top to bottom, no padding between rows.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

  bool Empty() const { return width <= 0 || height <= 0; }
};

}  // namespace tavrin
