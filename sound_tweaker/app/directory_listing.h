#pragma once
// What the file list shows for a folder: its sub-folders (with the "<dir>  " prefix, the
// parent ".." included, "." and hidden entries left out), then its .ogg files.
#include <QString>
#include <QStringList>

inline const QString kDirPrefix = QStringLiteral("<dir>  ");

// Entries of `folder` in list order. Each group is sorted by name, byte by byte,
// so the listing does not depend on the file system's enumeration order.
QStringList ListDirectoryEntries(const QString& folder);

// Whether `name` ends in ".ogg", letter case ignored (what the listing shows as a sound).
bool HasOggExtension(const QString& name);

// Whether a file name is reselected after a refresh: longer than four characters and its
// first ".ogg" (letter case significant) at its very end.
bool IsReselectableSoundName(const QString& name);
