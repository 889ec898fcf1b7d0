#pragma once
// Where the window's Help finds Kelbrin_Help.txt.
#include <QString>

// programDir ends with a separator. The file beside the program (the build tree, and a
// program copied to a folder of its own) comes first, then the installed data folder
// (share/<package>/ next to the program's bin/). When neither exists, the path beside the
// program, so that the "could not find" message names the expected place.
QString HelpFilePath(const QString& programDir);
