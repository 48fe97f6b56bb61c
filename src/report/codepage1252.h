#pragma once

#include <QByteArray>
#include <QString>

// Conversion between the user's Unicode text and the single-byte Windows-1252 code page
// in which saved readings and settings have always been kept. Every byte value maps to
// exactly one character (the five bytes the code page leaves undefined map to the
// matching C1 control characters), so bytes survive a round trip unchanged.
namespace CodePage1252 {

// A character the code page cannot represent becomes '?'.
QByteArray fromUnicode(const QString &text);
QString toUnicode(const QByteArray &bytes);

} // namespace CodePage1252
