/*
 * Reads and writes an OGF model as a fixed order of chunks: header, description, children, then
 * everything after them as an opaque tail. ParseModel walks these through TChunkedFile, opening
 * and closing each chunk in turn. It stops at the first unexpected id or failed read, with a
 * problem recorded in the reader, and the load methods return those problems. Each child must hold
 * a header chunk and then a texture chunk, whose names are parsed while the rest is kept as bytes.
 * The names-only loads run the same walk with Opaque::kSkip, and SaveToFile writes the same order
 * back.
 */
#include "OGFFile.h"

#include "ModelMessages.h"

// Indexed by chunk id, from 0 to 26.
const std::array<const char*, 27> OgfChunkNames = {"OGF_NULL",
                                                   "OGF_HEADER",
                                                   "OGF_TEXTURE",
                                                   "OGF_VERTICES",
                                                   "OGF_INDICES",
                                                   "OGF_P_MAP",
                                                   "OGF_SWIDATA",
                                                   "OGF_VCONTAINER",
                                                   "OGF_ICONTAINER",
                                                   "OGF_CHILDREN",
                                                   "OGF_CHILDREN_L",
                                                   "OGF_LODDEF2",
                                                   "OGF_TREEDEF2",
                                                   "OGF_S_BONE_NAMES",
                                                   "OGF_S_MOTIONS",
                                                   "OGF_S_SMPARAMS",
                                                   "OGF_S_IKDATA",
                                                   "OGF_S_USERDATA",
                                                   "OGF_S_DESC",
                                                   "OGF_S_MOTION_REFS",
                                                   "OGF_SWICONTAINER",
                                                   "OGF_GCONTAINER",
                                                   "OGF_FASTPATH",
                                                   "OGF_S_LODS",
                                                   "OGF_S_MOTION_REFS2",
                                                   "OGF_COLLISION_VERTICES",
                                                   "OGF_COLLISION_INDICES"};

std::string OgfChunkName(std::int32_t id) {
  // A negative id or one past the table is printed in decimal: 30 gives "30".
  if (id >= 0 && id < static_cast<std::int32_t>(OgfChunkNames.size())) return OgfChunkNames[id];
  return std::to_string(id);
}

