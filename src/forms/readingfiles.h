#pragma once

#include "engine/modcareerastrology.h"
#include "report/filename.h"

#include <QString>

#include <optional>

class QMimeData;
class QWidget;

// The saved-reading file type as the windows use it: its suffix and dialog filters, asking
// where to open or save one, and turning every failure into the message the user sees.
namespace ReadingFiles {

inline constexpr QLatin1StringView Suffix("qvr");

// The Open dialog; empty when the user cancels.
QString AskForReadingToOpen(QWidget *parent);

// The details of the reading saved in the file. A file name without the suffix or a file
// that cannot be read is reported to the user and gives nothing.
std::optional<modCareerAstrology::ReadingDetails> OpenReading(QWidget *parent, const FileName &file);

// True when a drag carries files, as a file manager's does, rather than text or web links.
bool CarriesFiles(const QMimeData *data);

// The file a drag from a file manager hands over: exactly one local file. Nothing for
// several files, a file on another host or no file at all.
std::optional<FileName> DroppedReading(const QMimeData *data);

// Asks where, writes the current reading there and reports a failure. The report
// window's Save button calls this.
void SaveCurrentReading(QWidget *parent);

// The critical messages for a saved reading that cannot be read or written.
QString OpenFailureMessage(const QString &path, const QString &reason);
QString SaveFailureMessage(const QString &path, const QString &reason);

} // namespace ReadingFiles
