/*
 * Decodes the model-type byte of a geometry header into what the reader should build.
 * FactsOfModelType maps the stored number to a visual kind and to progressive and skeleton flags.
 * ReadModelType first checks the header length and the format version, then applies that mapping
 * and refuses types that are unknown or particles.
 */
#include "OGFModelType.h"

#include "ModelSceneTexts.h"
#include "OGFGeometryIds.h"

namespace tavrin {

ModelTypeFacts FactsOfModelType(std::uint8_t type) {
  ModelTypeFacts facts;
  facts.number = type;
  // Numbers that match no case reach default. They keep kind kUnknown with both flags false, which
  // ReadModelType refuses.
  switch (static_cast<ModelType>(type)) {
    case ModelType::kNormal:
    case ModelType::kTreeStatic:
      facts.kind = VisualKind::kMesh;
      break;
    case ModelType::kProgressive:
    case ModelType::kTreeProgressive:
      facts.kind = VisualKind::kMesh;
      facts.progressive = true;
      break;
    case ModelType::kSkinnedStatic:
      facts.kind = VisualKind::kSkinnedMesh;
      break;
    case ModelType::kSkinnedProgressive:
      facts.kind = VisualKind::kSkinnedMesh;
      facts.progressive = true;
      break;
    case ModelType::kHierarchy:
    case ModelType::kLod:  // its children at full detail; the far billboard is not drawn
      facts.kind = VisualKind::kChildren;
      break;
    case ModelType::kSkeletonAnimated:
    case ModelType::kSkeletonRigid:
      facts.kind = VisualKind::kChildren;
      facts.skeleton = true;
      break;
    case ModelType::kParticleEffect:
    case ModelType::kParticleGroup:
      facts.kind = VisualKind::kParticles;
      break;
    default:
      break;
  }
  return facts;
}

bool ReadModelType(ByteSpan payload, const std::string& place, ModelTypeFacts& facts,
                   messages::Messages& problems) {
  // This check comes before payload[0] and payload[1] are read. A shorter payload, even an empty
  // one, is refused with the needed and the actual sizes.
  if (payload.size() < kGeometryHeaderBytes) {
    problems.emplace_back(kSceneChunkCutShort, place, kGeometryHeaderBytes, payload.size());
    return false;
  }
  // Byte 0 is the format version and must equal kGeometryFormatVersion exactly; byte 1 is the
  // type.
  if (payload[0] != kGeometryFormatVersion) {
    problems.emplace_back(kSceneFormatVersion, place, int{payload[0]});
    return false;
  }
  // `facts` is assigned even when the type is then refused, so the caller still holds the stored
  // number.
  facts = FactsOfModelType(payload[1]);
  if (facts.kind == VisualKind::kUnknown) {
    problems.emplace_back(kSceneModelTypeUnknown, place, facts.number);
    return false;
  }
  // Particle types are known but carry no geometry, so they get their own message apart from
  // unknown types.
  if (facts.kind == VisualKind::kParticles) {
    problems.emplace_back(kSceneModelTypeNoGeometry, place, facts.number);
    return false;
  }
  return true;
}

}  // namespace tavrin
