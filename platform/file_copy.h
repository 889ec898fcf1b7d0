#pragma once
// A copy of a file under a new name, for backups that must stay what they are when the
// original is later written in place (a second link to the file would change with it).
#include <string>

namespace platform {

// Copies the file `from` names (a link is followed) to `to`, which must not exist yet: an
// existing `to` (also a link, even a broken one) fails with EEXIST and is left alone. The copy
// keeps the original's permissions and modification time, so that it shows when the bytes it
// holds were written. The copy is on disk when this returns 0; on any other failure the error
// number is returned and no partial copy is left.
int CopyToNewFile(const std::string& from, const std::string& to);

// Whether CopyToNewFile(from, to) would succeed now, for a dry run: the copy is made and
// removed again, so that it meets every reason a copy fails (a name too long, a read-only
// folder or volume, a full disk) as the copy itself would.
int TryCopyToNewFile(const std::string& from, const std::string& to);

// Whether the entry named `path` can stand as an earlier copy: 0 for a file of its own (not a
// link, which could lead to the very file the copy keeps), ENOENT when there is no entry,
// EISDIR for a folder, EEXIST for anything else (a link, a broken one included, a device).
int EarlierCopyAt(const std::string& path);

}  // namespace platform
