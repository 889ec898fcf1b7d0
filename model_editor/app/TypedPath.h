#pragma once
// A path the user types or pastes into the chooser, as the path bytes it names.
#include <QString>
#include <string>

// `typed` taken from `folder` (the folder shown, native form) unless it is absolute; "~" is
// the home folder on POSIX, "." and ".." are resolved, and surrounding blanks and quotes of a
// pasted path are dropped. A part that names no entry as typed is matched against the
// entries' names as the chooser shows them, so that a name that is not UTF-8 can be typed as
// it reads. The result is in the system's own form; it need not exist.
std::string TypedPath(const std::string& folder, const QString& typed);
