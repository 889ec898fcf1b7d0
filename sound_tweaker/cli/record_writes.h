#pragma once
// The run of set, copy and fix over many files: each file given its record (or only mended),
// one line per file written or failed, the unchanged ones with --verbose, then the summary.
#include <optional>
#include <string>
#include <vector>

#include "backup_option.h"
#include "commands.h"
#include "record_update.h"

namespace kelbrin::cli {

struct WriteOptions {
  BackupMode backup = BackupMode::None;
  bool dryRun = false;
  bool verbose = false;
};

// --backup[=new], --dry-run and --verbose as given.
WriteOptions WriteOptionsOf(const ParsedArgs& parsed);

// Gives every file `changes` (nothing: the record stays as found, only a wrong checksum or a
// missing record is mended) and reports as described above. Returns the exit status.
int UpdateFiles(const std::vector<std::string>& files, const std::optional<RecordChanges>& changes,
                const WriteOptions& options);

// Why no file could take the values: a volume outside 0.0 to 2.0, a negative distance, a
// maximum below the minimum when both are given; nothing when some file could. Values are
// named as options ("--volume") or as columns ("volume").
std::optional<std::string> InvalidForEveryFile(const RecordChanges& changes, bool asOptions);

}  // namespace kelbrin::cli
