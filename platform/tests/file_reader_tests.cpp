#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_reader.h"
#ifndef _WIN32
#include "test_support/child_process.h"
#endif
#include "test_support/scratch_folder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using test_support::ScratchFolder;

constexpr std::uint64_t kLimit = 0x7FFFFFFF;

void Write(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

Bytes Pattern(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  return bytes;
}

Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t count) {
  return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from),
               bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
}

struct OpenCase {
  const char* name;
  std::function<std::string(const ScratchFolder&)> make;  // returns the path to open
  int error;
  Bytes content;
};

std::vector<OpenCase> OpenCases() {
  const Bytes some = Pattern(200000);
  return {
      {"Regular",
       [some](const ScratchFolder& f) {
         Write(f.File("a.bin"), some);
         return f.File("a.bin");
       },
       0, some},
      {"Empty",
       [](const ScratchFolder& f) {
         Write(f.File("empty.bin"), {});
         return f.File("empty.bin");
       },
       0, Bytes()},
      {"Missing", [](const ScratchFolder& f) { return f.File("missing.bin"); }, ENOENT, Bytes()},
      {"Folder",
       [](const ScratchFolder& f) {
         std::filesystem::create_directory(f.File("sub"));
         return f.File("sub");
       },
       EISDIR, Bytes()},
#ifdef _WIN32
      // A device has no length and reading one could block or never end.
      {"Device", [](const ScratchFolder&) { return std::string("NUL"); }, ENOTSUP, Bytes()},
#else
      // A pipe without a writer: refused at once rather than waited on.
      {"Pipe",
       [](const ScratchFolder& f) {
         ::mkfifo(f.File("pipe").c_str(), 0600);
         return f.File("pipe");
       },
       ENOTSUP, Bytes()},
#endif
      // One byte over the limit: refused without allocating 2 GiB.
      {"BeyondTheLimit",
       [](const ScratchFolder& f) {
         Write(f.File("huge.bin"), {});
         std::filesystem::resize_file(f.File("huge.bin"), kLimit + 1);  // sparse
         return f.File("huge.bin");
       },
       EFBIG, Bytes()},
  };
}

TEST(FileReaderTest, OpensARegularFileOrGivesTheErrorNumber) {
  for (const OpenCase& c : OpenCases()) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string path = c.make(folder);
    platform::FileReader reader;
    // An earlier file is closed whatever the outcome of the next open.
    Write(folder.File("earlier.bin"), Pattern(5000));
    ASSERT_EQ(reader.Open(folder.File("earlier.bin"), kLimit), 0);
    EXPECT_EQ(reader.Open(path, kLimit), c.error);
    EXPECT_EQ(reader.IsOpen(), c.error == 0);
    EXPECT_EQ(reader.Size(), c.content.size());
    Bytes got(c.content.size() + 10, 0xEE);
    std::size_t count = 99;
    EXPECT_EQ(reader.ReadAt(0, got.data(), got.size(), count), c.error == 0 ? 0 : EBADF);
    EXPECT_EQ(Slice(got, 0, count), c.content);
  }
}

TEST(FileReaderTest, ReadWholeFileGivesTheSameBytesAndErrors) {
  for (const OpenCase& c : OpenCases()) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string path = c.make(folder);
    Bytes out = Pattern(3000);
    EXPECT_EQ(platform::ReadWholeFile(path, kLimit, out), c.error);
    EXPECT_EQ(out, c.content);
    if (c.error != 0) {
      EXPECT_LT(out.capacity(), 0x10000u);
    }
  }
}

// A file opened by its name within an open folder is refused or read just as by its path.
TEST(FileReaderTest, OpenInFolderGivesWhatOpenByPathGives) {
  for (const OpenCase& c : OpenCases()) {
    SCOPED_TRACE(c.name);
    ScratchFolder scratchFolder;
    const std::string path = c.make(scratchFolder);
    platform::Folder folder;
    ASSERT_EQ(folder.Open(scratchFolder.Path()), 0);
    platform::FileReader reader;
    Write(scratchFolder.File("earlier.bin"), Pattern(5000));
    ASSERT_EQ(reader.OpenIn(folder, "earlier.bin", kLimit), 0);
    EXPECT_EQ(reader.OpenIn(folder, std::filesystem::path(path).filename().string(), kLimit),
              c.error);
    EXPECT_EQ(reader.IsOpen(), c.error == 0);
    EXPECT_EQ(reader.Size(), c.content.size());
    Bytes got(c.content.size() + 10, 0xEE);
    std::size_t count = 99;
    EXPECT_EQ(reader.ReadAt(0, got.data(), got.size(), count), c.error == 0 ? 0 : EBADF);
    EXPECT_EQ(Slice(got, 0, count), c.content);
  }
}

