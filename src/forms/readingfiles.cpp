#include "readingfiles.h"

#include "report/savedreading.h"
#include "shell/dialogs.h"

#include <QDir>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

namespace ReadingFiles {

QString AskForReadingToOpen(QWidget *parent)
{
    return Dialogs::openFileName(parent, QStringLiteral("Select the source file"),
                                 QStringLiteral("Pellucid (*.qvr)"), Suffix);
}

std::optional<modCareerAstrology::ReadingDetails> OpenReading(QWidget *parent, const FileName &file)
{
    // Only the last three letters count, case and all: "xqvr" is fine, "QVR" is not.
    if (!file.bytes().endsWith(QByteArrayView(Suffix.data(), Suffix.size()))) {
        Dialogs::message(parent, MessageIcon::Critical, QStringLiteral("Please Check The File."));
        return std::nullopt;
    }
    const SavedReading::ReadResult read = SavedReading::Read(file);
    if (!read.ok) {
        Dialogs::message(parent, MessageIcon::Critical, OpenFailureMessage(file.display(), read.reason));
        return std::nullopt;
    }
    return SavedReading::Decode(read.lines);
}

bool CarriesFiles(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.cbegin(), urls.cend(),
                       [](const QUrl &url) { return url.scheme() == QLatin1String("file"); });
}

std::optional<FileName> DroppedReading(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return std::nullopt;
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1)
        return std::nullopt;
    // The address as it came, escapes and all: QUrl's own file name is text, which loses
    // the bytes of a name that is not UTF-8.
    return FileName::fromFileAddress(urls.first().toEncoded());
}

QString OpenFailureMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("The file \"%1\" could not be opened.\n%2").arg(QDir::toNativeSeparators(path), reason);
}

QString SaveFailureMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("The reading could not be saved to \"%1\".\n%2").arg(QDir::toNativeSeparators(path), reason);
}

void SaveCurrentReading(QWidget *parent)
{
    const QString path = Dialogs::saveFileName(parent, QStringLiteral("Save Your Pellucid Result ...."),
                                               QStringLiteral("Rich Text Format (*.qvr)"), Suffix);
    if (path.isEmpty())
        return;

    using modCareerAstrology::CurrentReading;
    // Some letters cannot survive the file; let the user see what would come back.
    const QString comesBack = SavedReading::NameAsItWillComeBack(CurrentReading.Name);
    if (comesBack != CurrentReading.Name
        && !Dialogs::question(parent, MessageIcon::Information,
                              QStringLiteral("The name will be saved as \"%1\". Save anyway?").arg(comesBack)))
        return;

    const SavedReading::WriteResult result = SavedReading::Write(path, CurrentReading);
    if (!result.ok)
        Dialogs::message(parent, MessageIcon::Critical, SaveFailureMessage(path, result.reason));
}

} // namespace ReadingFiles
