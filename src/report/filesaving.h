#pragma once

#include <QByteArray>
#include <QString>

// Replacing a file the user chose as a whole: the new bytes land in place complete, or
// whatever was there stays untouched. Shared by every file the program writes for the user.
namespace FileSaving {

struct Result
{
    bool ok = false;
    QString reason; // the system's reason when not ok
};

// The reason given for an entry that is neither a regular file nor a folder.
QString NotRegularFileReason();

// Writes bytes as the file at path. A symbolic link to a regular file is written
// through; any other entry that is not a regular file (folder, pipe, device, dangling
// link) is refused before anything is written.
Result ReplaceWhole(const QString &path, const QByteArray &bytes);

} // namespace FileSaving