#ifndef _WIN32
// POSIX only (permission bits checked as another account in a forked child); the Windows
// counterpart, the read-only attribute, is in windows_file_tests.cpp.
// Read-write is how a caller learns that it may later replace the file: the open refuses
// what the user may not write, and otherwise reads as a read-only open does.
TEST(FileReaderTest, ReadWriteOpenRefusesWhatTheUserMayNotWrite) {
  using platform::Access;
  const Bytes content = Pattern(3000);
  const struct {
    const char* name;
    std::function<void(const std::string&)> make;  // makes the entry at the given path
    int readError;
    int readWriteError;
  } cases[] = {
      {"Writable",
       [&](const std::string& p) {
         Write(p, content);
         ::chmod(p.c_str(), 0666);
       },
       0, 0},
      {"ReadOnly",
       [&](const std::string& p) {
         Write(p, content);
         ::chmod(p.c_str(), 0444);
       },
       0, EACCES},
      {"WriteOnly",
       [&](const std::string& p) {
         Write(p, content);
         ::chmod(p.c_str(), 0222);
       },
       EACCES, EACCES},
      {"Folder",
       [](const std::string& p) {
         std::filesystem::create_directory(p);
         ::chmod(p.c_str(), 0777);
       },
       EISDIR, EISDIR},
      // Opened read-write a pipe needs no writer, yet it is still refused for having no length.
      {"Pipe",
       [](const std::string& p) {
         ::mkfifo(p.c_str(), 0666);
         ::chmod(p.c_str(), 0666);
       },
       ENOTSUP, ENOTSUP},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder scratchFolder;
    scratchFolder.SetMode(0755);  // the unprivileged user may enter, not create
    const std::string path = scratchFolder.File("target");
    c.make(path);
    // Permission bits bind only an account other than root.
    const std::string seen =
        test_support::RunInChild(test_support::UnprivilegedChild(), [&] {
          platform::Folder folder;
          if (folder.Open(scratchFolder.Path()) != 0) return std::string("<no folder>");
          std::string text;
          for (const Access access : {Access::kRead, Access::kReadWrite}) {
            platform::FileReader byPath;
            platform::FileReader byName;
            text += std::to_string(byPath.Open(path, kLimit, access)) + "/" +
                    std::to_string(byName.OpenIn(folder, "target", kLimit, access));
            Bytes got(content.size());
            std::size_t count = 0;
            if (byName.IsOpen() && byName.ReadAt(0, got.data(), got.size(), count) == 0) {
              text += got == content ? " read" : " wrong bytes";
            }
            text += ";";
          }
          return text;
        }).report;
    const auto expected = [&](int error) {
      return std::to_string(error) + "/" + std::to_string(error) + (error == 0 ? " read;" : ";");
    };
    EXPECT_EQ(seen, expected(c.readError) + expected(c.readWriteError));
  }
}

#endif  // _WIN32

