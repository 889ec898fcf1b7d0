#pragma once
// What a file looked like when a program read it: enough to tell, before writing it back,
// whether another program changed, replaced or deleted it in the meantime.
#include <cstdint>
#include <string>

namespace platform {

struct FileStamp {
  bool Exists = false;
  std::uint64_t Size = 0;
  std::int64_t Modified = 0;  // last modification, in the system's own units
  // The file's identity on its volume: a file replaced by a rename is another file.
  std::uint64_t Volume = 0;
  std::uint64_t Index = 0;

  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file `path` names (a link is followed). A missing file, or one that
// cannot be examined, has Exists false.
FileStamp StampOf(const std::string& path);

}  // namespace platform
