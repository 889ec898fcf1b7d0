#pragma once
// Application-wide settings of Kelbrin, made once at start before the window exists.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The program's name and icon on the desktop, and the quick tooltips.
void SetUpKelbrinApplication();

// The toolkit's file dialogs keep their history and view in a settings file of their own
// ("QtProject"), written as a dialog goes. Kelbrin keeps nothing between runs: while this
// lives, that file goes to a folder of the run's own, removed with it. Made before the first
// dialog and kept until the last one has gone.
class RunOwnToolkitSettings {
 public:
  RunOwnToolkitSettings();

 private:
  QTemporaryDir folder_;
};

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
