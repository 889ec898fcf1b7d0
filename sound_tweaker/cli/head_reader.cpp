#include "head_reader.h"

#include <cerrno>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>

#include "platform/file_reader.h"

namespace kelbrin::cli {

namespace {

// Files come sorted, so most share their folder with the one before: each is opened by name
// within that folder, kept open, and the system looks up one name instead of the whole path.
// The length comes from the open and the head from one positioned read: two system calls
// fewer per file than the portable stream.
class FolderHeadFile final : public HeadFile {
 public:
  bool Open(const std::string& path) override {
    noLength_ = false;
    position_ = 0;
    // Read-write, as the window opens it: a file the user may not write is refused here.
    constexpr auto kNoLimit = std::numeric_limits<std::uint64_t>::max();
    constexpr auto kAccess = platform::Access::kReadWrite;
    const std::size_t slash = path.find_last_of('/');
    const platform::Folder* folder =
        slash != std::string::npos && slash + 1 < path.size()
            ? FolderOf(std::string_view(path).substr(0, slash == 0 ? 1 : slash))
            : nullptr;
    const int error = folder != nullptr
                          ? file_.OpenIn(*folder, path.substr(slash + 1), kNoLimit, kAccess)
                          : file_.Open(path, kNoLimit, kAccess);
    // A pipe or a device opens but has no length to read up to.
    if (error == ENOTSUP) noLength_ = true;
    return error == 0 || noLength_;
  }

  int64_t Size() override { return noLength_ ? -1 : static_cast<int64_t>(file_.Size()); }

  std::size_t Read(uint8_t* to, std::size_t count) override {
    std::size_t got = 0;
    const int error = file_.ReadAt(position_, to, count, got);
    if (error != 0)
      throw std::system_error(error, std::generic_category(), "reading a sound's head");
    position_ += got;
    return got;
  }

  void Close() override { file_.Close(); }

 private:
  // The folder held open for `path`, or null (then the whole path is opened).
  const platform::Folder* FolderOf(std::string_view path) {
    if (folder_.IsOpen() && folder_.Path() == path) return &folder_;
    return folder_.Open(std::string(path)) == 0 ? &folder_ : nullptr;
  }

  platform::Folder folder_;
  platform::FileReader file_;
  std::uint64_t position_ = 0;
  bool noLength_ = false;
};

}  // namespace

SoundHeadReader MakeHeadReader() { return SoundHeadReader(std::make_unique<FolderHeadFile>()); }

}  // namespace kelbrin::cli
