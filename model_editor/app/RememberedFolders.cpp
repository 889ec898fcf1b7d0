/*
 * Keeps the two remembered folders as byte arrays under separate keys of the per-user settings.
 * Each read or write opens a new settings object, so no value is cached between calls.
 */
#include "RememberedFolders.h"

#include <QByteArray>
#include <QSettings>

namespace {

constexpr const char* kOpenKey = "folders/open";
constexpr const char* kDumpKey = "folders/dump";

QSettings Settings() { return QSettings(QSettings::UserScope, "modtools", "tavrin"); }

// A key that was never written reads as an empty string.
std::string Read(const char* key) { return Settings().value(key).toByteArray().toStdString(); }

void Write(const char* key, const std::string& folder) {
  Settings().setValue(key, QByteArray::fromStdString(folder));
}

}  // namespace

namespace RememberedFolders {

std::string OpenFolder() { return Read(kOpenKey); }
void SetOpenFolder(const std::string& folder) { Write(kOpenKey, folder); }
std::string DumpFolder() { return Read(kDumpKey); }
void SetDumpFolder(const std::string& folder) { Write(kDumpKey, folder); }

}  // namespace RememberedFolders
