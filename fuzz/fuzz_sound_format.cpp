// Arbitrary bytes as a sound whose format is read: the first page and the last page found in
// the tail. Nothing may crash or read outside the bytes, and a format found must be the first
// page's, with a length that is never negative.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "sound_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelbrin;
  const auto format = SoundFormatOfBytes(data, size);
  const auto first = FormatFromFirstPage(data, size);
  fuzz::Require(format.has_value() == first.has_value(), "a format needs a first page");
  if (!format) return 0;
  fuzz::Require(format->SampleRate == first->SampleRate && format->Channels == first->Channels,
                "the numbers are the first page's");
  fuzz::Require(!format->SampleCount || *format->SampleCount >= 0, "a length is never negative");
  (void)FormatWarnings(*format);
  // Any serial over the same bytes as a tail.
  (void)LastGranulePosition(data, size, size > 4 ? data[size / 2] : 0u);
  return 0;
}
