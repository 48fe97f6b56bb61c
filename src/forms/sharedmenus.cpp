#include "sharedmenus.h"

#include "frmabout.h"
#include "shell/weblinks.h"

#include <QApplication>
#include <QIconEngine>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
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

// A standard icon fetched from the base style when it is first drawn or measured.
class DeferredIconEngine : public QIconEngine
{
public:
    DeferredIconEngine(QStyle *base, QStyle::StandardPixmap which)
        : m_base(base)
        , m_which(which)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon &icon()
    {
        if (!m_loaded && m_base) {
            m_icon = m_base->standardIcon(m_which);
            m_loaded = true;
        }
        return m_icon;
    }

    QPointer<QStyle> m_base;
    QStyle::StandardPixmap m_which;
    QIcon m_icon;
    bool m_loaded = false;
};

// The program's style: the one Qt chose (or the -style option named), with two changes.
// Some styles highlight a menu title only while its menu is open; a title chosen from the
// keyboard, with the menu bar holding the focus, is drawn as if open so it stands out.
// And every menu bar gets a hidden overflow button whose picture Qt reads at once, asking
// every image plugin installed to recognise it; that picture is now read only if the
// button is ever drawn.
class ProgramStyle : public QProxyStyle
{
public:
    ProgramStyle()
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

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override
    {
        if ((which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton) && !option)
            return QIcon(new DeferredIconEngine(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

void useProgramStyle()
{
    if (!dynamic_cast<ProgramStyle *>(QApplication::style()))
        QApplication::setStyle(new ProgramStyle);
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
