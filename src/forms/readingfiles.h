#pragma once

#include <QString>

class QWidget;

// Saving the current reading from the report window: asks where, writes the file and
// reports a failure itself. The report window's Save button calls this.
namespace ReadingFiles {

void SaveCurrentReading(QWidget *parent);

// The critical messages for a saved reading that cannot be read or written.
QString OpenFailureMessage(const QString &path, const QString &reason);
QString SaveFailureMessage(const QString &path, const QString &reason);

} // namespace ReadingFiles
