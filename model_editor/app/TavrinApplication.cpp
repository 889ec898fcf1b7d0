#include "TavrinApplication.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "HintTimings.h"
#include "program_identity.h"

bool InstallQtTranslations(QApplication& app, const QString& folder) {
  auto* translator = new QTranslator(&app);
  // The interface is Russian whatever the user's locale, so the toolkit's texts are too.
  if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                        QStringLiteral("_"), folder)) {
    delete translator;
    return false;
  }
  QApplication::installTranslator(translator);
  return true;
}

void SetUpTavrinApplication(QApplication& app) {
  // The application title ("TVN 1.5" where the window first ran) is the window class on this
  // desktop, so it is the program's name: task bars group and label the window by it.
  ApplyProgramIdentity(QStringLiteral("Tavrin"));
  ApplyHintTimings(app);
  // Beside the program first (the Windows zip carries them there), then the toolkit's own
  // folder; without either the toolkit's texts stay English.
  if (!InstallQtTranslations(app, QCoreApplication::applicationDirPath() + "/translations"))
    InstallQtTranslations(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
