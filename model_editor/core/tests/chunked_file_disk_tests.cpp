#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "ChunkedFile.h"
#include "model_editor/testing/ogf_builder.h"
#include "model_editor/testing/shown_messages.h"
#include "platform/file_ops.h"
#include "test_support/scratch_folder.h"
#ifndef _WIN32
#include "test_support/child_process.h"  // POSIX only
#endif

namespace {

using ogf_testing::Bytes;
using test_support::ScratchFolder;

std::string OpenMessage(int error) {
  return "Ошибка открытия файла:\r\n" + platform::SystemMessage(error);
}

class ChunkedFileDiskTest : public ::testing::Test {
 protected:
  ScratchFolder folder_;
};

struct LoadCase {
  const char* name;
  std::function<std::string(const ScratchFolder&)> make;  // returns the path to load
  std::string log;
  Bytes content;
};

std::vector<LoadCase> LoadCases() {
  const Bytes some = ogf_testing::Filled(1000, 3);
  return {
      {"Whole",
       [some](const ScratchFolder& f) {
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
#ifndef _WIN32  // named pipes in the file system are POSIX
      // A pipe has no length to load, and waiting for a writer would hang the caller.
      {"Pipe",
       [](const ScratchFolder& f) {
         ::mkfifo(f.File("pipe.ogf").c_str(), 0600);
         return f.File("pipe.ogf");
       },
       OpenMessage(ENOTSUP),
       {}},
#endif
      // Sizes are signed 32-bit: one byte more is refused without allocating it.
      {"BeyondSigned32Bits",
       [](const ScratchFolder& f) {
         ogf_testing::WriteFile(f.File("huge.bin"), {});
         std::filesystem::resize_file(f.File("huge.bin"), 0x80000000ULL);  // sparse
         return f.File("huge.bin");
       },
       OpenMessage(EFBIG),
       {}},
  };
}

TEST_F(ChunkedFileDiskTest, LoadFromFileReadsTheWholeFileOrReportsWhy) {
  const std::vector<LoadCase> cases = LoadCases();
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    TChunkedFile file;
    file.Position = 5;
    file.Chunks.push_back({1, 2, 3});
    file.LoadFromFile(c.make(folder_));
    EXPECT_EQ(ogf_testing::Shown(file), c.log);
    EXPECT_TRUE(file.Chunks.empty());
    EXPECT_EQ(file.Position, 0);
    if (c.log.empty()) {
      EXPECT_EQ(file.Data, c.content);
      EXPECT_EQ(file.Size, static_cast<std::int32_t>(c.content.size()));
    } else {
      EXPECT_EQ(file.Size, 0);
      EXPECT_LT(file.Data.capacity(), 0x10000u);
    }
  }
}

TEST_F(ChunkedFileDiskTest, ReusedBufferHoldsExactlyTheLatestFile) {
  const Bytes big = ogf_testing::Filled(5000, 1);
  const Bytes small(big.begin(), big.begin() + 100);
  ogf_testing::WriteFile(folder_.File("big.bin"), big);
  ogf_testing::WriteFile(folder_.File("small.bin"), small);

  TChunkedFile file;
  file.LoadFromFile(folder_.File("big.bin"));
  file.SkipBytes(4000);
  file.LoadFromFile(folder_.File("small.bin"));
  EXPECT_EQ(ogf_testing::Shown(file), "");
  EXPECT_EQ(file.Data, small);
  EXPECT_EQ(file.Size, 100);
  EXPECT_EQ(file.Position, 0);
  // The bound is the latest file's end, not what an earlier file left in memory.
  file.SkipBytes(101);
  EXPECT_EQ(ogf_testing::Shown(file),
            "Ошибка чтения сегмента данных:\r\nПопытка прочитать 101 байт из оставшихся 100!\r\n"
            "Позиция чтения 0.");
}

// Every byte the readers can reach from the position on, read the way the loaders read.
Bytes Readable(TChunkedFile& file) {
  const std::string before = ogf_testing::Shown(file);
  Bytes bytes(static_cast<std::size_t>(file.Size - file.Position));
  file.ReadBytes(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  return ogf_testing::Shown(file) == before ? bytes : Bytes{0xBA, 0xD0};
}

// The view gives the readers the same bytes, sizes and messages as the whole-file load.
TEST_F(ChunkedFileDiskTest, ViewFileSeesWhatLoadFromFileReads) {
  const Bytes earlier = ogf_testing::Filled(3000, 5);
  ogf_testing::WriteFile(folder_.File("earlier.bin"), earlier);
  for (const LoadCase& c : LoadCases()) {
    SCOPED_TRACE(c.name);
    TChunkedFile file;
    file.LoadFromFile(folder_.File("earlier.bin"));
    file.Position = 5;
    file.Chunks.push_back({1, 2, 3});
    file.ViewFile(c.make(folder_));
    EXPECT_EQ(ogf_testing::Shown(file), c.log);
    EXPECT_TRUE(file.Chunks.empty());
    EXPECT_EQ(file.Position, 0);
    EXPECT_EQ(Readable(file), c.content);  // never the earlier file's bytes in Data
    EXPECT_EQ(file.Size, static_cast<std::int32_t>(c.content.size()));
  }
}

TEST_F(ChunkedFileDiskTest, ReadsAreBoundedByTheLatestLoadWhicheverKind) {
  const Bytes big = ogf_testing::Filled(5000, 1);
  const Bytes small(big.begin() + 7, big.begin() + 107);
  ogf_testing::WriteFile(folder_.File("big.bin"), big);
  ogf_testing::WriteFile(folder_.File("small.bin"), small);
  const std::string overRead =
      "Ошибка чтения сегмента данных:\r\nПопытка прочитать 101 байт из оставшихся 100!\r\n"
      "Позиция чтения 0.";
  using Load = void (TChunkedFile::*)(const std::string&);
  const struct {
    const char* name;
    Load first;
    Load second;
  } cases[] = {
      {"WholeThenView", &TChunkedFile::LoadFromFile, &TChunkedFile::ViewFile},
      {"ViewThenWhole", &TChunkedFile::ViewFile, &TChunkedFile::LoadFromFile},
      {"ViewThenView", &TChunkedFile::ViewFile, &TChunkedFile::ViewFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TChunkedFile file;
    (file.*c.first)(folder_.File("big.bin"));
    (file.*c.second)(folder_.File("small.bin"));
    EXPECT_EQ(ogf_testing::Shown(file), "");
    EXPECT_EQ(Readable(file), small);
    file.Position = 0;
    Bytes got(4);
    file.ReadBytes(got.data(), 4);
    EXPECT_EQ(got, Bytes(small.begin(), small.begin() + 4));
    file.Position = 0;
    file.SkipBytes(101);
    EXPECT_EQ(ogf_testing::Shown(file), overRead);
  }
}

// Strings are found wherever they lie against the parts a view fetches at a time, and
// whatever their length: a long file of strings of many lengths, then bytes without a zero.
TEST_F(ChunkedFileDiskTest, ViewReadsStringsAsTheWholeLoadDoes) {
  Bytes bytes(4, 7);
  int strings = 0;
  for (std::size_t k = 0; k < 400; ++k, ++strings) {
    const std::size_t length = k % 97 == 50 ? 20000 : (k * 53) % 900;
    bytes.insert(bytes.end(), length, static_cast<std::uint8_t>(0x41 + k % 26));
    bytes.push_back(0);
  }
  bytes.insert(bytes.end(), 3000, 0x5A);
  const std::string path = folder_.File("strings.bin");
  ogf_testing::WriteFile(path, bytes);

  TChunkedFile whole;
  TChunkedFile view;
  whole.LoadFromFile(path);
  view.ViewFile(path);
  for (TChunkedFile* file : {&whole, &view}) {
    std::uint8_t first[4];
    file->ReadBytes(first, 4);
  }
  for (int i = 0; i < strings + 2; ++i) {
    SCOPED_TRACE(i);
    const std::string expected = whole.ReadString();
    ASSERT_EQ(view.ReadString(), expected);
    ASSERT_EQ(view.Position, whole.Position);
  }
  EXPECT_EQ(whole.Position, static_cast<std::int32_t>(bytes.size()) - 3000);
  EXPECT_EQ(ogf_testing::Shown(whole) + ogf_testing::Shown(view), "");
}

// A viewed file that shrinks after it was opened ends, for the readers, where a read found
// its end: the bound message then names that end.
TEST_F(ChunkedFileDiskTest, ViewOfAFileThatShrinksReportsWhereItEnded) {
  const std::string path = folder_.File("m.bin");
  const Bytes content = ogf_testing::Filled(20000, 3);
  ogf_testing::WriteFile(path, content);
  TChunkedFile file;
  file.ViewFile(path);
  ASSERT_EQ(file.Size, 20000);
  std::filesystem::resize_file(path, 100);

  Bytes got(4);
  file.ReadBytes(got.data(), 4);
  EXPECT_EQ(got, Bytes(content.begin(), content.begin() + 4));
  EXPECT_EQ(ogf_testing::Shown(file), "");
  EXPECT_EQ(file.Size, 100);  // the read found the new end

  file.ViewFile(path);
  std::filesystem::resize_file(path, 0);
  file.SkipBytes(50);
  file.OpenChunk();
  EXPECT_EQ(ogf_testing::Shown(file),
            "Ошибка чтения сегмента данных:\r\nПопытка прочитать 8 байт из оставшихся 0!\r\n"
            "Позиция чтения 50.");
  EXPECT_EQ(file.Size, 50);
  EXPECT_TRUE(file.Chunks.empty());
  EXPECT_EQ(file.ReadString(), "");
  EXPECT_EQ(file.Position, 50);
  EXPECT_EQ(file.Problems().size(), 1u);  // the string read met nothing more
}

// A buffer that viewed a file can still be cleared and used to write one.
TEST_F(ChunkedFileDiskTest, WritingAfterAViewWritesOnlyTheNewBytes) {
  ogf_testing::WriteFile(folder_.File("in.bin"), ogf_testing::Filled(700, 2));
  TChunkedFile file;
  file.ViewFile(folder_.File("in.bin"));
  file.Clear();
  file.BeginChunk(4);
  file.WriteString("abc");
  file.EndChunk();
  const tavrin::Result saved = file.SaveToFile(folder_.File("out.bin"));
  EXPECT_EQ(ogf_testing::Shown(saved), "");
  EXPECT_EQ(ogf_testing::ReadFile(folder_.File("out.bin")),
            (Bytes{4, 0, 0, 0, 4, 0, 0, 0, 'a', 'b', 'c', 0}));
}

TEST_F(ChunkedFileDiskTest, SaveToFileReplacesTheFileWithTheBuffer) {
  const std::string path = folder_.File("out.bin");
  ogf_testing::WriteFile(path, ogf_testing::Filled(500, 9));

  TChunkedFile file;
  file.Clear();
  file.BeginChunk(4);
  file.WriteString("abc");
  file.EndChunk();
  const tavrin::Result saved = file.SaveToFile(path);

  EXPECT_EQ(ogf_testing::Shown(saved), "");
  EXPECT_EQ(ogf_testing::ReadFile(path), (Bytes{4, 0, 0, 0, 4, 0, 0, 0, 'a', 'b', 'c', 0}));
  EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"out.bin"});
}

// A file longer than its 32-bit sizes can describe is refused whole: without the limit its
// size wrapped and a short file was written and reported as saved. The limit is lowered here
// so that no test has to fill gigabytes.
TEST_F(ChunkedFileDiskTest, WriterRefusesToGrowPastItsLimitAndSavesNothing) {
  const std::string path = folder_.File("out.bin");
  const Bytes original = ogf_testing::Filled(40, 9);
  for (const std::int64_t limit : {std::int64_t{11}, std::int64_t{12}, kMaxChunkedFileSize}) {
    SCOPED_TRACE(limit);
    ogf_testing::WriteFile(path, original);
    TChunkedFile file;
    file.Clear();
    file.SizeLimit = limit;
    file.BeginChunk(4);
    file.WriteString("abc");  // 12 bytes in all
    file.EndChunk();
    file.WriteBytes("more", 0);
    const tavrin::Result saved = file.SaveToFile(path);
    if (limit >= 12) {
      EXPECT_EQ(ogf_testing::Shown(saved), "");
      EXPECT_EQ(ogf_testing::ReadFile(path), (Bytes{4, 0, 0, 0, 4, 0, 0, 0, 'a', 'b', 'c', 0}));
    } else {
      EXPECT_EQ(ogf_testing::Shown(saved),
                "Ошибка сохранения файла:\r\nфайл стал бы длиннее 11 байт, а размеры сегментов "
                "данных больше не вмещают. Файл не изменён.");
      EXPECT_EQ(ogf_testing::ReadFile(path), original);
    }
    EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"out.bin"});
  }
}

