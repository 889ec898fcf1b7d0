#pragma once
// The sound files of show, check and export, handed over one at a time while the -r folders
// are still being walked on a second thread: the heads of the first files are read meanwhile.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "cli_support/parsed_args.h"
#include "sound_walk_ahead.h"

namespace kelbrin::cli {

class SoundFileStream {
 public:
  // The files and checks of SoundFilesOf: throws UsageError for a -r value that is not a
  // folder, or when no file and no folder were given, before any walk begins.
  SoundFileStream(const cli_support::ParsedArgs& parsed, std::vector<std::string> operands);

  // The next file in SoundFilesOf's order, false after the last. A folder that could not be
  // listed, and a walk broken off, are reported on stderr as they come; Failed() then tells.
  bool Next(std::string& path);
  bool Failed() const { return failed_; }

 private:
  std::vector<WalkFind> finds_;
  std::size_t next_ = 0;
  bool walkEnded_ = true;
  bool failed_ = false;
  std::unique_ptr<SoundWalkAhead> walk_;
};

}  // namespace kelbrin::cli
