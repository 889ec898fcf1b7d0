#include "backup_option.h"

#include <filesystem>

#include "platform/file_ops.h"
#include "platform/path_kind.h"
#include "platform/paths.h"

namespace kelbrin::cli {

BackupMode BackupModeOf(const ParsedArgs& parsed) {
  if (!parsed.Has("--backup")) return BackupMode::None;
  const std::string value = parsed.Last("--backup");
  if (value.empty()) return BackupMode::KeepOlder;
  if (value == "new") return BackupMode::New;
  throw UsageError("--backup takes no value or 'new', not '" + value + "'");
}

PreparedBackup PrepareBackup(const std::string& path, BackupMode mode, bool dryRun) {
  PreparedBackup prepared;
  prepared.mode = mode;
  prepared.dryRun = dryRun;
  if (mode == BackupMode::None) return prepared;
  prepared.backup = path + ".bak";
  prepared.olderExists = platform::EntryExists(prepared.backup);
  if (mode != BackupMode::New || !prepared.olderExists || dryRun) return prepared;
  // A name no other file has: the write's own .bak takes the usual one meanwhile.
  for (int attempt = 0; attempt < 100 && prepared.setAside.empty(); ++attempt) {
    const std::string candidate = prepared.backup + ".older" + std::to_string(attempt);
    if (platform::RenameNoReplace(prepared.backup, candidate) == 0) prepared.setAside = candidate;
  }
  return prepared;
}

std::string FinishBackup(const PreparedBackup& prepared, bool written) {
  if (!prepared.olderExists) return {};
  if (prepared.mode == BackupMode::KeepOlder) {
    return (prepared.dryRun ? "; would keep the older " : "; the older ") + prepared.backup +
           (prepared.dryRun ? "" : " is kept");
  }
  if (prepared.dryRun) return "; would replace " + prepared.backup;
  if (prepared.setAside.empty()) return "; the older " + prepared.backup + " is kept (it could not be moved)";
  std::error_code ec;
  if (written) {
    std::filesystem::remove(platform::PathFromUtf8(prepared.setAside), ec);
    return "; " + prepared.backup + " replaced";
  }
  // The write failed and removed the .bak it made, if any: the older one goes back.
  platform::RenameNoReplace(prepared.setAside, prepared.backup);
  return {};
}

}  // namespace kelbrin::cli