// A count of 2^31 bytes or more (a model's tail, meshes or strings grown past 2 GiB) is held
// against the limit whole: narrowed to 32 bits it wrapped to a negative count or a small one,
// the bytes were left out and a short file was reported as saved. A refused count is never
// read from, so a few bytes stand in for gigabytes.
TEST_F(ChunkedFileDiskTest, CountPastThirtyTwoBitsIsRefusedAndNothingSaved) {
  constexpr std::size_t kTwoGiB = std::size_t{1} << 31;
  const std::string path = folder_.File("out.bin");
  const Bytes original = ogf_testing::Filled(40, 9);
  const Bytes source = ogf_testing::Filled(16, 3);
  for (const std::size_t count :
       {kTwoGiB - 12, kTwoGiB, kTwoGiB + 4, (std::size_t{1} << 32) + 4, SIZE_MAX}) {
    SCOPED_TRACE(count);
    ogf_testing::WriteFile(path, original);
    TChunkedFile file;
    file.Clear();
    file.BeginChunk(4);
    file.WriteString("abc");  // 12 bytes: the count is one too many for the first case
    file.WriteBytes(source.data(), count);
    file.EndChunk();
    const tavrin::Result saved = file.SaveToFile(path);
    EXPECT_EQ(ogf_testing::Shown(saved),
              "Ошибка сохранения файла:\r\nфайл стал бы длиннее 2147483647 байт, а размеры "
              "сегментов данных больше не вмещают. Файл не изменён.");
    EXPECT_EQ(ogf_testing::ReadFile(path), original);
    EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"out.bin"});
  }
}

