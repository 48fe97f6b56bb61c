#include "settingsstore.h"

#include "report/scrambler.h"

#include <QCoreApplication>
#include <QSettings>

#include <memory>

namespace SettingsStore {

namespace {

const QString Section = QStringLiteral("Settings");

std::unique_ptr<QSettings> openStore()
{
    // The executable's name, as Qt defaults it, names both the directory and the file.
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty())
        name = QStringLiteral("quorvane");
    auto store = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, name, name);
    // Only the user's own file counts; a system-wide file must not answer for it.
    store->setFallbacksEnabled(false);
    return store;
}

} // namespace

QString ReadEntry(const QString &key)
{
    const auto store = openStore();
    store->beginGroup(Section);
    return modHelp::UnscrambleText(store->value(modHelp::ScrambleText(key)).toString());
}

void WriteEntry(const QString &key, const QString &value)
{
    const auto store = openStore();
    store->beginGroup(Section);
    store->setValue(modHelp::ScrambleText(key), modHelp::ScrambleText(value));
    store->endGroup();
    store->sync();
}

QString FilePath()
{
    return openStore()->fileName();
}

} // namespace SettingsStore
