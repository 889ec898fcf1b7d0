#pragma once
// Fixed texts of the window.
#include <QString>

inline const QString kApplicationTitle = QStringLiteral("Kelbrin 1.1");
inline const QString kWindowCaption = QStringLiteral("S.T.A.L.K.E.R. Pondrel 1.1");
inline const QString kSoundFileFilter =
    QStringLiteral("Ogg Vorbis sound files (*.ogg);;All files (*)");
inline const QString kFolderSelectionName = QStringLiteral("Folder Selection.");
inline const QString kHelpFileName = QStringLiteral("Kelbrin_Help.txt");
