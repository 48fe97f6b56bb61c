#pragma once

#include "forms/formkit.h"
#include "forms/linklabel.h"
#include "report/reportprinting.h"
#include "shell/dialogs.h"
#include "shell/program.h"
#include "shell/randomness.h"
#include "shell/weblinks.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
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
        ReportPrinting::SetPrinterSourceForTesting([]() -> std::unique_ptr<QPrinter> {
            qFatal("A test pressed Print without setting a stand-in printer");
        });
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
        ReportPrinting::SetPrinterSourceForTesting({});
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
};
