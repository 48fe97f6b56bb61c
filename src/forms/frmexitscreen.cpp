#include "frmexitscreen.h"

#include "formkit.h"
#include "formtexts.h"
#include "linklabel.h"
#include "shell/dialogs.h"
#include "shell/modtellafriend.h"
#include "shell/randomness.h"
#include "shell/shutdown.h"
#include "shell/weblinks.h"
#include "signpictures.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionButton>


using namespace FormKit;
using namespace modTellAFriend;

namespace {

constexpr int ClientWidth = 11115;
constexpr int ClientHeight = 4725;

constexpr Placement Layout[] = {
    {"Picture1", 360, 120, 540, 540},
    {"Label1", 1080, 240, 0, 0},
    {"Label2", 120, 840, 6975, 1095},
    {"Check1", 30, 2040, 7185, 555},
    {"cmdClose", 6000, 2760, 1245, 375},
    {"Frame2", 120, 3240, 7065, 1455},
    {"Frame6", 7320, 120, 3735, 4575},
    {"Label3", 120, 360, 3495, 3855},
    {"lblGoToHome", 75, 4250, 0, 0},
    {"txtName", 85, 360, 3375, 285},
    {"txtEmail", 3600, 360, 3375, 285},
    {"txtFriendName", 85, 720, 3375, 285},
    {"txtFriendEmail", 3600, 720, 3375, 285},
    {"cmdSubmit", 1920, 1080, 3375, 285},
    // Lies below the visible part of its frame; still reached with Tab.
    {"txtMessage", 4800, 3600, 1815, 495},
};

const QColor Navy(0, 0, 128);
const QColor ForumBlue(0, 0, 192);
const QColor DefaultButtonFace(239, 239, 239); // the light face of Qt's own style
constexpr int SupportTextCount = 4;

QPointer<FrmExitScreen> &instance()
{
    static QPointer<FrmExitScreen> screen;
    return screen;
}

// The hint a box shows while it holds nothing of the user's.
QString hintOf(const QObject *box)
{
    return box->property("hint").toString();
}

QString textOf(const QObject *box)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(box))
        return plain->toPlainText();
    return {};
}

void setTextOf(QObject *box, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->setPlainText(text);
}

// Whether the button's caption colour stands out at 4.5:1 or better from the face the
// button's style paints, sampled down the middle of the caption's box, as styles shade
// their buttons from top to bottom.
bool captionStandsOut(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    QImage face(option.rect.size(), QImage::Format_RGB32);
    face.fill(button->palette().color(QPalette::Window));
    {
        QPainter painter(&face);
        button->style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, button);
    }
    const QRect caption = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button) & face.rect();
    const QColor ink = button->palette().color(QPalette::ButtonText);
    for (int y = caption.top(); y <= caption.bottom(); ++y) {
        if (contrastRatio(face.pixelColor(caption.center().x(), y), ink) < 4.5)
            return false;
    }
    return true;
}

// The forum link keeps its blue caption on the face the desktop's style draws while the
// two stand apart enough to read. On a dark face it is drawn as on the default desktop:
// by Qt's own style, on its light face. Some dark styles paint every button face in
// colours of their own whatever the palette says, so a light palette alone is not enough.
void keepForumLinkReadable(QPushButton *button)
{
    if (captionStandsOut(button))
        return;
    QStyle *standard = QStyleFactory::create(QStringLiteral("Fusion"));
    if (!standard)
        return;
    standard->setParent(button);
    button->setStyle(standard);
    QPalette light = button->palette();
    light.setColor(QPalette::Button, DefaultButtonFace);
    button->setPalette(light);
}

// A plain widget window is exposed as a bare client area; screen readers announce a window.
QAccessibleInterface *exitScreenAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(FrmExitScreen::staticMetaObject.className()) && object)
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

FrmExitScreen *FrmExitScreen::Instance()
{
    if (!instance())
        instance() = new FrmExitScreen;
    return instance();
}

bool FrmExitScreen::IsLoaded()
{
    return !instance().isNull();
}