TEST_F(ChunkedFileDiskTest, SaveIntoAMissingFolderReportsTheSaveMessage) {
  TChunkedFile file;
  file.Clear();
  file.WriteString("x");
  const tavrin::Result saved = file.SaveToFile(folder_.File("missing/out.bin"));
  EXPECT_EQ(ogf_testing::Shown(saved),
            "Ошибка сохранения файла:\r\n" + platform::SystemMessage(ENOENT));
}

#ifndef _WIN32
// POSIX only: a folder closed to new files by its permission bits (no such bit on Windows).
// A writable file in a folder where no new file may be made (a read-only deployed folder): the
// save writes it in place, its old bytes kept in the temporary folder meanwhile. Only where that
// folder takes no copy either is the save refused, and the message names the folder rather than
// a bare "Permission denied" that would seem to blame the file. Saved by the unprivileged user,
// whom the folder's permission bits bind.
TEST_F(ChunkedFileDiskTest, FolderThatForbidsTheTemporaryFileIsNamedAsTheCause) {
  for (const bool temporaryFolderWritable : {true, false}) {
    SCOPED_TRACE(temporaryFolderWritable ? "temporary folder writable" : "no temporary folder");
    ScratchFolder temporaryFolder;
    temporaryFolder.SetMode(temporaryFolderWritable ? 0777 : 0555);
    const std::string folder = folder_.File(temporaryFolderWritable ? "deployed" : "locked");
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/out.bin";
    ogf_testing::WriteFile(path, ogf_testing::Filled(10, 9));
    ::chmod(path.c_str(), 0666);
    ::chmod(folder.c_str(), 0555);
    const test_support::ChildOutcome saved =
        test_support::RunInChild(test_support::UnprivilegedChild(), [&] {
          ::setenv("TMPDIR", temporaryFolder.Path().c_str(), 1);
          TChunkedFile file;
          file.Clear();
          file.WriteString("x");
          return ogf_testing::Shown(file.SaveToFile(path));
        });
    ::chmod(folder.c_str(), 0755);
    ASSERT_EQ(saved.exitCode, 0) << "the child could not be set up";
    if (temporaryFolderWritable) {
      EXPECT_EQ(saved.report, "");
      EXPECT_EQ(ogf_testing::ReadFile(path), (Bytes{'x', 0}));
    } else {
      EXPECT_EQ(saved.report,
                "Ошибка сохранения файла:\r\nпапка файла не позволяет создать в ней временный "
                "файл, без которого безопасное сохранение невозможно (" +
                    platform::SystemMessage(EACCES) + ").");
      EXPECT_EQ(ogf_testing::ReadFile(path), ogf_testing::Filled(10, 9));
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_EQ(temporaryFolder.Entries(), std::vector<std::string>{});
  }
}

// A file without write permission in a writable folder, saved by this process (root when
// the tests run as root, which the system would let write it): the message names the file's
// permission, not the folder.
TEST_F(ChunkedFileDiskTest, ReadOnlyFileIsNamedAsTheCauseWhoeverSaves) {
  const std::string path = folder_.File("read-only.bin");
  ogf_testing::WriteFile(path, ogf_testing::Filled(10, 9));
  std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  TChunkedFile file;
  file.Clear();
  file.WriteString("x");
  const tavrin::Result saved = file.SaveToFile(path);
  EXPECT_EQ(ogf_testing::Shown(saved),
            "Ошибка сохранения файла:\r\nфайл доступен только для чтения (" +
                platform::SystemMessage(EACCES) + ").");
  EXPECT_EQ(ogf_testing::ReadFile(path), ogf_testing::Filled(10, 9));
}
#endif  // _WIN32

}  // namespace
