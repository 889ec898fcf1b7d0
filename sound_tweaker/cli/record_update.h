#pragma once
// Giving one sound file a new attribute record, validated as Apply validates it.
#include <optional>
#include <string>

#include "sound_attributes.h"

namespace kelbrin::cli {

// The values to change; the others keep the file's current values exactly.
struct AttrChanges {
  std::optional<uint32_t> gameType;
  std::optional<std::string> baseValue;  // texts as typed, read with '.'
  std::optional<std::string> minDist;
  std::optional<std::string> maxDist;
  std::optional<std::string> maxAIDist;
};

// The changes that give a file exactly `record`.
AttrChanges ChangesToMatch(const TSoundAttributes& record);

// Loads `path` whole (a file without a record gets the default record first), validates the
// record with the changes applied and, unless it equals the one on disk and the checksum is
// right, writes it with the checksum corrected. Reports on stdout or stderr; returns whether
// all went well.
bool UpdateRecord(const std::string& path, const AttrChanges& changes, bool backup);

}  // namespace kelbrin::cli
