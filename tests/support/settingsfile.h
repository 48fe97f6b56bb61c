#pragma once

#include "report/scrambler.h"
#include "shell/settingsstore.h"

#include <QFile>
#include <QMap>
#include <QSettings>
#include <QTest>

// The settings file as another program (or an older copy of this one) writes and reads
// it, for the tests of the store and of the update reminder.
namespace SettingsFile {

// Writes the reminder's entry straight through QSettings, scrambled as the program does.
inline void storeRaw(const QString &plainValue)
{
    QSettings raw(SettingsStore::FilePath(), QSettings::IniFormat);
    raw.beginGroup(QStringLiteral("Settings"));
    raw.setValue(modHelp::ScrambleText(QStringLiteral("Duration")), modHelp::ScrambleText(plainValue));
    raw.endGroup();
    raw.sync();
    QCOMPARE(raw.status(), QSettings::NoError);
}

// The entries of the section, read from a copy of the file (made in scratchFolder) so no
// cached state of the store can answer for it.
inline QMap<QString, QString> rawEntries(const QString &scratchFolder)
{
    QMap<QString, QString> entries;
    const QString copy = scratchFolder + QStringLiteral("/copy.ini");
    QFile::remove(copy);
    if (!QFile::copy(SettingsStore::FilePath(), copy))
        return entries;
    QSettings raw(copy, QSettings::IniFormat);
    if (raw.childGroups() != QStringList{QStringLiteral("Settings")} || !raw.childKeys().isEmpty())
        return {{QStringLiteral("?"), QStringLiteral("entries outside the Settings section")}};
    raw.beginGroup(QStringLiteral("Settings"));
    for (const QString &key : raw.childKeys())
        entries.insert(key, raw.value(key).toString());
    return entries;
}

inline QByteArray rawText()
{
    QFile file(SettingsStore::FilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace SettingsFile
