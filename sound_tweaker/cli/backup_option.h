#pragma once
// The --backup option of the commands that write sounds. "--backup" keeps FILE.bak when none
// exists yet and says so when an older one is kept; "--backup=new" makes FILE.bak the state
// just before this write, replacing an older one only once the write has succeeded.
#include <string>

#include "commands.h"

namespace kelbrin::cli {

enum class BackupMode { None, KeepOlder, New };

// The option as given; a value other than "new" is a usage error.
BackupMode BackupModeOf(const ParsedArgs& parsed);

struct PreparedBackup {
  BackupMode mode = BackupMode::None;
  std::string backup;    // FILE.bak
  std::string setAside;  // where an older .bak waits while --backup=new writes
  bool olderExists = false;
  bool dryRun = false;
};

// Looks for an older FILE.bak before a write; with BackupMode::New moves it aside, so that
// the write makes a fresh one (not on a dry run).
PreparedBackup PrepareBackup(const std::string& path, BackupMode mode, bool dryRun);

// After the write: the older .bak set aside is removed when the file was written and put back
// otherwise. Returns what to add to the file's line: "; older FILE.bak kept", "; FILE.bak
// replaced" (on a dry run "would be ..."), or nothing.
std::string FinishBackup(const PreparedBackup& prepared, bool written);

}  // namespace kelbrin::cli
