#include "OGFBones.h"

#include <unordered_map>

namespace tavrin {

namespace {
constexpr std::uint64_t kBoneBoxBytes = 60;
// The least a bone takes: two empty names and its box.
constexpr std::uint64_t kSmallestBoneBytes = 2 + kBoneBoxBytes;
// A bone named as its own ancestor would send a walk up the skeleton round for ever: the bone
// that closes such a loop becomes a root. Each bone is walked over once.
void BreakParentLoops(std::vector<SceneBone>& bones) {
  enum : char { kNew, kOnPath, kDone };
  std::vector<char> state(bones.size(), kNew);
  std::vector<int> path;
  for (std::size_t start = 0; start < bones.size(); ++start) {
    path.clear();
    int at = static_cast<int>(start);
    while (at != -1 && state[static_cast<std::size_t>(at)] == kNew) {
      state[static_cast<std::size_t>(at)] = kOnPath;
      path.push_back(at);
      at = bones[static_cast<std::size_t>(at)].parent;
    }
    if (at != -1 && state[static_cast<std::size_t>(at)] == kOnPath) {
      bones[static_cast<std::size_t>(path.back())].parent = -1;
    }
    for (int bone : path) state[static_cast<std::size_t>(bone)] = kDone;
  }
}

}  // namespace

bool ReadSceneBones(ByteSpan payload, const std::string& place, std::vector<SceneBone>& bones,
                    messages::Messages& problems) {
  ChunkCursor cursor(payload, place);
  std::uint32_t count = 0;
  if (!cursor.U32(count, problems) || !cursor.HasItems(count, kSmallestBoneBytes, problems)) {
    return false;
  }
  std::vector<std::string> parents(count);
  bones.assign(count, SceneBone{});
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!cursor.String(bones[i].name, problems) || !cursor.String(parents[i], problems) ||
        !cursor.Skip(kBoneBoxBytes, problems)) {
      return false;
    }
  }
  std::unordered_map<std::string, int> indexOf;
  for (std::uint32_t i = 0; i < count; ++i) indexOf.emplace(bones[i].name, static_cast<int>(i));
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto found = parents[i].empty() ? indexOf.end() : indexOf.find(parents[i]);
    bones[i].parent = found == indexOf.end() ? -1 : found->second;
  }
  BreakParentLoops(bones);
  return true;
}

}  // namespace tavrin
