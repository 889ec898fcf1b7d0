#include "help_file_location.h"

#include <QDir>
#include <QFileInfo>

#include "window_texts.h"

// KELBRIN_DATA_FROM_PROGRAM: the installed data folder relative to the installed programs'
// folder, set by the build from the install layout (e.g. "../share/tavrin-kelbrin").
QString HelpFilePath(const QString& programDir) {
  const QString beside = programDir + kHelpFileName;
  if (QFileInfo::exists(beside)) return beside;
  const QString installed = QDir::cleanPath(programDir + QStringLiteral(KELBRIN_DATA_FROM_PROGRAM) +
                                            QLatin1Char('/') + kHelpFileName);
  if (QFileInfo::exists(installed)) return QDir::toNativeSeparators(installed);
  return beside;
}
