#include "sound_attributes.h"

namespace kelbrin {

std::string FormatAttrNumber(float, const NumberFormat&) { return {}; }
std::optional<float> ParseAttrNumber(const std::string&, const NumberFormat&) { return {}; }

}  // namespace kelbrin
