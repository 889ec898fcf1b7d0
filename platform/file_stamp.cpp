/*
 * Records enough of a file (size, modification time, volume and index) to tell later whether it
 * was changed, replaced or deleted, and gives runs turns at a file's folder. A caller takes
 * StampOf before reading, then CompareWithRead just before replacing, which stamps the file again
 * and compares. FolderTurn is meant to be held across that read and replace; on POSIX it is an
 * exclusive flock on the folder, on Windows it does nothing.
 */
#include "platform/file_stamp.h"

#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/file_ops.h"
#include "platform/file_reader.h"
#include "platform/folder_tree.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/windows_text.h"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace platform {

#ifndef _WIN32

FileStamp StampOf(const std::string& path) {
  FileStamp stamp;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return stamp;
  stamp.Exists = true;
  stamp.Size = static_cast<std::uint64_t>(st.st_size);
  // Seconds and nanoseconds become one count: 5 s and 20 ns give 5000000020.
  stamp.Modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  stamp.Volume = static_cast<std::uint64_t>(st.st_dev);
  stamp.Index = static_cast<std::uint64_t>(st.st_ino);
  return stamp;
}

#else

FileStamp StampOf(const std::string& path) {
  FileStamp stamp;
  // Opened without access rights, so a file another program holds can still be examined.
  HANDLE file = CreateFileW(windows::WideFromUtf8(path).c_str(), 0,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return stamp;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  // A folder, or a file whose information cannot be read, keeps the empty stamp with Exists false.
  if (!known || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return stamp;
  stamp.Exists = true;
  stamp.Size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  const std::uint64_t ticks =
      (static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
      info.ftLastWriteTime.dwLowDateTime;
  stamp.Modified = static_cast<std::int64_t>(ticks);  // 100 ns since 1601
  stamp.Volume = info.dwVolumeSerialNumber;
  stamp.Index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return stamp;
}

#endif

namespace {

// Only in test builds; otherwise the body is empty and the check sees the file as it is.
void WriteAsAnotherRunWould([[maybe_unused]] const std::string& path) {
#ifdef MODTOOLS_TEST_HOOKS
  const char* source = std::getenv("MODTOOLS_TEST_WRITE_BEFORE_CHECK");
  if (source == nullptr || *source == '\0') return;
  std::vector<std::uint8_t> bytes;
  if (ReadWholeFile(source, std::numeric_limits<std::uint64_t>::max(), bytes) == 0) {
    ReplaceFileContents(path, bytes.data(), bytes.size());
  }
#endif
}

}  // namespace

SinceRead CompareWithRead(const std::string& path, const FileStamp& read) {
  WriteAsAnotherRunWould(path);
  const FileStamp now = StampOf(path);
  // Every field takes part, so a file renamed over the old one differs by Index and counts as
  // changed, and one missing both times counts as unchanged.
  if (now == read) return SinceRead::kUnchanged;
  return now.Exists ? SinceRead::kChanged : SinceRead::kGone;
}

FolderTurn::~FolderTurn() { Release(); }

#ifndef _WIN32

void FolderTurn::Take(const std::string& path) {
  Release();
  const std::string parent = ParentFolder(path);
  const bool rooted = !path.empty() && path.front() == '/';
  // With no parent part, a rooted path locks "/" and a bare name locks ".".
  const std::string folder = !parent.empty() ? parent : std::string(rooted ? "/" : ".");
  folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) return;
  // A signal that interrupts the wait retries it; any other failure gives up, leaving no turn
  // held.
  while (::flock(folder_, LOCK_EX) != 0) {
    if (errno != EINTR) return Release();
  }
}

void FolderTurn::Release() {
  if (folder_ >= 0) ::close(folder_);  // closing gives the lock back
  folder_ = -1;
}

#else

// Windows holds nothing, so the stamp check is the only guard there.
void FolderTurn::Take(const std::string&) {}

void FolderTurn::Release() {}

#endif

}  // namespace platform
