#include "sharedmenus.h"

#include "frmabout.h"
#include "shell/weblinks.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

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

// Some styles highlight a menu title only while its menu is open; a title chosen from the
// keyboard, with the menu bar holding the focus, is drawn as if open so it stands out.
class KeyboardMenuTitleStyle : public QProxyStyle
{
public:
    KeyboardMenuTitleStyle()
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
    {
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (element == CE_MenuBarItem && item && widget && widget->hasFocus() && (item->state & State_Selected)) {
            QStyleOptionMenuItem chosen = *item;
            chosen.state |= State_Sunken;
            QProxyStyle::drawControl(element, &chosen, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

} // namespace

void EnableMenuKeyboard(QMainWindow *window)
{
    QMenuBar *bar = window->menuBar();
    auto *style = new KeyboardMenuTitleStyle;
    style->setParent(bar);
    bar->setStyle(style);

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
    // The designed-off "Make Money Online" entry is left out: even disabled or hidden it
    // would hold Alt+O, which belongs to the main window's Open button.
}

} // namespace FormKit
