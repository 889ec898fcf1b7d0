#pragma once
// The --backup option of the commands that write sounds. "--backup" keeps FILE.bak when none
// exists yet and says so when an older one is kept; "--backup=new" makes FILE.bak the state
// just before this write, replacing an older one only once the write has succeeded. A backup
// that cannot be made, for any reason, stops the write; an older FILE.bak counts only when it
// is a file of its own (a folder or a link in its place is neither kept nor moved).
#include <optional>
#include <string>

#include "commands.h"
#include "record_update.h"

namespace kelbrin::cli {

enum class BackupMode { None, KeepOlder, New };

// The option as given; a value other than "new" is a usage error.
BackupMode BackupModeOf(const ParsedArgs& parsed);

struct BackedUpUpdate {
  RecordUpdateResult result;
  // What to add to the file's line: "; the older FILE.bak is kept", "; FILE.bak replaced"
  // (on a dry run "would ..."), or nothing.
  std::string note;
};

// UpdateRecordFile with the backup `mode` asks for. With BackupMode::New an older FILE.bak is
// moved aside for the write and removed once the file is written, put back otherwise; on a dry
// run the move is checked by a copy under the name it would take, made and removed again. The
// run holds its turn at the file's folder throughout (platform::FolderTurn).
BackedUpUpdate UpdateWithBackup(const std::string& path,
                                const std::optional<RecordChanges>& changes, BackupMode mode,
                                bool dryRun);

}  // namespace kelbrin::cli