void FrmExitScreen::HideIfLoaded()
{
    if (IsLoaded())
        instance()->hide();
}

FrmExitScreen::FrmExitScreen()
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint)
{
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&exitScreenAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    prepareWindow(this, "frmExitScreen");
    setBackground(this, Qt::white);
    createWidgets();
    connectSignals();
    Form_Load();

    setFixedSize(twips(ClientWidth), twips(ClientHeight));
    pressButtonsOnEnter(this);
    centreOnScreen(this);
    m_cmdClose->setFocus();
}

void FrmExitScreen::createWidgets()
{
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Picture1"));
    icon->setPixmap(SignPictures::ProgramIcon().pixmap(32, 32));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    icon->setAccessibleName(QStringLiteral("Quorvane icon"));

    // The window is white whatever the desktop's theme, so its text is black whatever the theme.
    addLabel(this, "Label1", windowCaption(), msSansSerif(18), Qt::black);
    QLabel *support = addLabel(this, "Label2", QString(), verdana(9.75, true), Qt::black);
    support->setWordWrap(true);
    support->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Drawn as the designed check box is, a push button; a plain one, since a checkable
    // button is read out as a check box and its state twice on every press.
    m_check1 = new QPushButton(QStringLiteral("Click Here To Visit ") + WebLinks::ForumHost() + QStringLiteral(" Now"), this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->setFont(verdana(14.25));
    m_check1->setCursor(Qt::PointingHandCursor);
    QPalette forumColours = m_check1->palette();
    forumColours.setColor(QPalette::ButtonText, ForumBlue);
    m_check1->setPalette(forumColours);

    m_cmdClose = new QPushButton(QStringLiteral("E&xit"), this);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    m_cmdClose->setFont(msSansSerif(8.25));

    QGroupBox *referral = addFrame(this, "Frame2", QStringLiteral("Refer A Friend"), Navy, Qt::white,
                                   verdana(9.75, true));
    QGroupBox *programs = addFrame(this, "Frame6", QStringLiteral("Download Sable Softwares"), Navy, Qt::white,
                                   verdana(9.75, true));

    QLabel *promo = addLabel(programs, "Label3", FormTexts::PromotionalText(), verdana(9), Qt::white);
    promo->setWordWrap(true);
    promo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    addLinkLabel(programs, "lblGoToHome", QStringLiteral("Click Here To Visit Sable Softwares"),
                 verdana(9, true, true), QColor(255, 255, 0), QStringLiteral("the Sable Softwares page"));

    const auto addBox = [referral](const char *name, const char16_t *hint) {
        auto *box = new QLineEdit(QString::fromUtf16(hint), referral);
        box->setObjectName(QLatin1String(name));
        box->setFont(msSansSerif(8.25));
        box->setProperty("hint", QString::fromUtf16(hint));
        box->setAccessibleName(QString::fromUtf16(hint));
        return box;
    };
    m_txtName = addBox("txtName", NameHint);
    m_txtEmail = addBox("txtEmail", EmailHint);
    m_txtFriendName = addBox("txtFriendName", FriendNameHint);
    m_txtFriendEmail = addBox("txtFriendEmail", FriendEmailHint);

    m_cmdSubmit = new QPushButton(QStringLiteral("Refer A Friend &Now"), referral);
    m_cmdSubmit->setObjectName(QStringLiteral("cmdSubmit"));
    m_cmdSubmit->setFont(verdana(8.25, true));

    m_txtMessage = new QPlainTextEdit(QString::fromUtf16(MessageHint) + QStringLiteral("\r\n"), referral);
    m_txtMessage->setObjectName(QStringLiteral("txtMessage"));
    m_txtMessage->setFont(msSansSerif(8.25));
    m_txtMessage->setProperty("hint", QString::fromUtf16(MessageHint));
    m_txtMessage->setAccessibleName(QString::fromUtf16(MessageHint));
    m_txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtMessage->setTabChangesFocus(true);

    placeAll(this, Layout);
    keepForumLinkReadable(m_check1);

    setTabOrder(m_cmdClose, m_check1);
    setTabOrder(m_check1, m_txtName);
    setTabOrder(m_txtName, m_cmdSubmit);
    setTabOrder(m_cmdSubmit, m_txtEmail);
    setTabOrder(m_txtEmail, m_txtFriendEmail);
    setTabOrder(m_txtFriendEmail, m_txtFriendName);
    setTabOrder(m_txtFriendName, m_txtMessage);
    appendLinksToTabOrder(this);
}

void FrmExitScreen::connectSignals()
{
    connect(m_cmdClose, &QPushButton::clicked, this, &FrmExitScreen::cmdClose_Click);
    connect(m_cmdSubmit, &QPushButton::clicked, this, &FrmExitScreen::cmdSubmit_Click);
    connect(m_check1, &QPushButton::clicked, this, &FrmExitScreen::Check1_Click);
    connect(findChild<LinkLabel *>(QStringLiteral("lblGoToHome")), &LinkLabel::clicked, this,
            &WebLinks::OpenSoftwaresPage);

    for (QObject *box : {static_cast<QObject *>(m_txtName), static_cast<QObject *>(m_txtEmail),
                         static_cast<QObject *>(m_txtFriendName), static_cast<QObject *>(m_txtFriendEmail),
                         static_cast<QObject *>(m_txtMessage)})
        box->installEventFilter(this);
}

void FrmExitScreen::Form_Load()
{
    Randomness::Randomize();
    const int index = Randomness::Draw(0, SupportTextCount - 1);
    const QString appeal = FormTexts::SupportText(index, WebLinks::ForumHost());
    findChild<QLabel *>(QStringLiteral("Label2"))->setText(appeal);
    // Announced with the window: the appeal is what the screen opens with.
    setAccessibleDescription(appeal + QStringLiteral(" Before you go: refer a friend"));
}

void FrmExitScreen::ShowOnLeaving()
{
    if (!Program::IsEnding())
        Instance()->ShowScreen();
}

void FrmExitScreen::ShowScreen()
{
    show();
    raise();
    activateWindow();
}

bool FrmExitScreen::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (TrimSpaces(textOf(watched)) == hintOf(watched)) {
            // The box takes the focus only after this event; a screen reader told of the
            // emptied text first would take the box as focused already and stay silent.
            const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler([](QAccessibleEvent *) {});
            setTextOf(watched, QString());
            QAccessible::installUpdateHandler(previous);
        }
        break;
    case QEvent::FocusOut:
        if (TrimSpaces(textOf(watched)).isEmpty())
            setTextOf(watched, hintOf(watched));
        break;
    case QEvent::KeyPress:
        if ((watched == m_txtEmail || watched == m_txtFriendEmail)
            && static_cast<QKeyEvent *>(event)->text() == QStringLiteral(" ")) {
            auto *box = static_cast<QWidget *>(watched);
            Dialogs::message(this, MessageIcon::Critical, QStringLiteral("Email Address Cannot Contain Space"));
            box->setFocus();
            return true; // the space never reaches the box
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmExitScreen::cmdSubmit_Click()
{
    // The box stores its line breaks as bare LF; the message travels with CR LF line ends.
    QString message = m_txtMessage->toPlainText();
    message.replace(u'\n', QStringLiteral("\r\n"));
    ReferralDetails = {TrimSpaces(m_txtName->text()), TrimSpaces(m_txtEmail->text()),
                       TrimSpaces(message), TrimSpaces(m_txtFriendName->text()),
                       TrimSpaces(m_txtFriendEmail->text())};
    const QString refusal = CheckEmailAddresses(m_txtEmail->text(), m_txtFriendEmail->text());
    if (!refusal.isEmpty()) {
        Dialogs::message(this, MessageIcon::Critical, refusal);
        return;
    }
    SendReferral(this);
}

void FrmExitScreen::Check1_Click()
{
    WebLinks::OpenForumHome();
}

void FrmExitScreen::cmdClose_Click()
{
    Program::EndProgram();
}

void FrmExitScreen::closeEvent(QCloseEvent *event)
{
    event->accept();
    Program::EndProgram();
}
