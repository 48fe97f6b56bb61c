#include "readingfiles.h"

#include "report/savedreading.h"
#include "shell/dialogs.h"

#include <QDir>

namespace ReadingFiles {

QString AskForReadingToOpen(QWidget *parent)
{
    return Dialogs::openFileName(parent, QStringLiteral("Select the source file"),
                                 QStringLiteral("Pellucid (*.qvr)"), Suffix);
}

std::optional<modCareerAstrology::ReadingDetails> OpenReading(QWidget *parent, const QString &path)
{
    // Only the last three letters count, case and all: "xqvr" is fine, "QVR" is not.
    if (!path.endsWith(Suffix, Qt::CaseSensitive)) {
        Dialogs::message(parent, MessageIcon::Critical, QStringLiteral("Please Check The File."));
        return std::nullopt;
    }
    const SavedReading::ReadResult file = SavedReading::Read(path);
    if (!file.ok) {
        Dialogs::message(parent, MessageIcon::Critical, OpenFailureMessage(path, file.reason));
        return std::nullopt;
    }
    return SavedReading::Decode(file.lines);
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
