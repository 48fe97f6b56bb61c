#include "sharedmenus.h"

#include "frmabout.h"
#include "programstyle.h"
#include "shell/weblinks.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QShortcut>

#include <algorithm>

namespace FormKit {

namespace {

QAction *addAction(QWidget *menu, const QString &caption, const char *name, void (*handler)())
{
    auto *action = new QAction(caption, menu);
    action->setObjectName(QLatin1String(name));
    menu->addAction(action);
    if (handler)
        QObject::connect(action, &QAction::triggered, action, handler);
    return action;
}

} // namespace

void EnableMenuKeyboard(QMainWindow *window)
{
    // Before the menu bar exists: it takes its overflow button's picture when made.
    useProgramStyle();
    QMenuBar *bar = window->menuBar();

    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
    QObject::connect(f10, &QShortcut::activated, bar, [bar] {
        const QList<QAction *> titles = bar->actions();
        const auto first = std::find_if(titles.begin(), titles.end(), [](const QAction *title) {
            return title->isVisible() && title->isEnabled() && !title->isSeparator();
        });
        if (first != titles.end())
            bar->setActiveAction(*first);
    });
}

void AddHelpAndOfferMenus(QMainWindow *window, const char *firstSeparator, const char *secondSeparator)
{
    QMenuBar *bar = window->menuBar();
    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    addAction(help, QStringLiteral("&Online Help"), "mnuOnline", &WebLinks::OpenOnlineHelp);
    addAction(help, QStringLiteral("&Visit Us Online"), "mnuVisit", &WebLinks::OpenForumHome);
    help->addSeparator()->setObjectName(QLatin1String(firstSeparator));
    addAction(help, QStringLiteral("Check for Software &Update"), "mnuUpdate", &WebLinks::OpenDownloadPage);
    help->addSeparator()->setObjectName(QLatin1String(secondSeparator));
    QAction *about = addAction(help, QStringLiteral("&About Software"), "mnuAbout", nullptr);
    QObject::connect(about, &QAction::triggered, window, [window] {
        auto *box = new FrmAbout(window);
        box->exec();
    });

    addAction(bar, QStringLiteral("&Donate"), "mnuDonate", &WebLinks::OpenDonatePage);
    // No "Make Money Online" entry: even disabled or hidden it would hold Alt+O, which
    // belongs to the main window's Open button.
}

} // namespace FormKit
