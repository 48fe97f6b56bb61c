#pragma once

#include "engine/messageicon.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// The one place the program asks the user something in a modal box. Windows call these
// instead of QMessageBox, so tests can answer them without a person: in scripted mode
// nothing is shown, every box is recorded, and questions take their queued answers.
class Dialogs
{
public:
    // The program's title, the caption of every message box.
    static QString title();

    // A notice with a single OK button.
    static void message(QWidget *parent, MessageIcon icon, const QString &text);
    // A Yes/No question, Yes the default; true when the answer is Yes.
    static bool question(QWidget *parent, MessageIcon icon, const QString &text);

    struct Shown
    {
        MessageIcon icon;
        QString text;
        bool question = false;
    };

    // Test seam.
    static void setScripted(bool scripted);
    static void queueAnswer(bool yes);
    static void setObserver(std::function<void(const Shown &)> observer);
    static QList<Shown> shown();
    static void reset();

private:
    static void record(const Shown &shown);
};
