/*
 * Tests TChunkedFile against real files in a scratch folder: loading a whole file, reloading into
 * a buffer that held a larger file, and saving a chunk-written buffer over an existing file or
 * into a missing folder. Failures are checked through the shared log, read with GetLog. Each load
 * case's maker lambda creates its file on disk and returns the path to load.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "ChunkedFile.h"
#include "LogMessage.h"
#include "model_editor/testing/OgfBuilder.h"
#include "platform/file_ops.h"
#include "platform/tests/ScratchFolder.h"

namespace {

using ogf_testing::Bytes;
using scratch::ScratchFolder;

// Expected log text for an open failure: the fixed heading, CRLF, then the platform's text for the
// error code, so the test matches whatever wording the system uses for ENOENT, EISDIR or EFBIG.
std::string OpenMessage(int error) {
  return "Ошибка открытия файла:\r\n" + platform::SystemMessage(error);
}

class ChunkedFileDiskTest : public ::testing::Test {
 protected:
  // The log is read and cleared through free functions, so it outlives a single test; clearing it
  // on both ends keeps one test's messages out of the next.
  void SetUp() override { ClearLog(); }
  void TearDown() override { ClearLog(); }
  ScratchFolder folder_;
};

// An empty log means the load must succeed and leave exactly content in Data; a non-empty log is
// the only message expected.
struct LoadCase {
  const char* name;
  std::function<std::string(const ScratchFolder&)> make;  // returns the path to load
  std::string log;
  Bytes content;
};

TEST_F(ChunkedFileDiskTest, LoadFromFileReadsTheWholeFileOrReportsWhy) {
  const Bytes some = ogf_testing::Filled(1000, 3);
  const LoadCase cases[] = {
      {"Whole",
       [&](const ScratchFolder& f) {
         ogf_testing::WriteFile(f.File("some.bin"), some);
         return f.File("some.bin");
       },
       "", some},
      {"Empty",
       [](const ScratchFolder& f) {
         ogf_testing::WriteFile(f.File("empty.bin"), {});
         return f.File("empty.bin");
       },
       "",
       {}},
      {"Missing",
       [](const ScratchFolder& f) { return f.File("missing.ogf"); },
       OpenMessage(ENOENT),
       {}},
      {"Folder",
       [](const ScratchFolder& f) {
         std::filesystem::create_directory(f.File("sub"));
         return f.File("sub");
       },
       OpenMessage(EISDIR),
       {}},
      // Sizes are signed 32-bit: one byte more is refused without allocating it.
      {"BeyondSigned32Bits",
       [](const ScratchFolder& f) {
         ogf_testing::WriteFile(f.File("huge.bin"), {});
         // 0x80000000 is 2^31 bytes, one more than the largest signed 32-bit size; the file is
         // sparse, so no disk space is used for it.
         std::filesystem::resize_file(f.File("huge.bin"), 0x80000000ULL);  // sparse
         return f.File("huge.bin");
       },
       OpenMessage(EFBIG),
       {}},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    TChunkedFile file;
    // Position and Chunks are set away from their defaults first, so the checks below show that
    // every load resets them, whether it succeeds or fails.
    file.Position = 5;
    file.Chunks.push_back({1, 2, 3});
    file.LoadFromFile(c.make(folder_));
    EXPECT_EQ(GetLog(), c.log);
    EXPECT_TRUE(file.Chunks.empty());
    EXPECT_EQ(file.Position, 0);
    if (c.log.empty()) {
      EXPECT_EQ(file.Data, c.content);
      EXPECT_EQ(file.Size, static_cast<std::int32_t>(c.content.size()));
    } else {
      EXPECT_EQ(file.Size, 0);
      // A refused file, including the 2 GiB one, must not leave a large buffer allocated.
      EXPECT_LT(file.Data.capacity(), 0x10000u);
    }
    // Cleared per case, so a failing case's message cannot be blamed on the next one.
    ClearLog();
  }
}

TEST_F(ChunkedFileDiskTest, ReusedBufferHoldsExactlyTheLatestFile) {
  const Bytes big = ogf_testing::Filled(5000, 1);
  const Bytes small(big.begin(), big.begin() + 100);
  ogf_testing::WriteFile(folder_.File("big.bin"), big);
  ogf_testing::WriteFile(folder_.File("small.bin"), small);

  TChunkedFile file;
  file.LoadFromFile(folder_.File("big.bin"));
  // Moves Position to 4000 inside the 5000-byte file; the reload must bring it back to 0 and
  // shrink Data to 100 bytes rather than keep the old tail.
  file.SkipBytes(4000);
  file.LoadFromFile(folder_.File("small.bin"));
  EXPECT_EQ(GetLog(), "");
  EXPECT_EQ(file.Data, small);
  EXPECT_EQ(file.Size, 100);
  EXPECT_EQ(file.Position, 0);
  // The bound is the latest file's end, not what an earlier file left in memory.
  file.SkipBytes(101);
  EXPECT_EQ(GetLog(),
            "Ошибка чтения сегмента данных:\r\nПопытка прочитать 101 байт из оставшихся 100!\r\n"
            "Позиция чтения 0.");
}

TEST_F(ChunkedFileDiskTest, SaveToFileReplacesTheFileWithTheBuffer) {
  const std::string path = folder_.File("out.bin");
  ogf_testing::WriteFile(path, ogf_testing::Filled(500, 9));

  TChunkedFile file;
  file.Clear();
  file.BeginChunk(4);
  file.WriteString("abc");
  file.EndChunk();
  file.SaveToFile(path);

  EXPECT_EQ(GetLog(), "");
  // BeginChunk(4) writes id 4 and a size placeholder, WriteString adds 'a','b','c' and a zero, and
  // EndChunk patches the size to 4, giving 12 bytes in all; none of the old 500 bytes remain.
  EXPECT_EQ(ogf_testing::ReadFile(path), (Bytes{4, 0, 0, 0, 4, 0, 0, 0, 'a', 'b', 'c', 0}));
  // Only the saved file remains in the folder: no temporary or leftover file sits beside it.
  EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"out.bin"});
}

TEST_F(ChunkedFileDiskTest, SaveIntoAMissingFolderReportsTheSaveMessage) {
  TChunkedFile file;
  file.Clear();
  file.WriteString("x");
  // The folder "missing" does not exist, so the save fails with ENOENT under the save heading.
  file.SaveToFile(folder_.File("missing/out.bin"));
  EXPECT_EQ(GetLog(), "Ошибка сохранения файла:\r\n" + platform::SystemMessage(ENOENT));
}

}  // namespace
