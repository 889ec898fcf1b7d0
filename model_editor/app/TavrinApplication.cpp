#include "TavrinApplication.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "HintTimings.h"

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
  // The name, not the display name: a display name would be appended to the window's caption.
  QApplication::setApplicationName(QStringLiteral("TVN 1.5"));
  ApplyHintTimings(app);
  // Without the translations installed the toolkit's own texts stay English.
  InstallQtTranslations(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
