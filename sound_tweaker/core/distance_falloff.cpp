#include "distance_falloff.h"

#include <algorithm>
#include <cmath>

namespace kelbrin {

float DistanceAttenuation(float distance, float minDist, float maxDist) {
  if (std::isnan(distance) || std::isnan(minDist) || std::isnan(maxDist)) return 0.0f;
  // In the engine's order: nearer than the min distance is full volume even when the max
  // distance is smaller still.
  if (distance < minDist) return 1.0f;
  if (distance > maxDist) return 0.0f;
  // The engine would divide 0 by 0 at a min distance of 0; heard only where it stands.
  if (minDist <= 0.0f) return distance <= 0.0f ? 1.0f : 0.0f;
  const float factor = minDist / (minDist + kEngineRolloff * (distance - minDist));
  return std::clamp(factor, 0.0f, 1.0f);
}

float PlaybackGain(float baseVolume, float distance, float minDist, float maxDist) {
  if (std::isnan(baseVolume)) return 0.0f;
  return std::clamp(baseVolume, 0.0f, 1.0f) * DistanceAttenuation(distance, minDist, maxDist);
}

}  // namespace kelbrin
