#pragma once

#include "messageicon.h"

#include <QString>
#include <QStringList>

// The birth details a reading starts from: what the three date lists offer, which
// details are accepted, and the sun sign of a month and day.
namespace BirthDetails {

QStringList MonthEntries(); // "January" .. "December"
QStringList DayEntries();   // "1" .. "31"
QStringList YearEntries();  // "1900" .. "2050"

enum class Outcome { Accepted, BlankName, ImpossibleFebruaryDay, ThirtyOneInShortMonth };

struct Verdict
{
    Outcome outcome = Outcome::Accepted;
    QString message; // empty when accepted
    MessageIcon icon = MessageIcon::Information;

    bool accepted() const { return outcome == Outcome::Accepted; }
};

// Checks the details in a fixed order and reports the first problem only. Positions
// are list positions (month number - 1, day - 1).
Verdict Validate(const QString &name, int monthPosition, int dayPosition, const QString &yearText);

bool IsLeapYear(int year);

// The sun sign for a month name (exact, case-sensitive) and a day text; empty for an
// unknown month.
QString GetSunSign(const QString &month, const QString &day);

} // namespace BirthDetails
