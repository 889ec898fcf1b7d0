#pragma once
// Application-wide settings of Kelbrin, made once at start before the window exists.
#include <QString>
#include <QStringList>

// The program's name and icon on the desktop, and the quick tooltips.
void SetUpKelbrinApplication();

// The folder the window lists at start: a folder named as the first argument (as the
// desktop's "Open with" passes it), else the process's current directory. The current
// directory itself is never changed, so the listed folder stays free to be renamed or removed.
QString StartFolder(const QStringList& arguments);
