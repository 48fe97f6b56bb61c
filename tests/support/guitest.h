#pragma once

#include "forms/formkit.h"
#include "forms/frmexitscreen.h"
#include "forms/linklabel.h"
#include "report/reportprinting.h"
#include "shell/dialogs.h"
#include "shell/program.h"
#include "shell/randomness.h"
#include "shell/weblinks.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QPrinter>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <functional>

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
        // A test that prints sets its own stand-in printer; none ever reaches a real queue.
        ReportPrinting::SetPrinterSourceForTesting([]() -> ReportPrinting::DefaultPrinterLookup {
            qFatal("A test looked for the default printer without setting a stand-in printer");
        });
    }

    // Ends the run as the user finally does, through the program's own shutdown, which
    // closes every window it has open, never deleting one. A window that is already hidden
    // but still there (the exit screen aside, which stays loaded once used) was closed or
    // hidden without being unloaded: tearDown reports it.
    void closeWindows()
    {
        settle();
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (isProgramWindow(window) && !window->isVisible() && !qobject_cast<FrmExitScreen *>(window))
                m_hiddenLeft.append(nameOf(window));
        }
        Program::EndProgram();
    }

    // Fails the test if one of the program's windows outlived it (see closeWindows). A
    // window the program closes deletes itself; one still there, shown or hidden, was
    // never unloaded. It is removed all the same, so the next test starts clean.
    void tearDown()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        settle();
        QStringList left = m_hiddenLeft;
        m_hiddenLeft.clear();
        // Deleting one window also deletes its menus and dialogs: hold them loosely.
        QList<QPointer<QWidget>> windows;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (isProgramWindow(window)) {
                left.append(nameOf(window));
                windows.append(window);
            }
        }
        for (const QPointer<QWidget> &window : std::as_const(windows))
            delete window.data();
        settle();
        Dialogs::reset();
        Randomness::SetSourceForTesting(nullptr);
        Program::ResetForTesting();
        ReportPrinting::SetPrinterSourceForTesting({});
        // A test that failed half-way leaves its windows behind; that is no news.
        if (!left.isEmpty() && !QTest::currentTestFailed()) {
            left.removeDuplicates();
            left.sort();
            QFAIL(qPrintable(QStringLiteral("windows not unloaded: ") + left.join(QStringLiteral(", "))));
        }
    }

    // The program's windows: its forms, and any dialog or message box it opened.
    static bool isProgramWindow(const QWidget *window)
    {
        return window->isWindow()
               && (window->objectName().startsWith(QLatin1String("frm")) || qobject_cast<const QDialog *>(window));
    }

    static QString nameOf(const QWidget *window)
    {
        return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                              : window->objectName();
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

    // The links the main and result windows share: columns "control" and "address".
    static void addWindowLinkRows()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("address");
        const QString forum = WebLinks::ForumSite();
        const QString help = WebLinks::HelpSite();
        QTest::newRow("Online Help") << "mnuOnline" << forum + "/quorvane/quorvane-help.html";
        QTest::newRow("Visit Us Online") << "mnuVisit" << forum;
        QTest::newRow("Check for Update") << "mnuUpdate" << forum + "/quorvane/download-quorvane.html";
        QTest::newRow("Donate") << "mnuDonate" << help + "/donate.html";
        QTest::newRow("forum strip") << "Label14" << forum;
    }

    // Waits, inside the modal loop about to start, for the modal window and hands it to
    // the callback, which must close it.
    static void whenModalShown(QObject *context, std::function<void(QWidget *)> callback)
    {
        auto *poll = new QTimer(context);
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, context, [poll, callback] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                poll->stop();
                poll->deleteLater();
                callback(modal);
            }
        });
        poll->start();
    }

    // Deleted windows go through deleteLater; let those deletions happen.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

public slots:
    void open(const QUrl &url) { opened.append(url); }

private:
    QStringList m_hiddenLeft;
};
