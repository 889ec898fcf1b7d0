/*
 * Tests MappedFile::Open and ReadWholeFile against one table of files: regular, one byte, empty,
 * missing, a folder, a pipe, and one byte over the size limit. Each case checks the errno-style
 * result, the bytes seen and whether the view is mapped. Further tests cover the limit's boundary,
 * reopening one view on a changing file, moving a view, and a kernel file that refuses mapping.
 * Each case works in a ScratchFolder that is removed after it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/mapped_file.h"
#include "platform/tests/ScratchFolder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using scratch::ScratchFolder;

// This is 2^31 - 1 bytes, passed as the largest accepted size; BeyondTheLimit makes a sparse file
// of kLimit + 1 bytes, which must be refused.
constexpr std::uint64_t kLimit = 0x7FFFFFFF;

void Write(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

Bytes Pattern(std::size_t size) {
  Bytes bytes(size);
  // The i / 251 term keeps bytes 256 apart from matching, so a view shifted by a whole block would
  // show. For example, byte 0 is 0, while byte 256 is 1792 + 1 = 1793, stored as 1.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  return bytes;
}

Bytes ViewBytes(const platform::MappedFile& view) {
  // An empty view compares as no bytes without forming a range from Data(), which is null once a
  // view is closed.
  return view.Size() == 0 ? Bytes() : Bytes(view.Data(), view.Data() + view.Size());
}

struct OpenCase {
  const char* name;
  std::function<std::string(const ScratchFolder&)> make;  // returns the path to open
  // This is the result expected from both Open and ReadWholeFile: 0, or an errno value.
  int error;
  Bytes content;
  // Whether IsMapped is expected; an empty file opens without error but is not mapped.
  bool mapped;
};

std::vector<OpenCase> OpenCases() {
  const Bytes some = Pattern(200000);
  return {
      {"Regular",
       [=](const ScratchFolder& f) {
         Write(f.File("a.bin"), some);
         return f.File("a.bin");
       },
       0, some, true},
      {"OneByte",
       [](const ScratchFolder& f) {
         Write(f.File("one.bin"), {0x5A});
         return f.File("one.bin");
       },
       0, Bytes{0x5A}, true},
      {"Empty",
       [](const ScratchFolder& f) {
         Write(f.File("empty.bin"), {});
         return f.File("empty.bin");
       },
       0, Bytes(), false},
      {"Missing", [](const ScratchFolder& f) { return f.File("missing.bin"); }, ENOENT, Bytes(),
       false},
      {"Folder",
       [](const ScratchFolder& f) {
         std::filesystem::create_directory(f.File("sub"));
         return f.File("sub");
       },
       EISDIR, Bytes(), false},
      // A pipe without a writer: refused at once rather than waited on.
      {"Pipe",
       [](const ScratchFolder& f) {
         ::mkfifo(f.File("pipe").c_str(), 0600);
         return f.File("pipe");
       },
       ENOTSUP, Bytes(), false},
      // One byte over the limit: refused without allocating or mapping 2 GiB.
      {"BeyondTheLimit",
       [](const ScratchFolder& f) {
         Write(f.File("huge.bin"), {});
         std::filesystem::resize_file(f.File("huge.bin"), kLimit + 1);  // sparse
         return f.File("huge.bin");
       },
       EFBIG, Bytes(), false},
  };
}

TEST(MappedFileTest, ViewsAWholeFileOrGivesTheErrorNumber) {
  for (const OpenCase& c : OpenCases()) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string path = c.make(folder);
    platform::MappedFile view;
    // An earlier view is released whatever the outcome of the next one.
    Write(folder.File("earlier.bin"), Pattern(5000));
    ASSERT_EQ(view.Open(folder.File("earlier.bin"), kLimit), 0);
    EXPECT_EQ(view.Open(path, kLimit), c.error);
    // On a failure the expected content is empty, so the 5000 bytes of earlier.bin must no longer
    // be visible.
    EXPECT_EQ(ViewBytes(view), c.content);
    EXPECT_EQ(view.IsMapped(), c.mapped);
  }
}

TEST(MappedFileTest, ReadWholeFileGivesTheSameBytesAndErrors) {
  for (const OpenCase& c : OpenCases()) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string path = c.make(folder);
    // The buffer starts with 3000 bytes, so ReadWholeFile must replace its contents rather than
    // add to them.
    Bytes out = Pattern(3000);
    EXPECT_EQ(platform::ReadWholeFile(path, kLimit, out), c.error);
    EXPECT_EQ(out, c.content);
    if (c.error != 0) {
      // A capacity under 64 KiB after a failure shows that no room was reserved for the file, as
      // the 2 GiB case would otherwise need.
      EXPECT_LT(out.capacity(), 0x10000u);
    }
  }
}

TEST(MappedFileTest, LimitIsTheLargestSizeAccepted) {
  ScratchFolder folder;
  const std::string path = folder.File("ten.bin");
  Write(path, Pattern(10));
  platform::MappedFile view;
  Bytes out;
  // A size equal to the limit is accepted and a size one past it is refused; a refused open leaves
  // the view empty.
  EXPECT_EQ(view.Open(path, 10), 0);
  EXPECT_EQ(view.Size(), 10u);
  EXPECT_EQ(platform::ReadWholeFile(path, 10, out), 0);
  EXPECT_EQ(view.Open(path, 9), EFBIG);
  EXPECT_EQ(view.Size(), 0u);
  EXPECT_EQ(platform::ReadWholeFile(path, 9, out), EFBIG);
}

// The view shows the file as it is when opened, not as it was when it was listed.
TEST(MappedFileTest, EachOpenTakesTheFileAsItNowIs) {
  ScratchFolder folder;
  const std::string path = folder.File("m.bin");
  platform::MappedFile view;
  // One view is reopened as the file shrinks, empties and grows again, so no size from an earlier
  // open may linger.
  for (std::size_t size : {100000u, 10u, 0u, 70000u}) {
    SCOPED_TRACE(size);
    const Bytes content = Pattern(size);
    Write(path, content);
    ASSERT_EQ(view.Open(path, kLimit), 0);
    EXPECT_EQ(ViewBytes(view), content);
  }
}

TEST(MappedFileTest, MovedViewKeepsItsBytes) {
  ScratchFolder folder;
  const Bytes content = Pattern(9000);
  Write(folder.File("m.bin"), content);
  platform::MappedFile first;
  ASSERT_EQ(first.Open(folder.File("m.bin"), kLimit), 0);
  platform::MappedFile second(std::move(first));
  EXPECT_EQ(first.Size(), 0u);  // NOLINT(bugprone-use-after-move): a moved-from view is empty
  EXPECT_EQ(ViewBytes(second), content);
  platform::MappedFile third;
  third = std::move(second);
  EXPECT_EQ(ViewBytes(third), content);
  // Close empties the view: size 0 and no data pointer.
  third.Close();
  EXPECT_EQ(third.Size(), 0u);
  EXPECT_EQ(third.Data(), nullptr);
}

// Kernel attribute files claim a page-sized length, refuse to be mapped and hold less:
// the view falls back to reading and ends where the file really ends.
TEST(MappedFileTest, FileThatCannotBeMappedIsRead) {
  const std::string path = "/sys/kernel/address_bits";
  std::ifstream probe(path, std::ios::binary);
  // The test runs only where the kernel provides this file.
  if (!probe) GTEST_SKIP() << path << " is not available here";
  const Bytes expected((std::istreambuf_iterator<char>(probe)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(expected.empty());

  platform::MappedFile view;
  ASSERT_EQ(view.Open(path, kLimit), 0);
  EXPECT_FALSE(view.IsMapped());
  EXPECT_EQ(ViewBytes(view), expected);
  Bytes out;
  EXPECT_EQ(platform::ReadWholeFile(path, kLimit, out), 0);
  EXPECT_EQ(out, expected);
}

}  // namespace
