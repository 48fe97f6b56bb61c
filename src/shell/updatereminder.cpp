#include "updatereminder.h"

#include "dialogs.h"
#include "settingsstore.h"
#include "shutdown.h"
#include "weblinks.h"

namespace UpdateReminder {

namespace {

const QString EntryKey = QStringLiteral("Duration");

// Days either side of the stored date on which the reminder stays quiet.
constexpr qint64 QuietDays = 14;

std::function<QDate()> &todaySource()
{
    static std::function<QDate()> source;
    return source;
}

QDate today()
{
    return todaySource() ? todaySource()() : QDate::currentDate();
}

void storeToday(const QDate &date)
{
    // ISO text reads back the same under any locale.
    SettingsStore::WriteEntry(EntryKey, date.toString(Qt::ISODate));
}

} // namespace

void CheckUpdateReminder(QWidget *parent)
{
    const QDate now = today();
    const QDate stored = QDate::fromString(SettingsStore::ReadEntry(EntryKey), Qt::ISODate);
    // A missing entry is the first run. An unreadable one is treated the same way, so
    // that a damaged entry is replaced instead of silencing the reminder for good.
    if (!stored.isValid()) {
        storeToday(now);
        return;
    }

    // Counted from when the question was last shown, not from the last start: a quiet
    // start writes nothing. A date far ahead means the clock was set back.
    const qint64 days = now.daysTo(stored);
    if (days >= -QuietDays && days <= QuietDays)
        return;

    const bool yes = Dialogs::question(parent, MessageIcon::Information,
                                       QStringLiteral("There maybe an update to this software available")
                                           + u'\n' + QStringLiteral("Do you want to check for an update?"));
    // The program was told to end while asking (logout, Ctrl+C): that is no answer,
    // and the question comes again next time.
    if (Program::IsEnding())
        return;
    // Written before the browser is asked, so a page that fails to open still counts.
    storeToday(now);
    if (yes)
        WebLinks::OpenDownloadPage();
}

void SetTodayForTesting(std::function<QDate()> today)
{
    todaySource() = std::move(today);
}

} // namespace UpdateReminder
