/*
 * Converts the 24-byte sound attribute record to and from its little-endian bytes, supplies the
 * default record and the sound type table, and compares two records. AttributesToBytes and
 * AttributesFromBytes use the same offsets, and the floats pass through memcpy bit copies, so a
 * record written and then read back keeps every field to the bit.
 */
#include "sound_attributes.h"

#include <cstring>

#include "byte_utils/little_endian.h"

namespace kelbrin {

namespace {

// Copies the float's bits unchanged into an integer, so -0 and any NaN bit pattern survive the
// write; a numeric cast would convert the value instead.
uint32_t FloatBits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

float BitsFloat(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

}  // namespace

// Item i of the type list stores GameTypeValues[i], so this order and GameTypeNames must stay
// aligned entry for entry.
const std::array<uint32_t, kGameTypeCount> GameTypeValues = {
    0x00000000, 0x10000800, 0x42000000, 0x41000000, 0x44000000, 0x40800000, 0x40400000,
    0x20002000, 0x20020000, 0x20001000, 0x20010000, 0x20008000, 0x20004000, 0x08000400,
    0x08000200, 0x08000100, 0x80080000, 0x80100000, 0x80040000, 0x80200000, 0x08000080};

const std::array<const char*, kGameTypeCount> GameTypeNames = {
    "undefined",         "anomaly_idle",       "item_dropping",     "item_hiding",
    "item_pickup",       "item_taking",        "item_using",        "NPC_attacking",
    "NPC_dying",         "NPC_eating",         "NPC_injuring",      "NPC_step",
    "NPC_talking",       "object_breaking",    "object_colliding",  "object_exploding",
    "weapon_bullet_hit", "weapon_empty_click", "weapon_recharging", "weapon_shooting",
    "world_ambient"};

// Each field takes four bytes in struct order, so offsets 0, 4, 8, 12, 16 and 20 fill all 24
// bytes; AttributesFromBytes must read the same offsets.
std::array<uint8_t, kRecordSize> AttributesToBytes(const TSoundAttributes& a) {
  std::array<uint8_t, kRecordSize> bytes{};
  byte_utils::WriteU32LE(&bytes[0], static_cast<uint32_t>(a.Version));
  byte_utils::WriteU32LE(&bytes[4], FloatBits(a.MinDist));
  byte_utils::WriteU32LE(&bytes[8], FloatBits(a.MaxDist));
  byte_utils::WriteU32LE(&bytes[12], FloatBits(a.BaseValue));
  byte_utils::WriteU32LE(&bytes[16], a.GameType);
  byte_utils::WriteU32LE(&bytes[20], FloatBits(a.MaxAIDist));
  return bytes;
}

TSoundAttributes AttributesFromBytes(const uint8_t* bytes) {
  TSoundAttributes a;
  a.Version = static_cast<int32_t>(byte_utils::ReadU32LE(bytes));
  a.MinDist = BitsFloat(byte_utils::ReadU32LE(bytes + 4));
  a.MaxDist = BitsFloat(byte_utils::ReadU32LE(bytes + 8));
  a.BaseValue = BitsFloat(byte_utils::ReadU32LE(bytes + 12));
  a.GameType = byte_utils::ReadU32LE(bytes + 16);
  a.MaxAIDist = BitsFloat(byte_utils::ReadU32LE(bytes + 20));
  return a;
}

TSoundAttributes DefaultAttributes() {
  TSoundAttributes a;
  a.Version = kRecordVersion;
  a.MinDist = 2.0f;
  a.MaxDist = 100.0f;
  a.BaseValue = 1.0f;
  a.GameType = 0;
  a.MaxAIDist = 50.0f;
  return a;
}

// A stored value not found in the table gives index 0, the same index a stored 0 gives, so the
// type list cannot tell the two apart.
int GameTypeIndexOf(uint32_t gameType) {
  for (int i = 0; i < kGameTypeCount; ++i) {
    if (GameTypeValues[i] == gameType) return i;
  }
  return 0;
}

namespace {

// Equal as numbers, and any comparison with a NaN counts as equal.
bool SameFloat(float a, float b) { return !(a < b) && !(a > b); }

}  // namespace

// Through SameFloat, 0.0f and -0.0f count as equal and a NaN matches anything, so such differences
// alone never make Changes report an edit.
bool SameAttributes(const TSoundAttributes& a, const TSoundAttributes& b) {
  return a.Version == b.Version && SameFloat(a.MinDist, b.MinDist) &&
         SameFloat(a.MaxDist, b.MaxDist) && SameFloat(a.BaseValue, b.BaseValue) &&
         a.GameType == b.GameType && SameFloat(a.MaxAIDist, b.MaxAIDist);
}

}  // namespace kelbrin
