/*
 * Turns typed text into path bytes, starting from a root or the shown folder and appending one
 * resolved part at a time. Each part goes through EntryName, which first checks on disk for the
 * bytes as typed, then lists the folder for an entry whose shown name matches.
 */
#include "TypedPath.h"

#include <QDir>
#include <QRegularExpression>
#include <utility>
#include <vector>

#include "PathText.h"
#include "platform/folder_listing.h"
#include "platform/folder_tree.h"
#include "platform/path_kind.h"
#include "platform/paths.h"
#include "qt_support/qt_paths.h"

namespace {

// The entry of `folder` named `part`: its bytes as typed when they name one, else the one
// whose name reads as `part`.
std::string EntryName(const std::string& folder, const QString& part) {
  const std::string typed = qt_support::PathFromQString(part);
  if (platform::EntryExists(platform::JoinPath(folder, typed))) return typed;
  std::vector<platform::ListedEntry> listed;
  platform::ListFolder(folder, listed);
  for (platform::ListedEntry& entry : listed) {
    // The first entry whose shown text equals the part wins; with no match the typed bytes are
    // kept, so the path may name nothing.
    if (ShownText(entry.name) == part) return std::move(entry.name);
  }
  return typed;
}

// Where an absolute text starts, with the rest of it; false for a relative one.
bool SplitRoot(QString& text, std::string& root) {
#ifdef _WIN32
  static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:[\\\\/]?"));
  if (const auto match = drive.match(text); match.hasMatch()) {
    // Only the drive letter and colon form the root; the separator matched after them is removed
    // with them, so "C:/x" leaves "x".
    root = platform::ListedFolder(qt_support::PathFromQString(text.left(2)));
    text.remove(0, match.capturedLength());
    return true;
  }
  return false;
#else
  if (!text.startsWith(u'/')) return false;
  root = "/";
  return true;
#endif
}

}  // namespace

std::string TypedPath(const std::string& folder, const QString& typed) {
  QString text = typed.trimmed();
  if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
    text = text.mid(1, text.size() - 2);
#ifndef _WIN32
  if (text == u'~' || text.startsWith(QStringLiteral("~/"))) text = QDir::homePath() + text.mid(1);
#endif
  std::string path;
  if (!SplitRoot(text, path)) path = folder;
#ifdef _WIN32
  static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
#else
  static const QRegularExpression separators(QStringLiteral("/"));
#endif
  for (const QString& part : text.split(separators, Qt::SkipEmptyParts)) {
    if (part == u'.') continue;
    if (part == QStringLiteral("..")) {
      // A ".." at the root or on an empty path is dropped, so "/../a" gives "/a".
      if (!platform::IsFolderRoot(path) && !path.empty()) path = platform::ParentFolder(path);
      continue;
    }
    path = platform::JoinPath(path, EntryName(path, part));
  }
  return platform::NativePath(path);
}
