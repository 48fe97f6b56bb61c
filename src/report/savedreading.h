#pragma once

#include "engine/modcareerastrology.h"
#include "report/filename.h"
#include "report/filesaving.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The saved reading file: the four birth details, each scrambled, one Windows-1252 line
// apiece ended by CR LF. Reading and writing only; the windows turn failures into messages.
namespace SavedReading {

// The longest line the reader keeps; the rest of a longer one is passed over.
inline constexpr int MaxLineLength = 32767;
// Name, month, day, year, and one more line that is read but not used.
inline constexpr int MaxLines = 5;
// The most bytes the reader looks at, whatever the lines hold: room for MaxLines full
// lines with their CR LF.
inline constexpr qint64 MaxBytesRead = qint64(MaxLines) * (MaxLineLength + 2);

// The file's exact bytes for these details (the sign is not kept).
QByteArray Encode(const modCareerAstrology::ReadingDetails &details);

// The name as opening the saved file will give it back: characters the code page
// cannot hold come back as '?', and those the scrambler cannot shift are gone.
QString NameAsItWillComeBack(const QString &name);

using WriteResult = FileSaving::Result;

// Replaces the file at path as a whole, or leaves whatever was there untouched. A
// symbolic link to a regular file is written through; any other entry that is not a
// regular file (folder, pipe, device, dangling link) is refused.
WriteResult Write(const QString &path, const modCareerAstrology::ReadingDetails &details);

struct ReadResult
{
    bool ok = false;
    QString reason;    // the system's reason when not ok
    QStringList lines; // up to MaxLines lines as stored (still scrambled); absent lines are missing
};

// Reads at most MaxLines lines of at most MaxLineLength characters each, and at most
// MaxBytesRead bytes, without ever blocking (pipes and devices are refused before anything
// is read). A line ends at CR LF, at a lone CR or at a lone LF: scrambled text holds
// neither, so a file whose line ends were turned into LF on the way still opens the same.
ReadResult Read(const FileName &file);

// The details the stored lines give back; a missing line gives an empty value.
modCareerAstrology::ReadingDetails Decode(const QStringList &lines);

} // namespace SavedReading
