#pragma once
// The one question both windows ask before writing over a file that another program changed or
// deleted since it was read: Overwrite, Reload or Cancel. Each window passes its own texts.
#include <QString>

class QWidget;

namespace qt_support {

enum class ChangedFileAnswer { kOverwrite, kReload, kCancel };

struct ChangedFileTexts {
  QString caption;
  QString overwrite;  // button texts, with any mnemonic
  QString reload;
  QString cancel;
};

// A warning box owned by `owner` saying `text`. Cancel is the default button, so a stray Enter
// writes nothing; closing the box counts as Cancel.
ChangedFileAnswer AskAboutChangedFile(QWidget* owner, const QString& text,
                                      const ChangedFileTexts& texts);

}  // namespace qt_support
