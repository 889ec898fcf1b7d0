#pragma once
// DDS textures as the game ships them: DXT1, DXT3 and DXT5, and uncompressed 32- and 24-bit
// colour. Only the top mip level is decoded; the rest of the file is not needed to show it.
#include <cstdint>
#include <span>
#include <string_view>

#include "RgbaImage.h"
#include "messages/message.h"

namespace tavrin {

struct DecodedTexture {
  RgbaImage image;              // empty when refused
  messages::Messages problems;  // why it was refused; empty on success

  bool Decoded() const { return problems.empty(); }
};

// `source` names the file in the messages.
[[nodiscard]] DecodedTexture DecodeDds(std::span<const std::uint8_t> bytes,
                                       std::string_view source);

}  // namespace tavrin
