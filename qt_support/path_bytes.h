#pragma once
// File names between the windows and the file logic: the logic takes and gives the bytes the
// system uses for names, the windows show text.
#include <QString>
#include <string>

namespace qt_support {

// The system's bytes for a path typed or picked in a window.
std::string PathBytes(const QString& path);

// Text to show for bytes the file logic gives: names, and messages built around them.
QString FromBytes(const std::string& bytes);

}  // namespace qt_support
