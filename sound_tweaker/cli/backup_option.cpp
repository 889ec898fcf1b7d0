#include "backup_option.h"

#include <cerrno>
#include <filesystem>

#include "platform/file_copy.h"
#include "platform/file_ops.h"
#include "platform/file_stamp.h"
#include "platform/path_kind.h"
#include "platform/paths.h"
#include "sound_file.h"

namespace kelbrin::cli {

namespace {

struct PreparedBackup {
  BackupMode mode = BackupMode::None;
  std::string backup;        // FILE.bak
  std::string setAside;      // where an older .bak waits while --backup=new writes
  bool olderExists = false;  // an older FILE.bak that is a file of its own
  bool dryRun = false;
  std::optional<messages::Message> problem;  // why the backup asked for cannot be made
};

// A name beside the older .bak that no other entry has, where it waits during the write.
int SetAside(PreparedBackup& prepared, const std::string& original) {
  int error = EEXIST;
  for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
    const std::string candidate = prepared.backup + ".older" + std::to_string(attempt);
    if (platform::EntryExists(candidate)) continue;
    // A dry run copies the sound under that name and removes it again: whatever would stop
    // the move (a name too long, a folder or volume that cannot be written) stops the copy.
    error = prepared.dryRun ? platform::TryCopyToNewFile(original, candidate)
                            : platform::RenameNoReplace(prepared.backup, candidate);
    if (error == 0) prepared.setAside = candidate;
  }
  return error;
}

// Looks at an older FILE.bak before a write; with BackupMode::New moves it aside, so that the
// write makes a fresh one. A folder or link in its place, or an older one that cannot be moved,
// is a problem for --backup=new; --backup leaves such a name to the write, which refuses it.
PreparedBackup PrepareBackup(const std::string& path, BackupMode mode, bool dryRun) {
  PreparedBackup prepared;
  prepared.mode = mode;
  prepared.dryRun = dryRun;
  if (mode == BackupMode::None) return prepared;
  prepared.backup = path + ".bak";
  const int older = platform::EarlierCopyAt(prepared.backup);
  prepared.olderExists = older == 0;
  if (mode != BackupMode::New || older == ENOENT) return prepared;
  const int error = older != 0 ? older : SetAside(prepared, path);
  if (error != 0) prepared.problem = BackupProblemOf(path, error);
  return prepared;
}

// After the write: the older .bak set aside is removed when the file was written and put back
// otherwise. Returns the note for the file's line.
std::string FinishBackup(const PreparedBackup& prepared, bool written) {
  if (!prepared.olderExists) return {};
  if (prepared.mode == BackupMode::KeepOlder) {
    return (prepared.dryRun ? "; would keep the older " : "; the older ") + prepared.backup +
           (prepared.dryRun ? "" : " is kept");
  }
  if (prepared.dryRun) return "; would replace " + prepared.backup;
  if (!written) {
    // The write failed and removed the .bak it made, if any: the older one goes back.
    platform::RenameNoReplace(prepared.setAside, prepared.backup);
    return {};
  }
  std::error_code ec;
  std::filesystem::remove(platform::PathFromUtf8(prepared.setAside), ec);
  if (ec) {
    return "; " + prepared.backup + " replaced; the older one stays as " + prepared.setAside +
           " (" + ec.message() + ")";
  }
  return "; " + prepared.backup + " replaced";
}

}  // namespace

BackupMode BackupModeOf(const ParsedArgs& parsed) {
  if (!parsed.Has("--backup")) return BackupMode::None;
  const std::string value = parsed.Last("--backup");
  if (value.empty()) return BackupMode::KeepOlder;
  if (value == "new") return BackupMode::New;
  throw UsageError("--backup takes no value or 'new', not '" + value + "'");
}

BackedUpUpdate UpdateWithBackup(const std::string& path,
                                const std::optional<RecordChanges>& changes, BackupMode mode,
                                bool dryRun) {
  // From the read to the replace, another run on this folder waits: both edits are kept.
  platform::FolderTurn turn;
  turn.Take(path);
  BackedUpUpdate update;
  const PreparedBackup prepared = PrepareBackup(path, mode, dryRun);
  if (prepared.problem) {
    // Only a file that would be written needs its backup: the others are told as they are.
    update.result = UpdateRecordFile(path, changes, false, true);
    if (update.result.Outcome == UpdateOutcome::WouldWrite) {
      update.result.Outcome = UpdateOutcome::Refused;
      update.result.Report = {*prepared.problem};
    }
    return update;
  }
  update.result = UpdateRecordFile(path, changes, mode != BackupMode::None, dryRun);
  update.note = FinishBackup(prepared, update.result.Outcome == UpdateOutcome::Written);
  return update;
}

}  // namespace kelbrin::cli
