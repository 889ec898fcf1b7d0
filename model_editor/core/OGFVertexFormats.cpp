/*
 * Works out where the position, the normal and the first texture pair sit in each vertex, then
 * reads those values for every vertex. Skinned formats get fixed layouts from SkinnedLayout. Plain
 * formats have their layout computed from the flag bits of the format number. ReadVertices chooses
 * between the two by `skinned`, refuses an unknown format, checks that the payload holds `count`
 * strides, and fills the SceneVertex entries. Positions must be finite, while non-finite normals
 * and texture coordinates become zero.
 */
#include "OGFVertexFormats.h"

#include <cmath>
#include <cstdio>

#include "ModelSceneTexts.h"
#include "OGFGeometryIds.h"

namespace tavrin {

namespace {

// One vector is three 4-byte floats.
constexpr int kVectorBytes = 12;
// Each skinned vertex holds position, normal, tangent and binormal, then its texture pair.
constexpr int kFourVectorsBytes = 4 * kVectorBytes;

// The layout runs bone numbers, four vectors, weights, then the texture pair. For 2 links (4, 4,
// 0): position 4, normal 16, u 56, v 60, stride 64.
VertexLayout SkinnedLayout(int boneIndexBytes, int weightBytes, int trailingBytes) {
  VertexLayout layout;
  layout.position = boneIndexBytes;
  layout.normal = boneIndexBytes + kVectorBytes;
  layout.u = boneIndexBytes + kFourVectorsBytes + weightBytes;
  layout.v = layout.u + 4;
  layout.stride = static_cast<std::uint32_t>(layout.v + 4 + trailingBytes);
  return layout;
}

std::string FormatNumber(std::uint32_t format) {
  char text[16];
  // The format is printed as 0x and eight uppercase hex digits, which fits the 16-byte buffer.
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(format));
  return text;
}

float FiniteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

}  // namespace

std::optional<VertexLayout> SkinnedVertexLayout(std::uint32_t format) {
  // Each link count is accepted both as its named constant and as its small number.
  switch (format) {
    case kSkinned1Link:
    case 1:
      // Position 0, normal 12, u 48, v 52 and stride 60, with the 4 trailing bytes included.
      return SkinnedLayout(0, 0, 4);  // the bone's number follows the texture pair
    case kSkinned2Link:
    case 2:
      return SkinnedLayout(2 * 2, 4, 0);  // two bone numbers, one weight
    case kSkinned3Link:
    case 3:
      // Position 6, u 62, v 66, stride 70; four links give position 8, u 68, v 72, stride 76.
      return SkinnedLayout(3 * 2, 2 * 4, 0);
    case kSkinned4Link:
    case 4:
      return SkinnedLayout(4 * 2, 3 * 4, 0);
    default:
      return std::nullopt;
  }
}

std::optional<VertexLayout> PlainVertexLayout(std::uint32_t format) {
  constexpr std::uint32_t kKnownBits = kFvfPositionMask | kFvfNormal | kFvfPointSize |
                                       kFvfDiffuse | kFvfSpecular | kFvfTexCountMask |
                                       kFvfLastBetaUbyte4;
  const std::uint32_t position = format & kFvfPositionMask;
  const std::uint32_t texCount = (format & kFvfTexCountMask) >> kFvfTexCountShift;
  // Bits 16 and up give each texture set's size, two bits per set.
  const std::uint32_t setSizeBits = format >> 16;
  // Refused when any of the low 16 bits outside the known flags is set, or when more than 8
  // texture sets are declared.
  if ((format & 0xFFFF & ~kKnownBits) != 0 || texCount > 8) return std::nullopt;
  // Size bits past the declared sets must be zero: with 2 sets, setSizeBits from bit 4 up must be
  // clear. With 8 sets, every bit is in use, so the test is skipped.
  if (texCount < 8 && (setSizeBits >> (2 * texCount)) != 0) return std::nullopt;
  // Only XYZ and the blend variants from XYZB1 through XYZB5 are accepted.
  if (position != kFvfXyz && (position < kFvfXyzB1 || position > kFvfXyzB5)) return std::nullopt;

  VertexLayout layout;
  int at = kVectorBytes;
  // (position - kFvfXyz) / 2 is taken as the number of 4-byte blend values that follow the
  // position.
  if (position != kFvfXyz) at += 4 * static_cast<int>((position - kFvfXyz) / 2);  // blend weights
  if ((format & kFvfNormal) != 0) {
    layout.normal = at;
    at += kVectorBytes;
  }
  if ((format & kFvfPointSize) != 0) at += 4;
  if ((format & kFvfDiffuse) != 0) at += 4;
  if ((format & kFvfSpecular) != 0) at += 4;
  for (std::uint32_t set = 0; set < texCount; ++set) {
    // Size code 0 means two floats, 1 means three, 2 means four and 3 means one.
    static constexpr int kFloatsOfSize[4] = {2, 3, 4, 1};
    const int floats = kFloatsOfSize[(setSizeBits >> (2 * set)) & 3];
    if (set == 0) {
      layout.u = at;
      // A one-float first set gets u but no v.
      if (floats > 1) layout.v = at + 4;
    }
    at += 4 * floats;
  }
  // For example, XYZ with a normal and one two-float set gives normal 12, u 24, v 28 and stride
  // 32.
  layout.stride = static_cast<std::uint32_t>(at);
  return layout;
}

bool ReadVertices(ByteSpan payload, const std::string& place, bool skinned, int typeNumber,
                  std::vector<SceneVertex>& vertices, messages::Messages& problems) {
  ChunkCursor cursor(payload, place);
  std::uint32_t format = 0;
  std::uint32_t count = 0;
  if (!cursor.U32(format, problems) || !cursor.U32(count, problems)) return false;
  const std::optional<VertexLayout> layout =
      skinned ? SkinnedVertexLayout(format) : PlainVertexLayout(format);
  if (!layout) {
    problems.emplace_back(kSceneVertexFormatUnknown, place, FormatNumber(format), typeNumber);
    return false;
  }
  // This check waits for the layout because the stride depends on the format.
  if (!cursor.HasItems(count, layout->stride, problems)) return false;

  const std::uint8_t* bytes = cursor.Rest().data();
  vertices.resize(count);
  for (std::uint32_t i = 0; i < count; ++i, bytes += layout->stride) {
    SceneVertex& vertex = vertices[i];
    const std::uint8_t* p = bytes + layout->position;
    vertex.position = {FloatAt(p), FloatAt(p + 4), FloatAt(p + 8)};
    // A non-finite position refuses the whole chunk and names the vertex; the vertices before it
    // are already filled.
    if (!std::isfinite(vertex.position.x) || !std::isfinite(vertex.position.y) ||
        !std::isfinite(vertex.position.z)) {
      problems.emplace_back(kSceneVertexNotFinite, place, i);
      return false;
    }
    // Fields the layout lacks keep whatever the resize gave the vertex.
    if (layout->normal >= 0) {
      const std::uint8_t* n = bytes + layout->normal;
      vertex.normal = {FiniteOrZero(FloatAt(n)), FiniteOrZero(FloatAt(n + 4)),
                       FiniteOrZero(FloatAt(n + 8))};
    }
    if (layout->u >= 0) vertex.uv.u = FiniteOrZero(FloatAt(bytes + layout->u));
    if (layout->v >= 0) vertex.uv.v = FiniteOrZero(FloatAt(bytes + layout->v));
  }
  return true;
}

}  // namespace tavrin
