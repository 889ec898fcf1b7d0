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

class PosixHeadFile final : public HeadFile {
 public:
  ~PosixHeadFile() override { Close(); }

  bool Open(const std::string& path) override {
    fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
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
  int fd_ = -1;
};

}  // namespace

SoundHeadReader MakeHeadReader() { return SoundHeadReader(std::make_unique<PosixHeadFile>()); }

#else

SoundHeadReader MakeHeadReader() { return SoundHeadReader(); }

#endif

}  // namespace kelbrin::cli
