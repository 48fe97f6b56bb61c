#pragma once

class QWidget;

// Saving the current reading from the report window: asks where, writes the file and
// reports a failure itself. The report window's Save button calls this.
namespace ReadingFiles {

void SaveCurrentReading(QWidget *parent);

} // namespace ReadingFiles
