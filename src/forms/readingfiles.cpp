#include "readingfiles.h"

namespace ReadingFiles {

void SaveCurrentReading(QWidget *)
{
    // Filled in together with the saved reading file reader and writer.
}

} // namespace ReadingFiles
