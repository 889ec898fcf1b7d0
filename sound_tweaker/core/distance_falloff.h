#pragma once
// How loud the game plays a sound at a distance from the listener. The engine hands its audio
// output an inverse-distance falloff clamped at the record's min distance (a rolloff factor of
// 0.75), and stops a sound beyond its max distance; the volume it sets is clamped to 1.
namespace kelbrin {

inline constexpr float kEngineRolloff = 0.75f;

// The distance factor alone: 1 up to `minDist`, then minDist / (minDist + rolloff * (d -
// minDist)), 0 beyond `maxDist`. A min distance of 0 or less leaves nothing beyond it.
float DistanceAttenuation(float distance, float minDist, float maxDist);

// The gain a sample is played with: the base volume (clamped to 0..1, as the engine clamps
// the volume it sets) times the distance factor.
float PlaybackGain(float baseVolume, float distance, float minDist, float maxDist);

}  // namespace kelbrin
