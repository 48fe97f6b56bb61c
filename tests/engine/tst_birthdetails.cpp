/*
 * Tests the birth-details engine: the month, day and year pick lists, Validate's verdict on a name
 * and date, the leap-year rule and the sun-sign lookup. Each _data slot fills a table whose rows
 * QtTest feeds one at a time to the slot of the same name, which fetches the columns and compares.
 */
#include "engine/birthdetails.h"

#include <QTest>

using namespace BirthDetails;

// Registers Outcome with the meta-type system so it can be a test-table column and be read back by
// QFETCH.
Q_DECLARE_METATYPE(BirthDetails::Outcome)

namespace {
// The two date messages differ only by a space before the exclamation mark, so the exact compare
// in validate also tells which date check fired.
const QString FebruaryMessage = QStringLiteral("Please Enter Correct Date Or Month!");
const QString ShortMonthMessage = QStringLiteral("Please Enter Correct Date Or Month !");
const QString NameMessage = QStringLiteral("Please enter your name");
} // namespace

class TestBirthDetails : public QObject
{
    Q_OBJECT

private slots:
    void lists_holdMonthsDaysYearsInOrder();
    void validate_data();
    void validate();
    void leapYear_followsGregorianRule_data();
    void leapYear_followsGregorianRule();
    void sunSign_data();
    void sunSign();
    void sunSign_everyDayOfEveryMonthHasOneSign();
};

void TestBirthDetails::lists_holdMonthsDaysYearsInOrder()
{
    const QStringList months = MonthEntries();
    QCOMPARE(months, (QStringList{"January", "February", "March", "April", "May", "June", "July",
                                  "August", "September", "October", "November", "December"}));
    const QStringList days = DayEntries();
    QCOMPARE(days.size(), 31);
    QCOMPARE(days.first(), QStringLiteral("1"));
    // Days are text at zero-based positions, so a position is the day minus one: position 8 holds
    // "9".
    QCOMPARE(days.at(8), QStringLiteral("9"));
    QCOMPARE(days.last(), QStringLiteral("31"));
    const QStringList years = YearEntries();
    // 1900 to 2050 inclusive is 151 entries, and 1900 plus position 100 gives 2000.
    QCOMPARE(years.size(), 151);
    QCOMPARE(years.first(), QStringLiteral("1900"));
    QCOMPARE(years.at(100), QStringLiteral("2000"));
    QCOMPARE(years.last(), QStringLiteral("2050"));
}

void TestBirthDetails::validate_data()
{
    QTest::addColumn<QString>("name");
    // Zero-based: 0 is January, 1 February, 11 December.
    QTest::addColumn<int>("month"); // list position
    QTest::addColumn<int>("day");   // list position
    QTest::addColumn<QString>("year");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("critical");

    const QString name = QStringLiteral("Ann");
    // Month position 2 and day position 20 make 21 March 1990.
    QTest::newRow("plain date") << name << 2 << 20 << "1990" << Outcome::Accepted << QString() << false;
    // In these rows a blank name is the only rejection shown with the critical icon; the date
    // rejections use the information icon.
    QTest::newRow("empty name") << QString() << 0 << 0 << "1900" << Outcome::BlankName << NameMessage << true;
    // Three spaces count as blank, but a tab and a name padded with spaces do not.
    QTest::newRow("three spaces") << "   " << 0 << 0 << "1900" << Outcome::BlankName << NameMessage << true;
    QTest::newRow("tab is not blank") << "\t" << 0 << 0 << "1900" << Outcome::Accepted << QString() << false;
    QTest::newRow("spaces around letters") << " Ann " << 0 << 0 << "1900" << Outcome::Accepted << QString() << false;
    // The date is 31 April, itself a rejection, yet the outcome is BlankName: the name is checked
    // first.
    QTest::newRow("name checked before date") << "" << 3 << 30 << "2001" << Outcome::BlankName << NameMessage << true;

    QTest::newRow("29 Feb 2000") << name << 1 << 28 << "2000" << Outcome::Accepted << QString() << false;
    QTest::newRow("29 Feb 1996") << name << 1 << 28 << "1996" << Outcome::Accepted << QString() << false;
    // 1900 divides by 100 but not by 400, so it is no leap year and 29 February is refused.
    QTest::newRow("29 Feb 1900 (century)") << name << 1 << 28 << "1900" << Outcome::ImpossibleFebruaryDay << FebruaryMessage << false;
    QTest::newRow("29 Feb 2001") << name << 1 << 28 << "2001" << Outcome::ImpossibleFebruaryDay << FebruaryMessage << false;
    QTest::newRow("28 Feb 2001") << name << 1 << 27 << "2001" << Outcome::Accepted << QString() << false;
    // 30 and 31 February are refused even in a leap year.
    QTest::newRow("30 Feb 2000") << name << 1 << 29 << "2000" << Outcome::ImpossibleFebruaryDay << FebruaryMessage << false;
    QTest::newRow("31 Feb 2000") << name << 1 << 30 << "2000" << Outcome::ImpossibleFebruaryDay << FebruaryMessage << false;

    // Positions 3, 5, 8 and 10 are April, June, September and November; day position 30 is the
    // 31st.
    QTest::newRow("31 Apr") << name << 3 << 30 << "1990" << Outcome::ThirtyOneInShortMonth << ShortMonthMessage << false;
    QTest::newRow("31 Jun") << name << 5 << 30 << "1990" << Outcome::ThirtyOneInShortMonth << ShortMonthMessage << false;
    QTest::newRow("31 Sep") << name << 8 << 30 << "1990" << Outcome::ThirtyOneInShortMonth << ShortMonthMessage << false;
    QTest::newRow("31 Nov") << name << 10 << 30 << "1990" << Outcome::ThirtyOneInShortMonth << ShortMonthMessage << false;
    QTest::newRow("30 Apr") << name << 3 << 29 << "1990" << Outcome::Accepted << QString() << false;
    QTest::newRow("31 May") << name << 4 << 30 << "1990" << Outcome::Accepted << QString() << false;
    // 31 December of the last listed year, the latest date the lists can form.
    QTest::newRow("31 Dec") << name << 11 << 30 << "2050" << Outcome::Accepted << QString() << false;
}

