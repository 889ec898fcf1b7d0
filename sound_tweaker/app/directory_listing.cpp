#include "directory_listing.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "byte_utils/ascii_case.h"
#include "platform/file_ops.h"
#include "platform/paths.h"
#include "platform/qt_paths.h"

namespace fs = std::filesystem;

namespace {

bool IsRootFolder(const fs::path& folder) {
  std::error_code error;
  const fs::path absolute = fs::absolute(folder, error);
  return !error && absolute.relative_path().empty();
}

}  // namespace

bool IsReselectableSoundName(const QString& name) {
  return kelbrin::IsReselectableName(platform::PathFromQString(name));
}

QStringList ListDirectoryEntries(const QString& folder) {
  const fs::path root(platform::PathFromUtf8(platform::PathFromQString(folder)));
  std::vector<std::string> folders;
  std::vector<std::string> sounds;

  std::error_code error;
  for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    const fs::path& path = it->path();
    if (platform::IsHiddenEntry(path)) continue;
    std::error_code status_error;
    const bool is_folder = it->is_directory(status_error);
    if (status_error) continue;
    const std::string name = platform::Utf8FromPath(path.filename());
    if (is_folder) {
      folders.push_back(name);
    } else if (byte_utils::HasExtension(name, ".ogg")) {
      sounds.push_back(name);
    }
  }
  std::sort(folders.begin(), folders.end());
  std::sort(sounds.begin(), sounds.end());

  QStringList entries;
  // The parent entry leads upwards; the top of the file system has nowhere to go.
  if (!IsRootFolder(root)) entries << kDirPrefix + QStringLiteral("..");
  for (const std::string& name : folders) entries << kDirPrefix + platform::QStringFromPath(name);
  for (const std::string& name : sounds) entries << platform::QStringFromPath(name);
  return entries;
}

std::optional<QString> EnterableFolder(const QString& folder, const QString& name) {
  const QFileInfo entry(QDir(folder).filePath(name));
  if (!entry.isDir()) return std::nullopt;
#ifndef Q_OS_WIN
  if (!entry.isExecutable()) return std::nullopt;  // a folder that may not be entered
#endif
  const QString resolved = entry.canonicalFilePath();
  if (resolved.isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(resolved);
}
