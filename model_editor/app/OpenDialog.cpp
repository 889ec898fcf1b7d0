/*
 * Asks prompts_ for a model file and keeps a confirmed path in FileName.
 */
#include "OpenDialog.h"

#include "TavrinPrompts.h"

bool TOpenDialog::Execute(QWidget* owner) {
  std::string chosen = prompts_.openModelFile(owner, Filter, InitialDir);
  if (chosen.empty()) return false;
  FileName = std::move(chosen);
  return true;
}
