#pragma once
// A whole file held in memory with a read/write position and a stack of open chunks.
// Every chunk is an 8-byte header (32-bit id, 32-bit payload size) and its payload.
// Problems are kept as messages of the object (Problems), never thrown.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Result.h"
#include "messages/message.h"
#include "platform/file_reader.h"

using TData = std::vector<std::uint8_t>;

// The longest file the chunk format holds: sizes and offsets are signed 32-bit fields, and a
// longer file could neither keep its chunk sizes nor be loaded again.
constexpr std::int64_t kMaxChunkedFileSize = INT32_MAX;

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

  // What went wrong since the last load, view or Clear, in order; empty while all is well.
  const messages::Messages& Problems() const { return problems_; }
  bool Failed() const { return !problems_.empty(); }
  // For a reader of the chunks' contents: a problem it found in them.
  void AddProblem(messages::Message problem) { problems_.push_back(std::move(problem)); }

  // Reading side.
  void LoadFromFile(const std::string& path);
  // As LoadFromFile, but the file stays open and the readers fetch only the parts they look
  // at, a small window at a time: for reading a few parts of many files without copying the
  // bytes stepped over. Data is left alone. The file stays open until the next load or Clear.
  void ViewFile(const std::string& path);
  // As ViewFile, for the file `name` in the open `folder`.
  void ViewFileIn(const platform::Folder& folder, const std::string& name);
  // The bytes every load and view of this buffer has taken from files (a view: only the
  // parts read), for measuring what a run reads.
  std::int64_t BytesFetched() const { return bytesFetched_; }
  void OpenChunk();
  void CloseChunk();
  std::int32_t ChunkId();
  std::int32_t ChunkRemaining();
  bool ChunkHasMore();
  void ReadBytes(void* destination, std::int32_t count);
  // Moves the position on by `count` bytes with the same bound test and message as ReadBytes.
  void SkipBytes(std::int32_t count);
  std::string ReadString();

  // Writing side. A write that would make the buffer longer than SizeLimit appends nothing
  // and keeps the refusal once; SaveToFile then writes nothing. Tests lower the limit.
  std::int64_t SizeLimit = kMaxChunkedFileSize;
  void Clear();
  void BeginChunk(std::int32_t id);
  void EndChunk();
  // Counts are taken whole (not narrowed to the chunk format's 32 bits) so that the size
  // check sees every byte asked for.
  void WriteBytes(const void* source, std::size_t count);
  void WriteString(const std::string& text);
  // Every problem met since Clear, the write's own last; empty when the file was written.
  tavrin::Result SaveToFile(const std::string& path);
  // What SaveToFile would say when the write would fail before its first byte (the save's
  // own preparation, abandoned: the file's and the folder's refusals, a temporary file or a
  // copy of the old bytes that cannot be made), and writes nothing, so that a dry run refuses
  // what the save would.
  static tavrin::Result CheckWritable(const std::string& path);

 private:
  enum class Fetch { kReady, kShorter, kFailed };

  void StartLoad();
  void StartView(int openError);
  std::int64_t BufferEnd() const;
  std::int64_t BytesLeft() const;
  bool Fits(std::int64_t count) const;
  void ReportShortBuffer(std::int64_t count);
  void ReportOpenError(int error);
  // Makes the `count` bytes at Position readable through At. kShorter: the viewed file has
  // shrunk since it was opened and Size now ends where it ends; kFailed: kept as a problem.
  Fetch Reach(std::int64_t count);
  const std::uint8_t* At(std::int64_t offset) const;

  platform::FileReader file_;
  bool viewing_ = false;
  TData window_;  // the viewed file's bytes from windowStart_ on
  std::int64_t windowStart_ = 0;
  std::int64_t windowLength_ = 0;
  bool tooLong_ = false;  // a write was refused for the size limit
  std::int64_t bytesFetched_ = 0;
  messages::Messages problems_;
};
