#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The twelve sign pictures of the result window, by list position 1..12 in sign order
// and keyed by sign name, and the program icon.
namespace SignPictures {

inline constexpr int Count = 12;

QString Key(int listPosition);
QPixmap Picture(int listPosition);
QIcon ProgramIcon();

} // namespace SignPictures
