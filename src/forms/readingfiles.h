#pragma once

#include "engine/modcareerastrology.h"

#include <QString>

#include <optional>

class QWidget;

// The saved-reading file type as the windows use it: its suffix and dialog filters, asking
// where to open or save one, and turning every failure into the message the user sees.
namespace ReadingFiles {

inline constexpr QLatin1StringView Suffix("qvr");

// The Open dialog; empty when the user cancels.
QString AskForReadingToOpen(QWidget *parent);

// The details of the reading saved at path. A file name without the suffix or a file
// that cannot be read is reported to the user and gives nothing.
std::optional<modCareerAstrology::ReadingDetails> OpenReading(QWidget *parent, const QString &path);

// Asks where, writes the current reading there and reports a failure. The report
// window's Save button calls this.
void SaveCurrentReading(QWidget *parent);

// The critical messages for a saved reading that cannot be read or written.
QString OpenFailureMessage(const QString &path, const QString &reason);
QString SaveFailureMessage(const QString &path, const QString &reason);

} // namespace ReadingFiles
