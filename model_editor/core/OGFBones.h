#pragma once
// The skeleton's bones from chunk OGF_S_BONE_NAMES: per bone its name, its parent's name and a
// 60-byte box the view does not use. A parent is found by name; one not found (or none) makes
// the bone a root.
#include <vector>

#include "ModelScene.h"
#include "OGFChunkSpans.h"

namespace tavrin {

bool ReadSceneBones(ByteSpan payload, const std::string& place, std::vector<SceneBone>& bones,
                    messages::Messages& problems);

}  // namespace tavrin
