/*
 * Converts between QString and the system's name bytes through QFile's encodeName and decodeName.
 */
#include "path_bytes.h"

#include <QFile>

namespace qt_support {

std::string PathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString FromBytes(const std::string& bytes) { return QFile::decodeName(bytes.c_str()); }

}  // namespace qt_support
