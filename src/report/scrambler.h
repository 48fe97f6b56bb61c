#pragma once

#include <QString>

// The reversible per-character scrambler that keeps saved readings and the settings
// entry from being readable at a glance. It shifts each Windows-1252 code by a fixed
// offset; characters whose shifted code would leave 0..255 are dropped.
namespace modHelp {

// The smallest offset that keeps CR and LF out of scrambled text; it also drops the
// fewest letters (only codes 242..255 cannot be scrambled). Saved files depend on it.
inline constexpr int ScrambleOffset = 14;

QString ScrambleText(const QString &text);
QString UnscrambleText(const QString &text);

} // namespace modHelp
