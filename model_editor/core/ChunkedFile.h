#pragma once
// A whole file held in memory with a read/write position and a stack of open chunks.
// Every chunk is an 8-byte header (32-bit id, 32-bit payload size) and its payload.
// Problems are reported through the message log, never by exception.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/mapped_file.h"

using TData = std::vector<std::uint8_t>;

struct RChunkEntry {
  std::int32_t Id = 0;
  std::int32_t Size = 0;   // payload size from the header; 0 while writing
  std::int32_t Start = 0;  // offset of the payload's first byte
};

class TChunkedFile {
 public:
  TData Data;
  std::vector<RChunkEntry> Chunks;
  std::int32_t Position = 0;
  std::int32_t Size = 0;

  // Reading side.
  void LoadFromFile(const std::string& path);
  // As LoadFromFile, but the readers work on a read-only view of the file (mapped where the
  // system allows) instead of a copy in Data: for reading a few parts of many files. The
  // view lasts until the next load or Clear; Data is left alone.
  void ViewFile(const std::string& path);
  // The bytes the readers work on: the view's after ViewFile, else Data's. Every read is
  // also bounded by Size.
  const std::uint8_t* ReadableData() const;
  std::int64_t ReadableLength() const;
  void OpenChunk();
  void CloseChunk();
  std::int32_t ChunkId();
  std::int32_t ChunkRemaining();
  bool ChunkHasMore();
  void ReadBytes(void* destination, std::int32_t count);
  // Moves the position on by `count` bytes with the same bound test and message as ReadBytes.
  void SkipBytes(std::int32_t count);
  std::string ReadString();

  // Writing side.
  void Clear();
  void BeginChunk(std::int32_t id);
  void EndChunk();
  void WriteBytes(const void* source, std::int32_t count);
  void WriteString(const std::string& text);
  void SaveToFile(const std::string& path);

 private:
  void StartLoad();

  platform::MappedFile view_;
  bool viewing_ = false;
};
