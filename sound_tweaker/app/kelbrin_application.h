#pragma once
// Application-wide settings of Kelbrin, made once at start before the window exists.
#include <QString>
#include <QStringList>

// The program's name and icon on the desktop, and the quick tooltips.
void SetUpKelbrinApplication();

// Where the window starts: the folder it lists and the sound it selects there.
struct StartPlace {
  QString folder;
  QString selected;  // a bare file name, or empty
};
// A folder named as the first argument (as the desktop's "Open with" passes it) is listed; for
// a file, its folder is, with the file selected; anything else lists the process's current
// directory. The current directory itself is never changed, so the listed folder stays free to
// be renamed or removed.
StartPlace StartPlaceOf(const QStringList& arguments);