namespace {

// These match the table's entries: OGF_HEADER, OGF_TEXTURE, OGF_CHILDREN and OGF_S_DESC.
constexpr std::int32_t kHeaderChunk = 1;
constexpr std::int32_t kTextureChunk = 2;
constexpr std::int32_t kChildrenChunk = 9;
constexpr std::int32_t kDescChunk = 18;

// Whether the opaque bytes are copied into the model or only stepped over.
enum class Opaque { kCopy, kSkip };

// Opens the next chunk; false when it could not be opened (its problems say why).
bool OpenNext(TChunkedFile& in) {
  in.OpenChunk();
  return !in.Failed();
}

// Position less the 8-byte chunk header, which is the offset reported in messages for the chunk
// just opened.
std::int32_t OpenedAt(const TChunkedFile& in) { return in.Position - 8; }

bool ReadFixed(TChunkedFile& in, std::uint8_t* out, std::int32_t count, Opaque mode) {
  if (mode == Opaque::kCopy) {
    in.ReadBytes(out, count);
  } else {
    // In skip mode out is left as it was, so a names-only load keeps the zeroed headers from
    // ClearModel.
    in.SkipBytes(count);
  }
  return !in.Failed();
}

// Reads `count` bytes into `out`, allocating only once the bound test has passed.
bool ReadBlock(TChunkedFile& in, TData& out, std::int32_t count, Opaque mode) {
  // Signed 64-bit, so a Position past Size gives a negative left instead of wrapping.
  const std::int64_t left = static_cast<std::int64_t>(in.Size) - in.Position;
  // A negative count, or one larger than what is left, never resizes. For example, a count of
  // 2^31-1 in a 1 KB file allocates nothing.
  if (mode == Opaque::kCopy && count >= 0 && count <= left) {
    out.resize(static_cast<std::size_t>(count));
    in.ReadBytes(out.data(), count);
  } else {
    out.clear();
    in.SkipBytes(count);  // also reports a count that does not fit
  }
  return !in.Failed();
}

// Zero-ended strings and four raw bytes, in the order SaveToFile writes them.
bool ReadDesc(TChunkedFile& in, ROgfDesc& desc) {
  desc.SourceFile = in.ReadString();
  desc.BuildName = in.ReadString();
  in.ReadBytes(desc.BuildValue.data(), 4);
  if (in.Failed()) return false;
  desc.CreateName = in.ReadString();
  in.ReadBytes(desc.CreateValue.data(), 4);
  if (in.Failed()) return false;
  desc.ModifName = in.ReadString();
  in.ReadBytes(desc.ModifValue.data(), 4);
  return !in.Failed();
}

// The child holds a 44-byte OGF_HEADER, then OGF_TEXTURE, then whatever else up to its end.
bool ReadChild(TChunkedFile& in, std::int32_t index, ROgfChild& child, Opaque mode) {
  if (!OpenNext(in)) return false;
  if (in.ChunkId() != kHeaderChunk) {
    in.AddProblem(messages::Message(tavrin::kWrongChildChunk, index, "OGF_HEADER",
                                    OgfChunkName(in.ChunkId()), OpenedAt(in)));
    return false;
  }
  if (!ReadFixed(in, child.Header.data(), 44, mode)) return false;
  in.CloseChunk();

  if (!OpenNext(in)) return false;
  if (in.ChunkId() != kTextureChunk) {
    in.AddProblem(messages::Message(tavrin::kWrongChildChunk, index, "OGF_TEXTURE",
                                    OgfChunkName(in.ChunkId()), OpenedAt(in)));
    return false;
  }
  child.Texture.Name = in.ReadString();
  child.Texture.Shader = in.ReadString();
  // A negative value means the two strings were read past the end of the texture chunk.
  const std::int32_t extra = in.ChunkRemaining();
  if (extra < 0) {
    // The strings ran past the texture chunk: saved, the chunk would no longer be the one read.
    in.ChunkHasMore();
    return false;
  }
  if (!ReadBlock(in, child.Texture.Extra, extra, mode)) return false;
  in.CloseChunk();

  // With the texture chunk closed, this counts what is left of the child's own chunk, all of which
  // becomes Rest.
  const std::int32_t remaining = in.ChunkRemaining();
  if (remaining < 0) {
    // The strings ran past the child's own chunk: the end test reports by how much.
    in.ChunkHasMore();
    return false;
  }
  return ReadBlock(in, child.Rest, remaining, mode);
}

bool ReadChildren(TChunkedFile& in, std::vector<ROgfChild>& children, Opaque mode) {
  std::int32_t index = 0;
  // Children must be numbered 0, 1, 2 in order: ids 0, 1, 3 stop at index 2 with a message.
  while (in.ChunkHasMore()) {
    if (!OpenNext(in)) return false;
    if (in.ChunkId() != index) {
      in.AddProblem(
          messages::Message(tavrin::kWrongChildNumber, index, index, in.ChunkId(), OpenedAt(in)));
      return false;
    }
    // The vector grows by one before the read, so ReadChild fills the new child in place.
    children.resize(static_cast<std::size_t>(index) + 1);
    if (!ReadChild(in, index, children.back(), mode)) return false;
    in.CloseChunk();
    ++index;
  }
  return !in.Failed();  // the end test reports a children chunk that was over-read
}

void ClearModel(TOGFFile& model) {
  // Everything is reset first, so nothing of an earlier model survives into this one.
  model.Header.fill(0);
  model.Desc = ROgfDesc{};
  model.Children.clear();
  model.Tail.clear();
}

// The one walk over a model file, shared by the full load and the names-only load; `in`
// has just been loaded (or viewed) without a message.
void ParseModel(TChunkedFile& in, TOGFFile& model, Opaque mode) {
  // Any other id in a given place stops the load with a message naming the expected and the found
  // chunk.
  if (!OpenNext(in)) return;
  if (in.ChunkId() != kHeaderChunk) {
    in.AddProblem(messages::Message(tavrin::kWrongFileChunk, "OGF_HEADER",
                                    OgfChunkName(in.ChunkId()), OpenedAt(in)));
    return;
  }
  if (!ReadFixed(in, model.Header.data(), 44, mode)) return;
  in.CloseChunk();

  if (!OpenNext(in)) return;
  if (in.ChunkId() != kDescChunk) {
    in.AddProblem(messages::Message(tavrin::kWrongFileChunk, "OGF_S_DESC",
                                    OgfChunkName(in.ChunkId()), OpenedAt(in)));
    return;
  }
  if (!ReadDesc(in, model.Desc)) return;
  in.CloseChunk();

  if (!OpenNext(in)) return;
  if (in.ChunkId() != kChildrenChunk) {
    in.AddProblem(messages::Message(tavrin::kWrongFileChunk, "OGF_CHILDREN",
                                    OgfChunkName(in.ChunkId()), OpenedAt(in)));
    return;
  }
  if (!ReadChildren(in, model.Children, mode)) return;
  in.CloseChunk();

  // Everything from the end of the children chunk to the end of the file is the tail.
  ReadBlock(in, model.Tail, in.Size - in.Position, mode);
}

void WriteChild(TChunkedFile& out, std::int32_t index, const ROgfChild& child) {
  // A child's chunk id is its index, so children are written numbered 0 to n-1 in vector order, as
  // ReadChildren requires.
  out.BeginChunk(index);
  out.BeginChunk(kHeaderChunk);
  out.WriteBytes(child.Header.data(), child.Header.size());
  out.EndChunk();
  out.BeginChunk(kTextureChunk);
  out.WriteString(child.Texture.Name);
  out.WriteString(child.Texture.Shader);
  // Extra goes inside the texture chunk after the two strings, so a chunk with trailing zero bytes
  // keeps its size.
  out.WriteBytes(child.Texture.Extra.data(), child.Texture.Extra.size());
  out.EndChunk();
  // Rest goes inside the child chunk after the texture chunk, so the child's other chunks come
  // back in their place.
  out.WriteBytes(child.Rest.data(), child.Rest.size());
  out.EndChunk();
}

}  // namespace

