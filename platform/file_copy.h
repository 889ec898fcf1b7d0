#pragma once
// A copy of a file under a new name, for backups that must stay what they are when the
// original is later written in place (a second link to the file would change with it).
#include <string>

namespace platform {

// Copies the file `from` names (a link is followed) to `to`, which must not exist yet: an
// existing `to` (also a link, even a broken one) fails with EEXIST and is left alone. The copy
// is on disk when this returns 0; on any other failure the error number is returned and no
// partial copy is left.
int CopyToNewFile(const std::string& from, const std::string& to);

}  // namespace platform
