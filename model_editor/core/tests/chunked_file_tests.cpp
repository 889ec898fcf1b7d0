/*
 * Unit tests of TChunkedFile's in-memory reader and writer: nested chunks whose sizes are patched
 * on close, clearing, zero-terminated strings, the bound on reading and skipping, opening chunks
 * and testing their ends, and chunk calls made with no chunk open. Readers are built by filling
 * Data, Size and Position directly, so no file is involved. Problems are read back through
 * ogf_testing::Shown and compared with messages rebuilt from their parts. Table cases run under
 * SCOPED_TRACE so a failure names its case.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ChunkedFile.h"
#include "byte_utils/little_endian.h"
#include "model_editor/testing/shown_messages.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A reader over a copy of bytes; Size is the byte count, so every read is bounded by the end of
// these bytes.
TChunkedFile Reader(const Bytes& bytes, std::int32_t position = 0) {
  TChunkedFile file;
  file.Data = bytes;
  file.Size = static_cast<std::int32_t>(bytes.size());
  file.Position = position;
  return file;
}

// Message for a read or skip asking more than is left; long long lets counts such as INT32_MIN
// print exactly.
std::string ReadMessage(long long count, long long left, long long position) {
  return "Ошибка чтения сегмента данных:\r\nПопытка прочитать " + std::to_string(count) +
         " байт из оставшихся " + std::to_string(left) + "!\r\nПозиция чтения " +
         std::to_string(position) + ".";
}

// Message for reading past the open chunk's end by count bytes.
std::string OverReadMessage(long long count, long long position) {
  return "Ошибка чтения сегмента данных:\r\nПрочитано на " + std::to_string(count) +
         " байт больше!\r\nПозиция чтения " + std::to_string(position) + ".";
}

class ChunkedFileTest : public ::testing::Test {
 protected:
};

struct WriteCase {
  const char* name;
  std::function<void(TChunkedFile&)> write;
  Bytes expected;
};

// In "Nested" the inner chunk's size is 3 and the outer's is 11 (0x0B): the inner 8-byte header
// plus its 3 bytes. In the siblings case the outer size is 17: two 8-byte headers plus one byte,
// while 0x43 is written after the outer chunk closed. Id -2 appears as FE FF FF FF.
TEST_F(ChunkedFileTest, WriterAppendsAndPatchesEachChunkSize) {
  const std::uint8_t abc[] = {0x41, 0x42, 0x43};
  const WriteCase cases[] = {
      {"Nested",
       [&](TChunkedFile& f) {
         f.BeginChunk(9);
         f.BeginChunk(0);
         f.WriteBytes(abc, 3);
         f.EndChunk();
         f.EndChunk();
       },
       {0x09, 0, 0, 0, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0x03, 0, 0, 0, 0x41, 0x42, 0x43}},
      {"SiblingsAndNegativeId",
       [&](TChunkedFile& f) {
         f.BeginChunk(-2);
         f.BeginChunk(1);
         f.EndChunk();
         f.BeginChunk(2);
         f.WriteBytes(abc, 1);
         f.EndChunk();
         f.EndChunk();
         f.WriteBytes(abc + 2, 1);
       },
       {0xFE, 0xFF, 0xFF, 0xFF, 17, 0, 0, 0, 1, 0, 0, 0,    0,
        0,    0,    0,    2,    0,  0, 0, 1, 0, 0, 0, 0x41, 0x43}},
      {"EmptyString", [](TChunkedFile& f) { f.WriteString(""); }, {0x00}},
      {"String", [](TChunkedFile& f) { f.WriteString("abc"); }, {0x61, 0x62, 0x63, 0x00}},
      {"RawBytesString", [](TChunkedFile& f) { f.WriteString("\xC0\xFF"); }, {0xC0, 0xFF, 0x00}},
      {"ZeroCountWritesNothing", [&](TChunkedFile& f) { f.WriteBytes(abc, 0); }, {}},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    TChunkedFile file;
    file.Clear();
    c.write(file);
    EXPECT_EQ(file.Data, c.expected);
    EXPECT_EQ(file.Size, static_cast<std::int32_t>(c.expected.size()));
    // A writer keeps Position at the end of what it has written.
    EXPECT_EQ(file.Position, file.Size);
    EXPECT_TRUE(file.Chunks.empty());
    EXPECT_EQ(ogf_testing::Shown(file), "");
  }
}

TEST_F(ChunkedFileTest, ClearEmptiesEverything) {
  TChunkedFile file = Reader({1, 2, 3}, 2);
  file.Chunks.push_back({1, 2, 3});
  file.Clear();
  EXPECT_TRUE(file.Data.empty());
  EXPECT_TRUE(file.Chunks.empty());
  EXPECT_EQ(file.Position, 0);
  EXPECT_EQ(file.Size, 0);
}

struct StringCase {
  const char* name;
  Bytes bytes;
  std::int32_t start;
  std::string expected;
  std::int32_t endPosition;
};

// Without a zero between the position and the end, the read yields an empty string and leaves
// Position where it was.
TEST_F(ChunkedFileTest, ReadStringTakesBytesUpToTheZeroOrNothing) {
  const StringCase cases[] = {
      {"AtZero", {0, 'a', 0}, 0, "", 1},
      {"Plain", {'x', 'a', 'b', 'c', 0, 'z'}, 1, "abc", 5},
      {"RawBytes", {0xCF, 0xF0, 0x00}, 0, "\xCF\xF0", 3},
      {"NoZeroBeforeEnd", {'a', 'b', 'c'}, 0, "", 0},
      {"NoZeroAfterPosition", {0, 'a', 'b'}, 1, "", 1},
      {"AtEnd", {'a', 0}, 2, "", 2},
      {"EmptyBuffer", {}, 0, "", 0},
  };
  for (const StringCase& c : cases) {
    SCOPED_TRACE(c.name);
    TChunkedFile file = Reader(c.bytes, c.start);
    EXPECT_EQ(file.ReadString(), c.expected);
    EXPECT_EQ(file.Position, c.endPosition);
    EXPECT_EQ(ogf_testing::Shown(file), "");
  }
}

struct BoundCase {
  const char* name;
  std::int32_t size;
  std::int32_t position;
  std::int32_t count;
  bool fits;
};

// ReadBytes and SkipBytes share one bound test: the end of the whole buffer, in 64 bits.
TEST_F(ChunkedFileTest, ReadAndSkipRefuseCountsBeyondTheBuffer) {
  // "WouldOverflowTheSum" is 10 + INT32_MAX, which overflows 32 bits; negative counts must be
  // refused, not taken as backward moves.
  const BoundCase cases[] = {
      {"Inside", 14, 2, 5, true},
      {"ExactlyToTheEnd", 14, 10, 4, true},
      {"Zero", 14, 14, 0, true},
      {"TenWithFourLeft", 14, 10, 10, false},
      {"OneTooMany", 14, 0, 15, false},
      {"Negative", 14, 4, -1, false},
      {"MostNegative", 14, 4, INT32_MIN, false},
      {"WouldOverflowTheSum", 14, 10, INT32_MAX, false},
  };
  for (const BoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes(static_cast<std::size_t>(c.size));
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i + 1);
    const std::string expectedLog =
        c.fits ? "" : ReadMessage(c.count, c.size - c.position, c.position);
    const std::int32_t expectedPosition = c.fits ? c.position + c.count : c.position;

    TChunkedFile reader = Reader(bytes, c.position);
    // Filled with 0xEE so the loop below can tell that a refused read copies nothing and a fitting
    // one writes only its first count bytes.
    Bytes destination(32, 0xEE);
    reader.ReadBytes(destination.data(), c.count);
    EXPECT_EQ(reader.Position, expectedPosition);
    EXPECT_EQ(ogf_testing::Shown(reader), expectedLog);
    for (std::size_t i = 0; i < destination.size(); ++i) {
      const bool copied = c.fits && i < static_cast<std::size_t>(c.count);
      ASSERT_EQ(destination[i], copied ? bytes[c.position + i] : 0xEE) << "byte " << i;
    }

    TChunkedFile skipper = Reader(bytes, c.position);
    skipper.SkipBytes(c.count);
    EXPECT_EQ(skipper.Position, expectedPosition);
    EXPECT_EQ(ogf_testing::Shown(skipper), expectedLog);
  }
}

TEST_F(ChunkedFileTest, OpenChunkTakesIdAndSizeAsSigned) {
  // The header starts at 1: id FE FF FF FF is -2, size FB FF FF FF is -5, and the payload starts
  // at 1 + 8 = 9. Neither value is treated as unsigned.
  TChunkedFile file = Reader({0xAA, 0xFE, 0xFF, 0xFF, 0xFF, 0xFB, 0xFF, 0xFF, 0xFF, 0x01}, 1);
  file.OpenChunk();
  ASSERT_EQ(file.Chunks.size(), 1u);
  EXPECT_EQ(file.ChunkId(), -2);
  EXPECT_EQ(file.Chunks.back().Size, -5);
  EXPECT_EQ(file.Chunks.back().Start, 9);
  EXPECT_EQ(file.Position, 9);
  EXPECT_EQ(ogf_testing::Shown(file), "");
}

TEST_F(ChunkedFileTest, OpenChunkWithLessThanAHeaderLeftReadsNothing) {
  for (std::int32_t left = 0; left < 8; ++left) {
    SCOPED_TRACE(left);
    // The header lies at the very end of the heap block, so any read past it is caught.
    Bytes bytes(static_cast<std::size_t>(3 + left), 0x07);
    TChunkedFile file = Reader(bytes, 3);
    file.OpenChunk();
    EXPECT_TRUE(file.Chunks.empty());
    EXPECT_EQ(file.Position, 3);
    // No chunk is pushed and Position stays at 3; the message asks for 8 bytes.
    EXPECT_EQ(ogf_testing::Shown(file), ReadMessage(8, left, 3));
  }
}

struct EndCase {
  const char* name;
  std::int32_t chunkSize;
  std::int32_t readInside;  // bytes read past the chunk's start
  bool hasMore;
  std::int32_t remaining;
  std::string log;
};

// ChunkRemaining only reports the remainder; ChunkHasMore is the call that logs over-reading. In
// "Past" 13 of 10 bytes are read: the remainder is -3, and the message names 3 bytes at position 8
// + 13 = 21. In the last case the true remainder is INT32_MIN - 30; it is returned as INT32_MIN,
// while the message names 2147483648 + 30 at position 38.
TEST_F(ChunkedFileTest, EndTestIsSilentUpToTheEndAndReportsOverReading) {
  // Chunk header at 0, payload from 8; the buffer holds 40 bytes.
  const EndCase cases[] = {
      {"Before", 10, 4, true, 6, ""},
      {"AtTheEnd", 10, 10, false, 0, ""},
      {"Past", 10, 13, false, -3, OverReadMessage(3, 21)},
      {"EmptyChunk", 0, 0, false, 0, ""},
      {"NegativeSize", -1, 0, false, -1, OverReadMessage(1, 8)},
      {"MostNegativeSize", INT32_MIN, 0, false, INT32_MIN, OverReadMessage(2147483648LL, 8)},
      {"HugeSize", INT32_MAX, 0, true, INT32_MAX, ""},
      {"HugeSizeFurtherIn", INT32_MAX, 30, true, INT32_MAX - 30, ""},
      // The true remainder is below the 32-bit range: the count saturates, the message is exact.
      {"MostNegativeSizeFurtherIn", INT32_MIN, 30, false, INT32_MIN,
       OverReadMessage(2147483648LL + 30, 38)},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes(40, 0);
    bytes[0] = 5;
    // The size is stored as the raw bit pattern, so negative sizes reach OpenChunk unchanged.
    byte_utils::WriteU32LE(&bytes[4], static_cast<std::uint32_t>(c.chunkSize));
    TChunkedFile file = Reader(bytes);
    file.OpenChunk();
    file.SkipBytes(c.readInside);
    // Every skip stays inside the 40-byte buffer, so any message after this point comes from the
    // end test alone.
    ASSERT_EQ(ogf_testing::Shown(file), "");
    EXPECT_EQ(file.ChunkRemaining(), c.remaining);
    EXPECT_EQ(ogf_testing::Shown(file), "");
    EXPECT_EQ(file.ChunkHasMore(), c.hasMore);
    EXPECT_EQ(ogf_testing::Shown(file), c.log);
  }
}

// The inner chunk holds 5 bytes from 16. Reading "ab" and its zero leaves Position at 19, and
// closing keeps it there instead of jumping to the chunk's end at 21. The outer chunk runs from 8
// to 22, which leaves 3 bytes.
TEST_F(ChunkedFileTest, CloseChunkLeavesThePositionWhereReadingStopped) {
  // Chunk 7 { chunk 2 { "ab" 0 'X' 'Y' } 'Z' }
  TChunkedFile file =
      Reader({7, 0, 0, 0, 14, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0, 'a', 'b', 0, 'X', 'Y', 'Z'});
  file.OpenChunk();
  file.OpenChunk();
  EXPECT_EQ(file.ReadString(), "ab");
  file.CloseChunk();
  ASSERT_EQ(file.Chunks.size(), 1u);
  EXPECT_EQ(file.ChunkId(), 7);
  EXPECT_EQ(file.Position, 19);
  EXPECT_EQ(file.ChunkRemaining(), 3);
  std::uint8_t rest[3] = {};
  file.ReadBytes(rest, 3);
  EXPECT_EQ(std::string(rest, rest + 3), "XYZ");
  EXPECT_FALSE(file.ChunkHasMore());
  file.CloseChunk();
  EXPECT_TRUE(file.Chunks.empty());
  EXPECT_EQ(ogf_testing::Shown(file), "");
}

struct EmptyStackCase {
  const char* name;
  std::function<void(TChunkedFile&)> call;
  std::string log;
};

// Each call with an empty chunk stack logs a message and leaves Data and Position unchanged.
// ChunkRemaining gives 0 and ChunkHasMore gives false. EndChunk belongs to the writer, so its
// message names writing and the write position.
TEST_F(ChunkedFileTest, ChunkOperationsWithoutAnOpenChunkReportInsteadOfCrashing) {
  const std::string noChunk =
      "Ошибка чтения сегмента данных:\r\nНет открытого сегмента!\r\nПозиция чтения 3.";
  const EmptyStackCase cases[] = {
      {"CloseChunk", [](TChunkedFile& f) { f.CloseChunk(); }, noChunk},
      {"ChunkId", [](TChunkedFile& f) { f.ChunkId(); }, noChunk},
      {"ChunkRemaining", [](TChunkedFile& f) { EXPECT_EQ(f.ChunkRemaining(), 0); }, noChunk},
      {"ChunkHasMore", [](TChunkedFile& f) { EXPECT_FALSE(f.ChunkHasMore()); }, noChunk},
      {"EndChunk", [](TChunkedFile& f) { f.EndChunk(); },
       "Ошибка записи сегмента данных:\r\nНет открытого сегмента!\r\nПозиция записи 3."},
  };
  for (const EmptyStackCase& c : cases) {
    SCOPED_TRACE(c.name);
    TChunkedFile file = Reader({1, 2, 3, 4}, 3);
    c.call(file);
    EXPECT_EQ(ogf_testing::Shown(file), c.log);
    EXPECT_EQ(file.Data, (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(file.Position, 3);
  }
}

}  // namespace
