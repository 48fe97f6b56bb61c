#include "birthdetails.h"

#include "careertables.h"
#include "textrules.h"

#include <iterator>

namespace BirthDetails {

namespace {

constexpr int FirstYear = 1900;
constexpr int LastYear = 2050;
constexpr int FebruaryPosition = 1;

struct MonthBoundary
{
    const char16_t *month;
    int boundaryDay; // first day of the sign that begins in this month
};

// Fixed boundary days, deliberately not the varying dates of published tables.
constexpr MonthBoundary Boundaries[] = {
    {u"January", 20},   {u"February", 19}, {u"March", 21},    {u"April", 21},
    {u"May", 21},       {u"June", 21},     {u"July", 21},     {u"August", 21},
    {u"September", 21}, {u"October", 21}, {u"November", 21}, {u"December", 21},
};

// Aries, the first of the signs, begins in March, and each month begins the sign after
// the one the month before began. A month index of -1 stands for the December before.
constexpr int MarchIndex = 2;

constexpr int signBeginningIn(int monthIndex)
{
    using modCareerAstrology::SignCount;
    return (monthIndex - MarchIndex + SignCount) % SignCount;
}

} // namespace

QStringList MonthEntries()
{
    QStringList months;
    for (const MonthBoundary &boundary : Boundaries)
        months << QString::fromUtf16(boundary.month);
    return months;
}

QStringList DayEntries()
{
    QStringList days;
    for (int day = 1; day <= 31; ++day)
        days << QString::number(day);
    return days;
}

QStringList YearEntries()
{
    QStringList years;
    for (int year = FirstYear; year <= LastYear; ++year)
        years << QString::number(year);
    return years;
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

Verdict Validate(const QString &name, int monthPosition, int dayPosition, const QString &yearText)
{
    if (TextRules::TrimSpaces(name).isEmpty())
        return {Outcome::BlankName, QStringLiteral("Please enter your name"), MessageIcon::Critical};

    bool isNumber = false;
    const int year = yearText.trimmed().toInt(&isNumber);
    const bool leapYear = isNumber && IsLeapYear(year);

    if (monthPosition == FebruaryPosition) {
        const int firstRefusedPosition = leapYear ? 29 : 28; // day 30, or day 29
        if (dayPosition >= firstRefusedPosition && dayPosition <= 30)
            return {Outcome::ImpossibleFebruaryDay, QStringLiteral("Please Enter Correct Date Or Month!"),
                    MessageIcon::Information};
    }

    // April, June, September, November have no 31st; the message differs by one space.
    const bool thirtyDayMonth = monthPosition == 3 || monthPosition == 5 || monthPosition == 8
                                || monthPosition == 10;
    if (thirtyDayMonth && dayPosition == 30)
        return {Outcome::ThirtyOneInShortMonth, QStringLiteral("Please Enter Correct Date Or Month !"),
                MessageIcon::Information};

    return {};
}

QString GetSunSign(const QString &month, const QString &day)
{
    using modCareerAstrology::SignName;
    for (int monthIndex = 0; monthIndex < int(std::size(Boundaries)); ++monthIndex) {
        const MonthBoundary &boundary = Boundaries[monthIndex];
        if (month != QStringView(boundary.month))
            continue;
        const double dayNumber = day.toDouble();
        if (dayNumber >= boundary.boundaryDay)
            return SignName[signBeginningIn(monthIndex)].toString();
        if (dayNumber <= boundary.boundaryDay - 1)
            return SignName[signBeginningIn(monthIndex - 1)].toString();
        return {};
    }
    return {};
}

} // namespace BirthDetails
