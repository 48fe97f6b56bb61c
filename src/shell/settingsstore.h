#pragma once

#include <QString>

// The program's per-user settings: an INI file in the user's configuration directory,
// named after the executable, in the form QSettings reads and writes. Keys and values are
// stored scrambled under the plain section "Settings", so the entries are not readable at
// a glance. Whatever is at the path, reading and writing return at once.
namespace SettingsStore {

// The largest settings file read; a bigger one is treated as damaged.
inline constexpr qint64 MaxFileSize = 64 * 1024;

// The plain value stored under the plain key; empty when there is no such entry or the
// store cannot be read: missing, not a regular file, too big, or not in INI form.
QString ReadEntry(const QString &key);

// Creates or replaces the entry, atomically. The other entries of a readable store are
// kept, the file rewritten as QSettings writes it (comments and order are not kept); a
// damaged store, or one that would grow past the limit, is replaced by a store holding
// only this entry. A link, FIFO or device at the path is removed first, never written
// through; a folder there is left alone and nothing is written. A store that cannot be
// written is left as it is, silently: nothing the program keeps there is worth stopping for.
void WriteEntry(const QString &key, const QString &value);

// Where the store lives.
QString FilePath();

} // namespace SettingsStore
