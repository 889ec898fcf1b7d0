#include "OGFProperties.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "ModelMessages.h"
#include "OGFFile.h"
#include "OGFTailChunks.h"

namespace {

// The order in which models hold these chunks; a chunk that is added goes before the first
// chunk that comes later in it. Other ids have no place and are stepped over.
std::optional<int> OrderOf(std::int32_t id) {
  static constexpr std::int32_t kOrder[] = {13, 16, kOgfUserDataChunk, 14, 15, kOgfLodsChunk};
  for (int i = 0; i < static_cast<int>(std::size(kOrder)); ++i) {
    if (kOrder[i] == id) return i;
  }
  if (id == kOgfMotionRefsChunk || id == kOgfMotionRefs2Chunk) return 6;
  return std::nullopt;
}

tavrin::Result ReadChunks(const TData& tail, std::vector<RTailChunk>& chunks,
                          ROgfProperties& properties) {
  properties = ROgfProperties{};
  if (tavrin::Result split = SplitTailChunks(tail, chunks); !split) return split;
  bool haveRefs = false;
  for (const RTailChunk& chunk : chunks) {
    // Only the chunks read here are copied out; the motions may be megabytes.
    if (chunk.Id != kOgfUserDataChunk && chunk.Id != kOgfMotionRefsChunk &&
        chunk.Id != kOgfMotionRefs2Chunk && chunk.Id != kOgfLodsChunk &&
        chunk.Id != kOgfBoneNamesChunk) {
      continue;
    }
    const TData payload = TailChunkPayload(tail, chunk);
    std::string ending;
    bool zeroEnded = true;
    std::vector<std::string> refs;
    switch (chunk.Id) {
      case kOgfUserDataChunk:
        ReadUserDataPayload(payload, properties.UserData, zeroEnded);
        break;
      case kOgfMotionRefsChunk:
      case kOgfMotionRefs2Chunk:
        if (tavrin::Result read = chunk.Id == kOgfMotionRefsChunk
                                      ? ReadMotionRefsPayload(payload, refs)
                                      : ReadMotionRefs2Payload(payload, refs);
            !read) {
          return read;
        }
        // A model with both forms shows the first; a change is written to both.
        if (!haveRefs) properties.MotionRefs = std::move(refs);
        haveRefs = true;
        break;
      case kOgfLodsChunk:
        ReadLodPayload(payload, properties.LodReference, ending);
        break;
      case kOgfBoneNamesChunk:
        if (tavrin::Result read = ReadBoneNamesPayload(payload, properties.Bones); !read) {
          return read;
        }
        break;
    }
  }
  return {};
}

std::optional<messages::Message> FindProblem(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (std::optional<messages::Message> problem = MotionRefProblem(name)) return problem;
  }
  return std::nullopt;
}

// The new payload of an edited chunk of id `id`, given its old payload (null for a chunk
// that is added).
using NewPayload = std::function<TData(std::int32_t id, const TData* old)>;

// Rewrites the chunks whose ids are in `ids` with `make`; with `remove`, drops them instead.
// When none is present and the value is not empty, adds chunk `ids.front()` in its place.
void Rewrite(TData& tail, const std::vector<RTailChunk>& chunks,
             const std::vector<std::int32_t>& ids, bool remove, const NewPayload& make) {
  const auto isTarget = [&ids](std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  };
  std::vector<RTailPart> parts;
  bool found = false;
  for (const RTailChunk& chunk : chunks) {
    if (!isTarget(chunk.Id)) {
      parts.push_back({chunk.Id, &chunk, {}});
      continue;
    }
    found = true;
    if (remove) continue;
    const TData old = TailChunkPayload(tail, chunk);
    parts.push_back({chunk.Id, nullptr, make(chunk.Id, &old)});
  }
  if (!found && !remove) {
    const std::int32_t id = ids.front();
    const int order = OrderOf(id).value_or(0);
    auto at = std::find_if(parts.begin(), parts.end(), [order](const RTailPart& part) {
      const std::optional<int> other = OrderOf(part.Id);
      return other && *other > order;
    });
    parts.insert(at, {id, nullptr, make(id, nullptr)});
  }
  tail = JoinTailParts(tail, parts);
}

