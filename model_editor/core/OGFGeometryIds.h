#pragma once
// The chunk ids, model types and vertex formats of what the game draws from a model (the
// format's version 4, as the game's models are stored).
#include <cstdint>

namespace tavrin {

inline constexpr std::uint32_t kGeometryHeaderChunk = 1;
inline constexpr std::uint32_t kGeometryTextureChunk = 2;
inline constexpr std::uint32_t kGeometryVerticesChunk = 3;
inline constexpr std::uint32_t kGeometryIndicesChunk = 4;
inline constexpr std::uint32_t kGeometrySlideWindowsChunk = 6;  // OGF_SWIDATA
inline constexpr std::uint32_t kGeometryChildrenChunk = 9;
inline constexpr std::uint32_t kGeometryBoneNamesChunk = 13;

inline constexpr std::uint8_t kGeometryFormatVersion = 4;
inline constexpr std::size_t kGeometryHeaderBytes = 44;

enum class ModelType : std::uint8_t {
  kNormal = 0,
  kHierarchy = 1,
  kProgressive = 2,
  kSkeletonAnimated = 3,
  kSkinnedProgressive = 4,  // MT_SKELETON_GEOMDEF_PM
  kSkinnedStatic = 5,       // MT_SKELETON_GEOMDEF_ST
  kLod = 6,
  kTreeStatic = 7,
  kParticleEffect = 8,
  kParticleGroup = 9,
  kSkeletonRigid = 10,
  kTreeProgressive = 11,
};

// Skinned vertices: the game's own format numbers, and the plain 1 to 4 older builders wrote.
inline constexpr std::uint32_t kSkinnedFormatUnit = 0x12071980;
inline constexpr std::uint32_t kSkinned1Link = kSkinnedFormatUnit;      // OGF_VERTEXFORMAT_FVF_1L
inline constexpr std::uint32_t kSkinned2Link = 2 * kSkinnedFormatUnit;  // OGF_VERTEXFORMAT_FVF_2L
inline constexpr std::uint32_t kSkinned3Link = 4 * kSkinnedFormatUnit;  // OGF_VERTEXFORMAT_FVF_3W
inline constexpr std::uint32_t kSkinned4Link = 5 * kSkinnedFormatUnit;  // OGF_VERTEXFORMAT_FVF_4W

// Plain vertices carry a Direct3D flexible vertex format; these are the bits the reader knows.
inline constexpr std::uint32_t kFvfPositionMask = 0x00E;
inline constexpr std::uint32_t kFvfXyz = 0x002;
inline constexpr std::uint32_t kFvfXyzB1 = 0x006;
inline constexpr std::uint32_t kFvfXyzB5 = 0x00E;
inline constexpr std::uint32_t kFvfNormal = 0x010;
inline constexpr std::uint32_t kFvfPointSize = 0x020;
inline constexpr std::uint32_t kFvfDiffuse = 0x040;
inline constexpr std::uint32_t kFvfSpecular = 0x080;
inline constexpr std::uint32_t kFvfTexCountMask = 0xF00;
inline constexpr std::uint32_t kFvfTexCountShift = 8;
inline constexpr std::uint32_t kFvfLastBetaUbyte4 = 0x1000;
// The usual one: position, normal, one pair of texture coordinates.
inline constexpr std::uint32_t kFvfPositionNormalTex1 = kFvfXyz | kFvfNormal | 0x100;

}  // namespace tavrin
