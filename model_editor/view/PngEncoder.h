#pragma once
// A picture as PNG bytes (8-bit RGBA), made with the standard library only.
#include <string>

#include "RgbaImage.h"

namespace tavrin {

std::string EncodePng(const RgbaImage& image);

}  // namespace tavrin
