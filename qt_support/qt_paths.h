#pragma once
// For the windows only (header-only, needs QtCore): file names cross between the toolkit's
// QString and the std::string paths of platform/ and the cores here, and nowhere else.
// Linux names are the file system's bytes, decoded by the locale; on Windows the paths inside
// the programs are UTF-8 (the local 8-bit code page cannot spell most names).
#include <QFile>
#include <QString>
#include <string>

namespace qt_support {

inline std::string PathFromQString(const QString& path) {
#ifdef _WIN32
  return path.toStdString();
#else
  return QFile::encodeName(path).toStdString();
#endif
}

inline QString QStringFromPath(const std::string& path) {
#ifdef _WIN32
  return QString::fromStdString(path);
#else
  return QFile::decodeName(path.c_str());
#endif
}

}  // namespace qt_support
