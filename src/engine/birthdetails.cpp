#include "birthdetails.h"

#include "textrules.h"

namespace BirthDetails {

namespace {

constexpr int FirstYear = 1900;
constexpr int LastYear = 2050;
constexpr int FebruaryPosition = 1;

struct SignBoundary
{
    const char16_t *month;
    const char16_t *earlierSign;
    int boundaryDay; // first day of the later sign
    const char16_t *laterSign;
};

// Fixed boundary days, deliberately not the varying dates of published tables.
constexpr SignBoundary Boundaries[] = {
    {u"January", u"Capricorn", 20, u"Aquarius"},
    {u"February", u"Aquarius", 19, u"Pisces"},
    {u"March", u"Pisces", 21, u"Aries"},
    {u"April", u"Aries", 21, u"Taurus"},
    {u"May", u"Taurus", 21, u"Gemini"},
    {u"June", u"Gemini", 21, u"Cancer"},
    {u"July", u"Cancer", 21, u"Leo"},
    {u"August", u"Leo", 21, u"Virgo"},
    {u"September", u"Virgo", 21, u"Libra"},
    {u"October", u"Libra", 21, u"Scorpio"},
    {u"November", u"Scorpio", 21, u"Sagittarius"},
    {u"December", u"Sagittarius", 21, u"Capricorn"},
};

} // namespace

QStringList MonthEntries()
{
    QStringList months;
    for (const SignBoundary &boundary : Boundaries)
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
    for (const SignBoundary &boundary : Boundaries) {
        if (month != QStringView(boundary.month))
            continue;
        const double dayNumber = day.toDouble();
        if (dayNumber >= boundary.boundaryDay)
            return QString::fromUtf16(boundary.laterSign);
        if (dayNumber <= boundary.boundaryDay - 1)
            return QString::fromUtf16(boundary.earlierSign);
        return {};
    }
    return {};
}

} // namespace BirthDetails
