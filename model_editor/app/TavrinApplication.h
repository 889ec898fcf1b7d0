#pragma once
// Application-wide settings of Tavrin: its name and icon on the desktop, the hint timings and
// the toolkit's own texts in Russian.
class QApplication;
class QString;

void SetUpTavrinApplication(QApplication& app);

// Installs the toolkit's Russian texts ("qtbase_ru.qm") from `folder`; false, and nothing
// installed, when they are not there.
bool InstallQtTranslations(QApplication& app, const QString& folder);
