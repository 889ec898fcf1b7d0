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

enum class SinceRead { kUnchanged, kChanged, kGone };

// How the file `path` names stands against `read`, its stamp from before it was read: what the
// command-line tools ask just before they replace a file, so that another run's write made
// meanwhile is refused rather than silently lost.
// In a test build (MODTOOLS_TEST_HOOKS), for the tests that run the tools as processes: with
// MODTOOLS_TEST_WRITE_BEFORE_CHECK naming a file, that file's bytes are first written over
// `path`, as another run would write them between the read and this check.
SinceRead CompareWithRead(const std::string& path, const FileStamp& read);

// A run's turn at the folder of a file it reads in order to replace it, held from before the read
// until the replace: a second run of either command-line tool on a file of that folder waits for
// it, then reads what the first wrote, so that both edits are kept (the stamp check alone cannot
// see a write that lands between its check and its own replace). An advisory lock on the folder
// on POSIX systems; on Windows nothing is held, and the stamp check is the only guard.
class FolderTurn {
 public:
  FolderTurn() = default;
  ~FolderTurn();
  FolderTurn(const FolderTurn&) = delete;
  FolderTurn& operator=(const FolderTurn&) = delete;

  // Gives back the turn held, if any, then waits for the turn at the folder of `path`. A folder
  // that cannot be opened gives no turn: the stamp check still guards the write.
  void Take(const std::string& path);
  void Release();

 private:
  int folder_ = -1;
};

}  // namespace platform