tavrin::Result TOGFFile::LoadFromFile(const std::string& path) {
  ClearModel(*this);
  TChunkedFile in;
  in.LoadFromFile(path);
  // The parse runs only when the file loaded; either step's problems come back as the result.
  if (!in.Failed()) ParseModel(in, *this, Opaque::kCopy);
  return in.Problems();
}

// The names-only load looks at a few parts of the file: a view spares copying the rest.
tavrin::Result TOGFFile::LoadNamesFromFile(const std::string& path, TChunkedFile& buffer) {
  ClearModel(*this);
  buffer.ViewFile(path);
  if (!buffer.Failed()) ParseModel(buffer, *this, Opaque::kSkip);
  return buffer.Problems();
}

tavrin::Result TOGFFile::LoadNamesFromFile(const platform::Folder& folder, const std::string& name,
                                           TChunkedFile& buffer) {
  ClearModel(*this);
  buffer.ViewFileIn(folder, name);
  if (!buffer.Failed()) ParseModel(buffer, *this, Opaque::kSkip);
  return buffer.Problems();
}

tavrin::Result TOGFFile::SaveToFile(const std::string& path, std::int64_t sizeLimit) const {
  TChunkedFile out;
  out.Clear();
  out.SizeLimit = sizeLimit;

  out.BeginChunk(kHeaderChunk);
  out.WriteBytes(Header.data(), Header.size());
  out.EndChunk();

  out.BeginChunk(kDescChunk);
  out.WriteString(Desc.SourceFile);
  out.WriteString(Desc.BuildName);
  out.WriteBytes(Desc.BuildValue.data(), 4);
  out.WriteString(Desc.CreateName);
  out.WriteBytes(Desc.CreateValue.data(), 4);
  out.WriteString(Desc.ModifName);
  out.WriteBytes(Desc.ModifValue.data(), 4);
  out.EndChunk();

  out.BeginChunk(kChildrenChunk);
  for (std::size_t i = 0; i < Children.size(); ++i) {
    WriteChild(out, static_cast<std::int32_t>(i), Children[i]);
  }
  out.EndChunk();

  // The tail is written after the children chunk, outside any chunk, as it was read.
  out.WriteBytes(Tail.data(), Tail.size());
  return out.SaveToFile(path);
}

std::string TOGFFile::GetTexture(int index) const {
  // An out-of-range index gives an empty name and the setters ignore it, so CarryModelEdits can
  // compare children that one model lacks.
  if (index < 0 || index >= ChildCount()) return {};
  return Children[static_cast<std::size_t>(index)].Texture.Name;
}

std::string TOGFFile::GetShader(int index) const {
  if (index < 0 || index >= ChildCount()) return {};
  return Children[static_cast<std::size_t>(index)].Texture.Shader;
}

void TOGFFile::SetTexture(int index, const std::string& name) {
  if (index < 0 || index >= ChildCount()) return;
  Children[static_cast<std::size_t>(index)].Texture.Name = name;
}

void TOGFFile::SetShader(int index, const std::string& name) {
  if (index < 0 || index >= ChildCount()) return;
  Children[static_cast<std::size_t>(index)].Texture.Shader = name;
}
