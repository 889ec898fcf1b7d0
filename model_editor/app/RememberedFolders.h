#pragma once
// The folders the two dialogs start in, kept from one run to the next in the program's
// settings: the folder of the model opened last, and the folder chosen last for the list.
// Paths are the file system's bytes.
#include <string>

namespace RememberedFolders {

std::string OpenFolder();
void SetOpenFolder(const std::string& folder);
std::string DumpFolder();
void SetDumpFolder(const std::string& folder);

}  // namespace RememberedFolders