tavrin::Result Refuse(std::int32_t id, messages::Message problem) {
  return messages::Messages{messages::Message(tavrin::kValueRefused, OgfChunkName(id)),
                            std::move(problem)};
}

}  // namespace

tavrin::Result ReadOgfProperties(const TData& tail, ROgfProperties& properties) {
  std::vector<RTailChunk> chunks;
  return ReadChunks(tail, chunks, properties);
}

std::optional<messages::Message> UserDataProblem(const std::string& text) {
  if (text.find('\0') == std::string::npos) return std::nullopt;
  return messages::Message(tavrin::kStringHoldsZero);
}

std::optional<messages::Message> MotionRefProblem(const std::string& name) {
  if (name.empty()) return messages::Message(tavrin::kEmptyNameInList);
  if (name.find(',') != std::string::npos) return messages::Message(tavrin::kNameHoldsComma, name);
  if (name.find('\0') != std::string::npos) return messages::Message(tavrin::kNameHoldsZero);
  return std::nullopt;
}

std::optional<messages::Message> LodReferenceProblem(const std::string& reference) {
  if (reference.find_first_of(std::string("\r\n\0", 3)) == std::string::npos) return std::nullopt;
  return messages::Message(tavrin::kStringHoldsLineBreak);
}

tavrin::Result SetOgfUserData(TData& tail, const std::string& text) {
  std::vector<RTailChunk> chunks;
  ROgfProperties current;
  if (tavrin::Result read = ReadChunks(tail, chunks, current); !read) return read;
  if (text == current.UserData) return {};
  if (std::optional<messages::Message> problem = UserDataProblem(text)) {
    return Refuse(kOgfUserDataChunk, std::move(*problem));
  }
  Rewrite(tail, chunks, {kOgfUserDataChunk}, text.empty(),
          [&text](std::int32_t, const TData* old) {
            // Written in the form the model has; an added chunk ends with a zero, as most do.
            bool zeroEnded = true;
            if (old != nullptr) {
              std::string oldText;
              ReadUserDataPayload(*old, oldText, zeroEnded);
            }
            return UserDataPayload(text, zeroEnded);
          });
  return {};
}

tavrin::Result SetOgfMotionRefs(TData& tail, const std::vector<std::string>& names) {
  std::vector<RTailChunk> chunks;
  ROgfProperties current;
  if (tavrin::Result read = ReadChunks(tail, chunks, current); !read) return read;
  if (names == current.MotionRefs) return {};
  if (std::optional<messages::Message> problem = FindProblem(names)) {
    return Refuse(kOgfMotionRefs2Chunk, std::move(*problem));
  }
  Rewrite(tail, chunks, {kOgfMotionRefs2Chunk, kOgfMotionRefsChunk}, names.empty(),
          [&names](std::int32_t id, const TData*) {
            return id == kOgfMotionRefsChunk ? MotionRefsPayload(names) : MotionRefs2Payload(names);
          });
  return {};
}

tavrin::Result SetOgfLodReference(TData& tail, const std::string& reference) {
  std::vector<RTailChunk> chunks;
  ROgfProperties current;
  if (tavrin::Result read = ReadChunks(tail, chunks, current); !read) return read;
  if (reference == current.LodReference) return {};
  if (std::optional<messages::Message> problem = LodReferenceProblem(reference)) {
    return Refuse(kOgfLodsChunk, std::move(*problem));
  }
  Rewrite(tail, chunks, {kOgfLodsChunk}, reference.empty(),
          [&reference](std::int32_t, const TData* old) {
            std::string ending = "\r\n";  // as models store it, for a reference that is added
            if (old != nullptr) {
              std::string oldReference;
              ReadLodPayload(*old, oldReference, ending);
            }
            return LodPayload(reference, ending);
          });
  return {};
}