TEST(FileReaderTest, FolderOpensOnlyAFolder) {
  ScratchFolder scratchFolder;
  Write(scratchFolder.File("file.bin"), Pattern(10));
  std::filesystem::create_directory(scratchFolder.File("sub"));
  const struct {
    const char* name;
    int error;
  } cases[] = {{"sub", 0}, {"file.bin", ENOTDIR}, {"missing", ENOENT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Folder folder;
    // An earlier folder is closed whatever the outcome.
    ASSERT_EQ(folder.Open(scratchFolder.Path()), 0);
    EXPECT_EQ(folder.Open(scratchFolder.File(c.name)), c.error);
    EXPECT_EQ(folder.IsOpen(), c.error == 0);
    EXPECT_EQ(folder.Path(), c.error == 0 ? scratchFolder.File(c.name) : "");
    platform::FileReader reader;
    EXPECT_EQ(reader.OpenIn(folder, "file.bin", kLimit), c.error == 0 ? ENOENT : EBADF);
    EXPECT_FALSE(reader.IsOpen());
  }
  platform::Folder never;
  platform::FileReader reader;
  EXPECT_EQ(reader.OpenIn(never, "file.bin", kLimit), EBADF);
}

TEST(FileReaderTest, LimitIsTheLargestSizeAccepted) {
  ScratchFolder folder;
  const std::string path = folder.File("ten.bin");
  Write(path, Pattern(10));
  platform::FileReader reader;
  Bytes out;
  EXPECT_EQ(reader.Open(path, 10), 0);
  EXPECT_EQ(reader.Size(), 10u);
  EXPECT_EQ(platform::ReadWholeFile(path, 10, out), 0);
  EXPECT_EQ(reader.Open(path, 9), EFBIG);
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_EQ(platform::ReadWholeFile(path, 9, out), EFBIG);
}

TEST(FileReaderTest, ReadsAnyPartAndStopsWhereTheFileEnds) {
  ScratchFolder folder;
  const Bytes content = Pattern(100000);
  Write(folder.File("m.bin"), content);
  const struct {
    std::uint64_t offset;
    std::size_t count;
    std::size_t expected;
  } cases[] = {
      {0, 8, 8},      {65530, 20, 20}, {99990, 10, 10},     {99990, 50, 10},       {100000, 5, 0},
      {200000, 5, 0}, {0, 0, 0},       {0, 100000, 100000}, {12345, 60000, 60000},
  };
  platform::FileReader reader;
  ASSERT_EQ(reader.Open(folder.File("m.bin"), kLimit), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << " " << c.count);
    Bytes got(c.count + 1, 0xEE);
    std::size_t count = 99;
    EXPECT_EQ(reader.ReadAt(c.offset, got.data(), c.count, count), 0);
    EXPECT_EQ(count, c.expected);
    if (c.expected > 0) {
      EXPECT_EQ(Slice(got, 0, count), Slice(content, c.offset, c.expected));
    }
    EXPECT_EQ(got[count], 0xEE);  // nothing written beyond what was read
  }
}

// The length is taken at the open; reads see the file as it is when they happen.
TEST(FileReaderTest, FileThatShrinksAfterTheOpenReadsShort) {
  ScratchFolder folder;
  const std::string path = folder.File("m.bin");
  Write(path, Pattern(5000));
  platform::FileReader reader;
  ASSERT_EQ(reader.Open(path, kLimit), 0);
  std::filesystem::resize_file(path, 1000);
  EXPECT_EQ(reader.Size(), 5000u);
  Bytes got(5000);
  std::size_t count = 0;
  EXPECT_EQ(reader.ReadAt(0, got.data(), got.size(), count), 0);
  EXPECT_EQ(count, 1000u);
  EXPECT_EQ(Slice(got, 0, count), Pattern(1000));
}

TEST(FileReaderTest, MovedReaderKeepsItsFile) {
  ScratchFolder folder;
  const Bytes content = Pattern(9000);
  Write(folder.File("m.bin"), content);
  platform::FileReader first;
  ASSERT_EQ(first.Open(folder.File("m.bin"), kLimit), 0);
  platform::FileReader second(std::move(first));
  EXPECT_FALSE(first.IsOpen());  // NOLINT(bugprone-use-after-move): a moved-from reader is closed
  platform::FileReader third;
  third = std::move(second);
  EXPECT_FALSE(second.IsOpen());  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(third.Size(), content.size());
  Bytes got(content.size());
  std::size_t count = 0;
  EXPECT_EQ(third.ReadAt(0, got.data(), got.size(), count), 0);
  EXPECT_EQ(got, content);
  third.Close();
  EXPECT_FALSE(third.IsOpen());
  EXPECT_EQ(third.ReadAt(0, got.data(), 1, count), EBADF);
}

#ifndef _WIN32
// Linux only: kernel attribute files are a Linux thing.
// Kernel attribute files claim a page-sized length and hold less: reads end where the
// file really ends, and the whole-file read gives just those bytes.
TEST(FileReaderTest, FileHoldingLessThanItsLengthReadsWhatItHolds) {
  const std::string path = "/sys/kernel/address_bits";
  std::ifstream probe(path, std::ios::binary);
  if (!probe) GTEST_SKIP() << path << " is not available here";
  const Bytes expected((std::istreambuf_iterator<char>(probe)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(expected.empty());

  platform::FileReader reader;
  ASSERT_EQ(reader.Open(path, kLimit), 0);
  ASSERT_GT(reader.Size(), expected.size());
  Bytes got(reader.Size());
  std::size_t count = 0;
  EXPECT_EQ(reader.ReadAt(0, got.data(), got.size(), count), 0);
  EXPECT_EQ(Slice(got, 0, count), expected);
  Bytes out;
  EXPECT_EQ(platform::ReadWholeFile(path, kLimit, out), 0);
  EXPECT_EQ(out, expected);
}
#endif  // _WIN32

}  // namespace
