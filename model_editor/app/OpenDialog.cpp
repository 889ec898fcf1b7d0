#include "OpenDialog.h"

#include "TavrinPrompts.h"

bool TOpenDialog::Execute(QWidget* owner) {
  const QString chosen = prompts_.openModelFile(owner, Filter, InitialDir);
  if (chosen.isEmpty()) return false;
  FileName = chosen;
  return true;
}
