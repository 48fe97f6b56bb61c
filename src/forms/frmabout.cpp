/*
 * Builds the modal About dialog: the program icon, the window caption, a description, an offer
 * with its link, a forum link and an OK button. The constructor first creates every control under
 * an object name, then placeAll positions them from the Layout table keyed by those names, so a
 * renamed control must be renamed in the table too. The two links open web pages, OK accepts the
 * dialog, and paintEvent draws a silver rule above the button.
 */
#include "frmabout.h"

#include "formkit.h"
#include "formtexts.h"
#include "linklabel.h"
#include "shell/bannertexts.h"
#include "shell/weblinks.h"
#include "signpictures.h"

#include <QPainter>
#include <QPushButton>

using namespace FormKit;

namespace {

// The client size in twips, turned into pixels by twips() when the constructor fixes the dialog's
// size.
constexpr int ClientWidth = 6420;
constexpr int ClientHeight = 3405;
// The rule lies between the lowest link, which starts at 2535, and the OK button, which starts at
// 3000.
constexpr int RuleTop = 2910; // the horizontal rule across the box

constexpr Placement Layout[] = {
    {"picIcon", 120, 60, 480, 480},
    {"Label2", 720, 270, 0, 0},
    {"Label1", 120, 630, 6195, 900},
    {"lblHomePage", 2265, 1530, 0, 0},
    {"Label3", 120, 1920, 6195, 615},
    {"lblCobrand", 4020, 2535, 0, 0},
    {"cmdOK", 5055, 3000, 1260, 345},
};

const QColor Silver(192, 192, 192);
const QColor LinkCyan(192, 255, 255);

} // namespace

FrmAbout::FrmAbout(QWidget *parent)
    : QDialog(parent)
{
    prepareWindow(this, "frmAbout");
    setFont(verdana(8.25));
    setBackground(this, Plum);

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setPixmap(SignPictures::ProgramIcon().pixmap(32, 32));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    icon->setAccessibleName(QStringLiteral("Quorvane icon"));

    addLabel(this, "Label2", windowCaption(), verdana(12, true), Silver);
    QLabel *description = addLabel(this, "Label1", FormTexts::AboutDescription(), verdana(8.25), QColor(224, 224, 224));
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    LinkLabel *homePage = addLinkLabel(this, "lblHomePage",
                                       QStringLiteral("Click here to visit ") + WebLinks::ForumSite(),
                                       verdana(8.25, false, true), LinkCyan, QStringLiteral("the forum's home page"));
    QLabel *offer = addLabel(this, "Label3", BannerTexts::FullBrandWithoutLastSentence(), verdana(8.25, true),
                             QColor(108, 177, 253));
    offer->setWordWrap(true);
    offer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Continues the offer above it, so it leads to the full-brand page.
    LinkLabel *details = addLinkLabel(this, "lblCobrand", QStringLiteral("Click here for more details"),
                                      verdana(8.25, false, true), LinkCyan,
                                      QStringLiteral("the full-branding offer page"));

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    ok->setAutoDefault(true);

    // This runs only after every control exists, so each name in Layout can be matched to a child.
    placeAll(this, Layout);
    appendLinksToTabOrder(this);
    setAccessibleDescription(QStringLiteral("About Quorvane"));

    connect(ok, &QPushButton::clicked, this, &FrmAbout::cmdOK_Click);
    connect(homePage, &LinkLabel::clicked, this, &WebLinks::OpenForumHome);
    connect(details, &LinkLabel::clicked, this, &WebLinks::OpenFullBrandPage);

    setModal(true);
    // A fixed size keeps the twip layout intact, because no control moves when the dialog is
    // resized.
    setFixedSize(twips(ClientWidth), twips(ClientHeight));
    centreOnScreen(this);
    // Focus starts on the default OK button, so Enter closes the box at once.
    ok->setFocus();
}

void FrmAbout::cmdOK_Click()
{
    accept();
}

void FrmAbout::paintEvent(QPaintEvent *event)
{
    // The base class paints the background first, so the rule drawn next sits on top of it.
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Silver);
    // The rule spans the dialog's full width at the pixel height that twips() gives for 2910
    // twips.
    painter.drawLine(0, twips(RuleTop), width(), twips(RuleTop));
}
