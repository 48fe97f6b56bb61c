#include "readingfiles.h"

#include "engine/modcareerastrology.h"
#include "report/savedreading.h"
#include "shell/dialogs.h"

#include <QDir>

namespace ReadingFiles {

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
                                               QStringLiteral("Rich Text Format (*.qvr)"), QStringLiteral("qvr"));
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