void TestBirthDetails::validate()
{
    QFETCH(QString, name);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, year);
    QFETCH(Outcome, outcome);
    QFETCH(QString, message);
    QFETCH(bool, critical);

    // Month and day go in as list positions, the year as its list text.
    const Verdict verdict = Validate(name, month, day, year);
    QCOMPARE(verdict.outcome, outcome);
    QCOMPARE(verdict.accepted(), outcome == Outcome::Accepted);
    QCOMPARE(verdict.message, message);
    // The icon is only compared for rejections; an accepted verdict's icon is left unchecked.
    if (!verdict.accepted())
        QCOMPARE(verdict.icon, critical ? MessageIcon::Critical : MessageIcon::Information);
}

void TestBirthDetails::leapYear_followsGregorianRule_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("leap");
    // Leap when divisible by 4, except centuries not divisible by 400: 1900 and 2100 are common
    // years, 2000 a leap year.
    QTest::newRow("1900") << 1900 << false;
    QTest::newRow("1904") << 1904 << true;
    QTest::newRow("2000") << 2000 << true;
    QTest::newRow("2023") << 2023 << false;
    QTest::newRow("2024") << 2024 << true;
    QTest::newRow("2100") << 2100 << false;
}

void TestBirthDetails::leapYear_followsGregorianRule()
{
    QFETCH(int, year);
    QFETCH(bool, leap);
    QCOMPARE(IsLeapYear(year), leap);
}

void TestBirthDetails::sunSign_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("sign");

    // Both sides of every month's boundary.
    const struct { const char *month; int boundary; const char *earlier; const char *later; } rows[] = {
        {"January", 20, "Capricorn", "Aquarius"}, {"February", 19, "Aquarius", "Pisces"},
        {"March", 21, "Pisces", "Aries"},         {"April", 21, "Aries", "Taurus"},
        {"May", 21, "Taurus", "Gemini"},          {"June", 21, "Gemini", "Cancer"},
        {"July", 21, "Cancer", "Leo"},            {"August", 21, "Leo", "Virgo"},
        {"September", 21, "Virgo", "Libra"},      {"October", 21, "Libra", "Scorpio"},
        {"November", 21, "Scorpio", "Sagittarius"}, {"December", 21, "Sagittarius", "Capricorn"},
    };
    // Each row yields two cases: the day before the boundary gives the earlier sign and the
    // boundary day the later one, e.g. January 19 Capricorn and January 20 Aquarius.
    for (const auto &row : rows) {
        const QString before = QString::number(row.boundary - 1);
        const QString on = QString::number(row.boundary);
        QTest::addRow("%s %s", row.month, qPrintable(before)) << row.month << before << row.earlier;
        QTest::addRow("%s %s", row.month, qPrintable(on)) << row.month << on << row.later;
    }
    // Capricorn runs across the year end, so both its ends are checked.
    QTest::newRow("January 1") << "January" << "1" << "Capricorn";
    QTest::newRow("December 31") << "December" << "31" << "Capricorn";
    // Months are matched case-sensitively, and a month not matched gives an empty sign rather than
    // a failure.
    QTest::newRow("lower-case month") << "january" << "5" << "";
    QTest::newRow("unknown month") << "Smarch" << "5" << "";
    QTest::newRow("empty month") << "" << "5" << "";
}

void TestBirthDetails::sunSign()
{
    QFETCH(QString, month);
    QFETCH(QString, day);
    QFETCH(QString, sign);
    // Copies kept so the test can show that GetSunSign leaves its arguments as passed.
    const QString monthBefore = month, dayBefore = day;
    QCOMPARE(GetSunSign(month, day), sign);
    QCOMPARE(month, monthBefore);
    QCOMPARE(day, dayBefore);
}

void TestBirthDetails::sunSign_everyDayOfEveryMonthHasOneSign()
{
    // Walking the calendar, the sign changes exactly once per month, at the boundary.
    for (const QString &month : MonthEntries()) {
        int changes = 0;
        // Starts from day 1's sign, so only changes within the month are counted; visiting day 1
        // again first never counts.
        QString previous = GetSunSign(month, QStringLiteral("1"));
        QVERIFY(!previous.isEmpty());
        for (const QString &day : DayEntries()) {
            const QString sign = GetSunSign(month, day);
            // Days 30 and 31 of February must still get a sign: the lookup is not a date check.
            QVERIFY(!sign.isEmpty());
            if (sign != previous)
                ++changes;
            previous = sign;
        }
        // Exactly one change per month puts each boundary between day 2 and day 31 and means the
        // sign never switches back.
        QCOMPARE(changes, 1);
    }
}

// Runs the tests under a core application, with no widgets.
QTEST_GUILESS_MAIN(TestBirthDetails)
#include "tst_birthdetails.moc"
