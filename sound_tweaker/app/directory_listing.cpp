/*
 * Builds the file list's entries from the platform listing of one folder. Hidden entries are
 * dropped, then the rest are split into folders and .ogg files. Each group is sorted and given in
 * a fixed order: ".." first (except at the root), prefixed folders next, sounds last.
 * EnterableFolder turns a listed name back into the resolved, native path of a folder that can be
 * entered.
 */
#include "directory_listing.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "byte_utils/ascii_case.h"
#include "platform/folder_listing.h"
#include "platform/paths.h"
#include "qt_support/qt_paths.h"

namespace fs = std::filesystem;

namespace {

// A root such as "/" or "C:\" has an empty relative part. If the absolute path cannot be formed,
// the folder counts as not a root, and ".." is still listed.
bool IsRootFolder(const fs::path& folder) {
  std::error_code error;
  const fs::path absolute = fs::absolute(folder, error);
  return !error && absolute.relative_path().empty();
}

}  // namespace

bool IsReselectableSoundName(const QString& name) {
  return kelbrin::IsReselectableName(qt_support::PathFromQString(name));
}

QStringList ListDirectoryEntries(const QString& folder) {
  const std::string root = qt_support::PathFromQString(folder);
  std::vector<std::string> folders;
  std::vector<std::string> sounds;

  // A listing that fails or breaks off shows what it gave.
  std::vector<platform::ListedEntry> listed;
  platform::ListFolder(root, listed);
  for (platform::ListedEntry& entry : listed) {
    if (entry.isHidden) continue;
    // The folder test comes first, so an entry that leads to a folder is never listed as a sound,
    // even if its name ends in .ogg.
    if (entry.leadsToFolder) {
      folders.push_back(std::move(entry.name));
    } else if (entry.isFile && byte_utils::HasExtension(entry.name, ".ogg")) {
      sounds.push_back(std::move(entry.name));
    }
  }
  // std::string compares bytes, so in ASCII upper case sorts before lower case: "Zeta" comes
  // before "alpha".
  std::sort(folders.begin(), folders.end());
  std::sort(sounds.begin(), sounds.end());

  QStringList entries;
  // The parent entry leads upwards; the top of the file system has nowhere to go.
  if (!IsRootFolder(platform::PathFromUtf8(root))) entries << kDirPrefix + QStringLiteral("..");
  for (const std::string& name : folders) entries << kDirPrefix + qt_support::QStringFromPath(name);
  for (const std::string& name : sounds) entries << qt_support::QStringFromPath(name);
  return entries;
}

std::optional<QString> EnterableFolder(const QString& folder, const QString& name) {
  // QFileInfo::isDir follows symbolic links, so a link to a folder counts as a folder.
  const QFileInfo entry(QDir(folder).filePath(name));
  if (!entry.isDir()) return std::nullopt;
#ifndef Q_OS_WIN
  // Without search (execute) permission a directory cannot be entered, so it is refused here
  // instead of failing later.
  if (!entry.isExecutable()) return std::nullopt;  // a folder that may not be entered
#endif
  // canonicalFilePath resolves links and "..", and returns an empty string when the path does not
  // exist.
  const QString resolved = entry.canonicalFilePath();
  if (resolved.isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(resolved);
}
