#pragma once
// One OGF model: the description strings and each child's texture and shader names are
// read; every other byte is carried opaquely and written back unchanged.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ChunkedFile.h"
#include "Result.h"

extern const std::array<const char*, 27> OgfChunkNames;

// The name of a chunk id for messages: its table entry, or the id in decimal.
std::string OgfChunkName(std::int32_t id);

struct ROgfDesc {
  std::string SourceFile;
  std::string BuildName;
  std::array<std::uint8_t, 4> BuildValue{};
  std::string CreateName;
  std::array<std::uint8_t, 4> CreateValue{};
  std::string ModifName;
  std::array<std::uint8_t, 4> ModifValue{};
};

struct ROgfTexture {
  std::string Name;
  std::string Shader;
  // Bytes the texture chunk holds after the shader name's terminating zero (some models end
  // it with a few zero bytes): they belong to the chunk and are written back inside it.
  TData Extra;
};

struct ROgfChild {
  std::array<std::uint8_t, 44> Header{};
  ROgfTexture Texture;
  TData Rest;  // the child's chunks after its texture chunk, up to the child's end
};

class TOGFFile {
 public:
  std::array<std::uint8_t, 44> Header{};
  ROgfDesc Desc;
  std::vector<ROgfChild> Children;
  TData Tail;

  // Empty when the whole model was read.
  tavrin::Result LoadFromFile(const std::string& path);
  // The same checks and messages as LoadFromFile, but the opaque bytes (headers, texture
  // Extra, Rest, Tail) are skipped, not copied: for reading the texture names of many models.
  // `buffer` views the file's bytes in place (mapped where the system allows) and may be
  // reused from call to call; the view lasts until its next load.
  tavrin::Result LoadNamesFromFile(const std::string& path, TChunkedFile& buffer);
  // As above, for the file `name` in the open `folder`.
  tavrin::Result LoadNamesFromFile(const platform::Folder& folder, const std::string& name,
                                   TChunkedFile& buffer);
  // A model that would make a file longer than `sizeLimit` (the chunk format's own limit
  // unless a test lowers it) is refused with a message and nothing is written.
  // Empty when the file was written.
  tavrin::Result SaveToFile(const std::string& path,
                            std::int64_t sizeLimit = kMaxChunkedFileSize) const;

  std::string GetSourceFile() const { return Desc.SourceFile; }
  std::string GetBuildName() const { return Desc.BuildName; }
  std::string GetCreateName() const { return Desc.CreateName; }
  std::string GetModifName() const { return Desc.ModifName; }
  void SetSourceFile(const std::string& s) { Desc.SourceFile = s; }
  void SetBuildName(const std::string& s) { Desc.BuildName = s; }
  void SetCreateName(const std::string& s) { Desc.CreateName = s; }
  void SetModifName(const std::string& s) { Desc.ModifName = s; }

  std::string GetTexture(int index) const;
  std::string GetShader(int index) const;
  void SetTexture(int index, const std::string& name);
  void SetShader(int index, const std::string& name);
  int ChildCount() const { return static_cast<int>(Children.size()); }
};
