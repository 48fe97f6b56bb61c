#pragma once

#include "forms/formkit.h"
#include "shell/dialogs.h"
#include "shell/program.h"
#include "shell/randomness.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QTest>
#include <QUrl>
#include <QWidget>

// Shared set-up of the window tests: message boxes are answered by script, links are
// recorded instead of opening a browser, and ending the program is only counted.
class GuiTestFixture : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
    int endCount = 0;

    void setUp()
    {
        opened.clear();
        endCount = 0;
        QApplication::setQuitOnLastWindowClosed(false);
        Dialogs::setScripted(true);
        Dialogs::reset();
        Randomness::SetSourceForTesting(nullptr);
        Program::ResetForTesting();
        Program::SetEndHandlerForTesting([this] { ++endCount; });
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    }

    void tearDown()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        // Deleting one window also deletes its menus and dialogs: hold them loosely.
        QList<QPointer<QWidget>> windows;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!window->parentWidget())
                windows.append(window);
        }
        for (const QPointer<QWidget> &window : windows)
            delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Dialogs::reset();
        Randomness::SetSourceForTesting(nullptr);
        Program::ResetForTesting();
    }

    // The program's windows that are on screen.
    static QList<QWidget *> visibleWindows()
    {
        QList<QWidget *> visible;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && !window->objectName().isEmpty()
                && window->objectName().startsWith(QLatin1String("frm")))
                visible.append(window);
        }
        return visible;
    }

    static QStringList visibleWindowNames()
    {
        QStringList names;
        for (QWidget *window : visibleWindows())
            names.append(window->objectName());
        names.sort();
        return names;
    }

    // Runs a menu entry or clicks a linked label of the window, by its name.
    static bool activate(QWidget *window, const QString &name)
    {
        if (auto *action = window->findChild<QAction *>(name)) {
            if (!action->isEnabled())
                return false;
            action->trigger();
            return true;
        }
        if (auto *label = window->findChild<FormKit::LinkLabel *>(name)) {
            QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
            return true;
        }
        return false;
    }

    // Deleted windows go through deleteLater; let those deletions happen.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

public slots:
    void open(const QUrl &url) { opened.append(url); }
};
