#pragma once
// Writing a file in place, so that it keeps its identity: a file with more than one name (hard
// links, as a mod deployed by links has), one whose folder allows no new file (a read-only
// deployed folder), one whose owner or group a replacement could not be given. A rename would
// give the name a new file: the other names would keep the old bytes, or the file would lose
// its owner.
//
// The old bytes are first copied and put on disk under a name fixed for the file: beside it,
// or in the system's temporary folder when its folder allows no new file. A failed write puts
// them back; a write killed part-way (power, SIGKILL) leaves the copy, which the next write of
// the file finds and puts back before anything else.
#include <cstddef>
#include <optional>

#include "platform/native_file.h"

namespace platform {

class InPlaceWrite {
 public:
  InPlaceWrite() = default;
  ~InPlaceWrite();
  InPlaceWrite(const InPlaceWrite&) = delete;
  InPlaceWrite& operator=(const InPlaceWrite&) = delete;

  // Takes the open `target` (reached by `path`, for reading and writing) and makes the empty file
  // its old bytes will be kept in. Returns 0 or the error; when no copy can be made because the
  // target's folder refuses one and so does the temporary folder, the folder's error.
  int Prepare(NativeFile target, const SystemPathString& path);
  // Keeps the old bytes, writes `bytes` in place and removes the copy; a failed write puts the
  // old bytes back. Returns 0 or the error. Only when even putting back fails is the copy left,
  // as the one complete copy of the old bytes.
  int Commit(const void* bytes, std::size_t size);

 private:
  NativeFile target_, copy_;
  SystemPathString path_, copyTemporary_, copyFixed_;
};

// The copy of `path`'s old bytes an interrupted write left, if one is there (named in `found`
// when given): when `putBack`, its bytes are written back into the file and it is removed
// (kOldBytesPutBack), else it is only reported (kOldBytesLeftByInterruptedWrite). 0 when there
// is none, else the error.
int RecoverInterruptedWrite(const SystemPathString& path, bool putBack,
                            SystemPathString* found = nullptr);

// When the open file `target` (reached by `path`) has more than one name, writes `bytes` in
// place (InPlaceWrite) and returns 0 or the error. Returns nothing, having written nothing,
// when the file has a single name.
std::optional<int> WriteInPlaceWhenLinked(NativeFile& target, const SystemPathString& path,
                                          const void* bytes, std::size_t size);

}  // namespace platform
