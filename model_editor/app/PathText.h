#pragma once
// Path bytes as the window shows them: decoded as Windows-1251 where a name is not UTF-8.
#include <QString>
#include <string>

#include "model_editor/core/ReadablePath.h"

inline QString ShownText(const std::string& pathBytes) {
  return QString::fromStdString(ReadablePath(pathBytes));
}
