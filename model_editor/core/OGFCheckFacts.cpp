/*
 * Gathers what the model check needs in one forward pass over a model's chunks, without reading
 * geometry. It collects the format version, each top-level child's texture and shader names, bone
 * names, user data, the LOD reference and motion references. Walk holds the chunk file, the facts
 * being filled and the first failure. At every level a chunk is opened, handled and then passed to
 * Leave, which skips its unread rest and closes it, so the position always reaches the next
 * sibling. ReadOgfCheckFacts resets the facts and returns the walk's failure, else the chunk
 * file's first problem as kCheckUnreadable, else nothing.
 */
#include "OGFCheckFacts.h"

#include "OGFFile.h"
#include "ModelCheckTexts.h"

namespace tavrin {

namespace {

constexpr std::int32_t kHeaderChunk = 1;
constexpr std::int32_t kTextureChunk = 2;
constexpr std::int32_t kChildrenChunk = 9;
// Property chunks are read whole; past this a chunk is no property payload a model has.
constexpr std::int32_t kLargestPropertyChunk = 16 * 1024 * 1024;

// The walk stops at the first failure: the chunk file's own reports stay with the file, the
// payload readers' and the walk's go into `failure`.
struct Walk {
  // The chunk file being walked. It keeps its own failures, which Failed also consults.
  TChunkedFile& in;
  OgfCheckFacts& facts;
  // Holds only the first failure, because the walk stops as soon as one is set.
  std::optional<messages::Message> failure;

  bool Failed() const { return failure.has_value() || in.Failed(); }

  // Opens the next chunk, which must end within `limit`; its end in `end`.
  bool Open(std::int64_t limit, std::int64_t& end) {
    in.OpenChunk();
    if (in.Failed()) return false;
    const RChunkEntry& chunk = in.Chunks.back();
    // Computed in 64 bits, so Start plus Size cannot overflow. For example, a chunk starting at
    // 100 with size 50 ends at 150, which is past a limit of 120.
    end = static_cast<std::int64_t>(chunk.Start) + chunk.Size;
    if (chunk.Size < 0 || end > limit) {
      failure.emplace(kCheckChunkPastEnd, OgfChunkName(chunk.Id), chunk.Start - 8);
      return false;
    }
    return true;
  }

  bool Leave(std::int64_t end) {
    // Steps over whatever the handler left unread, so a chunk is left at its end however little of
    // it was read.
    if (in.Position < end) in.SkipBytes(static_cast<std::int32_t>(end - in.Position));
    in.CloseChunk();
    // Checked after closing, so a failed skip or close ends the walk too.
    return !Failed();
  }

  bool Payload(std::int64_t end, TData& payload) {
    const std::int64_t size = end - in.Position;
    // The size is checked before the buffer is resized, so an oversized chunk never allocates its
    // payload.
    if (size > kLargestPropertyChunk) {
      failure.emplace(kCheckChunkTooLarge, OgfChunkName(in.Chunks.back().Id));
      return false;
    }
    payload.resize(static_cast<std::size_t>(size));
    if (size > 0) in.ReadBytes(payload.data(), static_cast<std::int32_t>(size));
    return !Failed();
  }

  // One child: only its texture chunk is read, wherever among its chunks it is.
  bool Child(std::int64_t childEnd) {
    while (in.Position < childEnd) {
      std::int64_t end = 0;
      if (!Open(childEnd, end)) return false;
      // Only texture chunks directly inside the child are read. Every other chunk in it, including
      // any children of its own, is stepped over.
      if (in.ChunkId() == kTextureChunk) {
        OgfCheckFacts::Surface surface;
        surface.texture = in.ReadString();
        surface.shader = in.ReadString();
        // Both names are read before this test, so a cut chunk is caught once, after the read has
        // already passed its end.
        if (in.Position > end) {
          failure.emplace(kCheckTextureNamesCut, in.Chunks.back().Start - 8);
          return false;
        }
        facts.surfaces.push_back(std::move(surface));
      }
      if (!Leave(end)) return false;
    }
    return true;
  }

  bool Children(std::int64_t childrenEnd) {
    while (in.Position < childrenEnd) {
      std::int64_t end = 0;
      // Each child is opened within the children chunk's end, walked with Child, then closed with
      // Leave.
      if (!Open(childrenEnd, end) || !Child(end) || !Leave(end)) return false;
    }
    return true;
  }

  // A payload reader's refusal becomes the walk's failure.
  bool Took(const Result& read) {
    // Keeps only the reader's first problem.
    if (!read) failure.emplace(read.problems.front());
    return static_cast<bool>(read);
  }

  bool Property(std::int32_t id, std::int64_t end) {
    TData payload;
    if (!Payload(end, payload)) return false;
    if (id == kOgfBoneNamesChunk) {
      std::vector<ROgfBone> bones;
      if (!Took(ReadBoneNamesPayload(payload, bones))) return false;
      facts.bones = std::move(bones);
    } else if (id == kOgfUserDataChunk) {
      std::string text;
      bool zeroEnded = false;
      // Whether the text ended in a zero is not among the facts.
      ReadUserDataPayload(payload, text, zeroEnded);
      facts.userData = std::move(text);
    } else if (id == kOgfLodsChunk) {
      std::string ending;
      ReadLodPayload(payload, facts.lodReference, ending);
    } else {
      std::vector<std::string> names;
      if (!Took(id == kOgfMotionRefsChunk ? ReadMotionRefsPayload(payload, names)
                                          : ReadMotionRefs2Payload(payload, names))) {
        return false;
      }
      // Appended, so references from both motion chunks gather in one list.
      facts.motionRefs.insert(facts.motionRefs.end(), names.begin(), names.end());
    }
    return true;
  }

  bool TopChunk(std::int64_t end) {
    const std::int32_t id = in.ChunkId();
    if (id == kHeaderChunk) {
      // An empty header chunk leaves formatVersion at its default.
      if (end > in.Position) {
        std::uint8_t version = 0;
        in.ReadBytes(&version, 1);
        facts.formatVersion = version;
      }
      return !Failed();
    }
    if (id == kChildrenChunk) return Children(end);
    if (id == kOgfBoneNamesChunk || id == kOgfUserDataChunk || id == kOgfMotionRefsChunk ||
        id == kOgfMotionRefs2Chunk || id == kOgfLodsChunk) {
      return Property(id, end);
    }
    // Returning true without reading leaves Leave to skip the whole chunk.
    return true;  // geometry, motions and the rest: stepped over by their headers
  }
};

}  // namespace

std::optional<messages::Message> ReadOgfCheckFacts(const std::string& path, TChunkedFile& buffer,
                                                   OgfCheckFacts& facts) {
  // Cleared first, so facts reused from an earlier model carry nothing over.
  facts = OgfCheckFacts{};
  buffer.ViewFile(path);
  Walk walk{buffer, facts, std::nullopt};
  if (!buffer.Failed()) {
    const std::int64_t fileEnd = buffer.Size;
    while (buffer.Position < fileEnd) {
      std::int64_t end = 0;
      if (!walk.Open(fileEnd, end) || !walk.TopChunk(end) || !walk.Leave(end)) break;
    }
  }
  // The walk's own failure comes before the chunk file's, because it names the more specific
  // cause.
  if (walk.failure) return std::move(walk.failure);
  if (buffer.Failed()) return messages::Message(kCheckUnreadable, buffer.Problems().front());
  return std::nullopt;
}

}  // namespace tavrin
