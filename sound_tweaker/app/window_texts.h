/*
 * Window texts built once at start-up; both titles put the program's version after a blank, and
 * the filter uses Qt's ";;"-separated dialog filter form.
 */
#pragma once
// Fixed texts of the window.
#include <QString>

#include "program_identity.h"

inline const QString kVersion = QString::fromLatin1(ProgramVersion());
inline const QString kApplicationTitle = QStringLiteral("Kelbrin ") + kVersion;
inline const QString kWindowCaption = QStringLiteral("S.T.A.L.K.E.R. Pondrel ") + kVersion;
inline const QString kSoundFileFilter =
    QStringLiteral("Ogg Vorbis sound files (*.ogg);;All files (*)");
inline const QString kFolderSelectionName = QStringLiteral("Folder Selection.");
inline const QString kHelpFileName = QStringLiteral("Kelbrin_Help.txt");
