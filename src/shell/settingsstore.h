#pragma once

#include <QString>

// The program's per-user settings: an INI file in the user's configuration directory,
// named after the executable. Keys and values are stored scrambled under the plain
// section "Settings", so the entries are not readable at a glance.
namespace SettingsStore {

// The plain value stored under the plain key; empty when there is no such entry or the
// store cannot be read.
QString ReadEntry(const QString &key);

// Creates or replaces the entry. A store that cannot be written is left as it is,
// silently: nothing the program keeps there is worth stopping for.
void WriteEntry(const QString &key, const QString &value);

// Where the store lives.
QString FilePath();

} // namespace SettingsStore
