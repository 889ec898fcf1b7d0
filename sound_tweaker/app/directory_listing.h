#pragma once
// What the file list shows for a folder: its sub-folders (with the "<dir>  " prefix, the
// parent ".." included, "." and hidden entries left out), then its .ogg files.
#include <QString>
#include <QStringList>
#include <optional>

#include "sound_controller.h"

// The core's prefix of folder entries, as the list shows it.
inline const QString kDirPrefix = QString::fromUtf8(kelbrin::kDirPrefix);

// Entries of `folder` in list order. Each group is sorted by name, byte by byte,
// so the listing does not depend on the file system's enumeration order.
QStringList ListDirectoryEntries(const QString& folder);

// Whether a file name is reselected after a refresh (kelbrin::IsReselectableName).
bool IsReselectableSoundName(const QString& name);

// The sub-folder `name` of `folder` ("..": its parent) as the system names it once entered
// (links and ".." resolved, the system's separators), or nothing when it cannot be entered.
std::optional<QString> EnterableFolder(const QString& folder, const QString& name);
