#pragma once
// What the model check looks at, read without the geometry: the header's format version, each
// child's texture and shader names, and the chunks after the meshes that hold bone names, user
// data, motion references and the LOD reference. Every other chunk (vertices, indices, motions)
// is stepped over by its header, so a whole game is checked at the cost of its small chunks.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ChunkedFile.h"
#include "OGFPropertyPayloads.h"
#include "messages/message.h"

namespace tavrin {

struct OgfCheckFacts {
  std::optional<int> formatVersion;  // the header's first byte
  struct Surface {
    std::string texture;
    std::string shader;
  };
  std::vector<Surface> surfaces;  // one per child with a texture chunk, in file order
  std::optional<std::vector<ROgfBone>> bones;  // when the model has bone names
  std::optional<std::string> userData;
  std::vector<std::string> motionRefs;  // both forms, in file order
  std::string lodReference;             // empty when the model has none
};

// Nothing when the facts were read; otherwise why the file cannot be read or its chunks do not
// tile it. `buffer` views the file and may be reused from model to model.
[[nodiscard]] std::optional<messages::Message> ReadOgfCheckFacts(const std::string& path,
                                                                 TChunkedFile& buffer,
                                                                 OgfCheckFacts& facts);

}  // namespace tavrin
