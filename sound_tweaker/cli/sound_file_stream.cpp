/*
 * Hands out the files to work on one at a time: first the operands as given, then the finds of a
 * folder walk that runs ahead, taken from it in batches. finds_ holds the current batch and next_
 * the position in it. When a batch runs out, Next clears it and asks walk_->Take for the next one,
 * until Take says the walk has ended. Unlisted folders and a walk that throws are reported on
 * stderr, and each sets failed_.
 */
#include "sound_file_stream.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "cli_support/printed_text.h"
#include "commands.h"
#include "platform/file_ops.h"

namespace kelbrin::cli {

SoundFileStream::SoundFileStream(const cli_support::ParsedArgs& parsed,
                                 std::vector<std::string> operands) {
  const std::vector<std::string> folders = parsed.All("-r");
  CheckSoundFolders(folders, operands);
  // Operands go into finds_ with unlisted 0, so Next hands them out first, on the same path as
  // walk finds.
  for (std::string& operand : operands) finds_.push_back({std::move(operand), {}});
  if (!folders.empty()) {
    // walkEnded_ starts true, so with no folders Next returns false once the operands are used up
    // and never touches walk_.
    walkEnded_ = false;
    walk_ = WalkSoundFoldersAhead(folders);
  }
}

bool SoundFileStream::Next(std::string& path) {
  for (;;) {
    if (next_ < finds_.size()) {
      WalkFind& find = finds_[next_++];
      if (find.unlisted == 0) {
        path = std::move(find.path);
        return true;
      }
      ReportProblem(find.path, "folder not listed: " + platform::SystemMessage(find.unlisted));
      failed_ = true;
      // An unlisted folder is not a file to hand out, so the loop moves on to the next find.
      continue;
    }
    if (walkEnded_) return false;
    // A batch that comes with the end is still handed out, because the loop checks finds_ before
    // walkEnded_.
    finds_.clear();
    next_ = 0;
    try {
      walkEnded_ = walk_->Take(finds_);
    } catch (const std::exception& error) {
      cli_support::Print(stderr, "kelbrin-cli: the folder walk broke off: %s\n", error.what());
      // Setting walkEnded_ makes every later Next return false without calling the broken walk
      // again.
      walkEnded_ = true;
      failed_ = true;
      return false;
    } catch (...) {
      cli_support::Print(stderr, "kelbrin-cli: the folder walk broke off\n");
      walkEnded_ = true;
      failed_ = true;
      return false;
    }
  }
}

}  // namespace kelbrin::cli
