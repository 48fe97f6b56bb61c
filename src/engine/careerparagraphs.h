#pragma once

#include <QStringList>

namespace modCareerAstrology {

// The pieces of the career paragraph of the sign at position 0..11 (Aries..Pisces, zodiac order),
// in order; the caller joins them with CR LF. Empty list for any other position.
QStringList CareerPieces(int signPosition);

} // namespace modCareerAstrology
