#pragma once
// The folder walk of the texture dump: which files of a tree count as models, and in what order.
#include <functional>
#include <string>
#include <string_view>

// Whether a file name counts as a model: it ends with ".ogf" in any case.
bool IsModelName(std::string_view name);

// Calls `onModel` with the path of every "*.ogf" entry under `folder` (name matched without
// regard to case), each folder's subfolders first, then its own models. Folders whose names
// begin with a dot and links to folders are not entered; a folder that cannot be listed adds
// nothing. `onModel` returns false to end the walk; the result is false when it did.
// `keepWalking`, when given, is asked before each folder is listed (the first one too) and
// ends the walk the same way: a tree of folders without models can be stopped between them.
bool FindOGFFiles(const std::string& folder,
                  const std::function<bool(const std::string&)>& onModel,
                  const std::function<bool()>& keepWalking = {});
