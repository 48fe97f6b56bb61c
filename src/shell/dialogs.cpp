#include "dialogs.h"

#include <QLabel>
#include <QMessageBox>

namespace {

struct Script
{
    bool scripted = false;
    QList<bool> answers;
    QList<Dialogs::Shown> shown;
    std::function<void(const Dialogs::Shown &)> observer;
};

Script &script()
{
    static Script instance;
    return instance;
}

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    return icon == MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::Information;
}

// The box's icon is a picture a screen reader would otherwise skip or read as nothing.
void nameIcon(QMessageBox &box, MessageIcon icon)
{
    for (QLabel *label : box.findChildren<QLabel *>()) {
        if (!label->pixmap().isNull())
            label->setAccessibleName(icon == MessageIcon::Critical ? QStringLiteral("Error") : QStringLiteral("Information"));
    }
}

} // namespace

QString Dialogs::title()
{
    return QStringLiteral("Quorvane");
}

void Dialogs::message(QWidget *parent, MessageIcon icon, const QString &text)
{
    if (script().scripted) {
        record({icon, text, false});
        return;
    }
    QMessageBox box(qtIcon(icon), title(), text, QMessageBox::Ok, parent);
    nameIcon(box, icon);
    box.exec();
}

bool Dialogs::question(QWidget *parent, MessageIcon icon, const QString &text)
{
    if (script().scripted) {
        record({icon, text, true});
        // An unanswered question in a test is a fault of the test: fail loudly, never block.
        if (script().answers.isEmpty())
            qFatal("Dialogs: no answer queued for the question \"%s\"", qPrintable(text));
        return script().answers.takeFirst();
    }
    QMessageBox box(qtIcon(icon), title(), text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    nameIcon(box, icon);
    return box.exec() == QMessageBox::Yes;
}

void Dialogs::setScripted(bool scripted)
{
    script().scripted = scripted;
}

void Dialogs::queueAnswer(bool yes)
{
    script().answers.append(yes);
}

void Dialogs::setObserver(std::function<void(const Shown &)> observer)
{
    script().observer = std::move(observer);
}

QList<Dialogs::Shown> Dialogs::shown()
{
    return script().shown;
}

void Dialogs::reset()
{
    script().answers.clear();
    script().shown.clear();
    script().observer = nullptr;
}

void Dialogs::record(const Shown &shown)
{
    script().shown.append(shown);
    if (script().observer)
        script().observer(shown);
}
