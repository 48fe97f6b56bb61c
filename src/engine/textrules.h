#pragma once

#include <QString>

namespace TextRules {

// Removes leading and trailing space characters only: a tab or a line break typed into
// a box stays part of the text.
QString TrimSpaces(const QString &text);

} // namespace TextRules
