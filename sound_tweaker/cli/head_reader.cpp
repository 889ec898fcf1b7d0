#include "head_reader.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#endif

namespace kelbrin::cli {

#if defined(__unix__) || defined(__APPLE__)

namespace {

// Files come sorted, so most share their folder with the one before: each is opened relative
// to that folder, kept open, and the system looks up one name instead of the whole path.
class PosixHeadFile final : public HeadFile {
 public:
  ~PosixHeadFile() override {
    Close();
    if (folderFd_ >= 0) ::close(folderFd_);
  }

  bool Open(const std::string& path) override {
    const std::size_t slash = path.find_last_of('/');
    const bool hasName = slash == std::string::npos || slash + 1 < path.size();
    const int folder =
        hasName ? FolderOf(slash == std::string::npos ? std::string(".")
                                                      : path.substr(0, slash == 0 ? 1 : slash))
                : -1;
    if (folder >= 0) {
      const char* name = path.c_str() + (slash == std::string::npos ? 0 : slash + 1);
      fd_ = ::openat(folder, name, O_RDWR | O_CLOEXEC);
    } else {
      fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    }
    return fd_ >= 0;
  }

  int64_t Size() override {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return -1;
    if (S_ISREG(info.st_mode)) return static_cast<int64_t>(info.st_size);
    // Anything else answers as a stream would: by seeking, which a pipe refuses.
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    if (end < 0 || ::lseek(fd_, 0, SEEK_SET) != 0) return -1;
    return static_cast<int64_t>(end);
  }

  std::size_t Read(uint8_t* to, std::size_t count) override {
    std::size_t done = 0;
    while (done < count) {
      const ssize_t got = ::read(fd_, to + done, count - done);
      if (got == 0) break;
      if (got < 0) {
        if (errno == EINTR) continue;
        throw std::system_error(errno, std::generic_category(), "reading a sound's head");
      }
      done += static_cast<std::size_t>(got);
    }
    return done;
  }

  void Close() override {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  // The folder open for lookups only, or -1 (then the whole path is opened).
  int FolderOf(const std::string& folder) {
    if (folder == folderPath_ && folderFd_ >= 0) return folderFd_;
    if (folderFd_ >= 0) ::close(folderFd_);
#ifdef O_PATH
    constexpr int kLookupOnly = O_PATH;
#else
    constexpr int kLookupOnly = O_RDONLY;
#endif
    folderFd_ = ::open(folder.c_str(), kLookupOnly | O_DIRECTORY | O_CLOEXEC);
    folderPath_ = folder;
    return folderFd_;
  }

  int fd_ = -1;
  int folderFd_ = -1;
  std::string folderPath_;
};

}  // namespace

SoundHeadReader MakeHeadReader() { return SoundHeadReader(std::make_unique<PosixHeadFile>()); }

#else

SoundHeadReader MakeHeadReader() { return SoundHeadReader(); }

#endif

}  // namespace kelbrin::cli
