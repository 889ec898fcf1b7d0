#pragma once
// Application-wide settings of Kelbrin, made once at start before the window exists.
#include <QStringList>

// The program's name and icon on the desktop, and the quick tooltips.
void SetUpKelbrinApplication();

// A folder named as the first argument (as the desktop's "Open with" passes it) becomes the
// current directory, which the window lists; for a file, its folder does, and its name is
// returned for the window to select. Anything else leaves the current directory.
QString EnterFolderArgument(const QStringList& arguments);
