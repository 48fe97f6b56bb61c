#include "banners.h"

#include "formkit.h"
#include "linklabel.h"
#include "shell/bannertexts.h"
#include "shell/weblinks.h"

#include <QFrame>

namespace FormKit {

Banners addBanners(QWidget *client, bool stripWithFinalStop, const QColor &frameBackground,
                   const QColor &textColour)
{
    Banners banners;
    banners.forumStrip = addLinkLabel(client, "Label14", WebLinks::ForumStripText(stripWithFinalStop),
                                      verdana(8.25, true, true), textColour, QStringLiteral("the forum's home page"));
    banners.forumStrip->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    banners.forumStrip->setWordWrap(true);

    banners.frame = new QFrame(client);
    banners.frame->setObjectName(QStringLiteral("fraFullBrand"));
    banners.frame->setFrameShape(QFrame::Box);
    banners.frame->setLineWidth(1);
    QPalette framePalette = banners.frame->palette();
    framePalette.setColor(QPalette::Window, frameBackground);
    framePalette.setColor(QPalette::WindowText, FrameBorder);
    banners.frame->setPalette(framePalette);
    banners.frame->setAutoFillBackground(true);

    // Created in this order so the co-brand offer lies on top and hides its twin.
    const QFont offerFont = verdana(8.25, true, true);
    banners.fullBrand = addLinkLabel(banners.frame, "lblFullBrand", BannerTexts::FullBrand(), offerFont, textColour,
                                     QStringLiteral("the full-branding offer page"));
    banners.coBrand = addLinkLabel(banners.frame, "lblCobrand",
                                   BannerTexts::CoBrand(),
                                   offerFont, textColour, QStringLiteral("the co-branding offer page"));
    for (QLabel *offer : {static_cast<QLabel *>(banners.fullBrand), static_cast<QLabel *>(banners.coBrand)}) {
        setTextColour(offer, textColour, frameBackground);
        offer->setAlignment(Qt::AlignCenter);
        offer->setWordWrap(true);
    }

    QObject::connect(banners.forumStrip, &LinkLabel::clicked, &WebLinks::OpenForumHome);
    QObject::connect(banners.fullBrand, &LinkLabel::clicked, &WebLinks::OpenFullBrandPage);
    QObject::connect(banners.coBrand, &LinkLabel::clicked, &WebLinks::OpenCoBrandPage);
    // The co-brand offer, made last, already lies on top. Hiding its twin is all that
    // bringToFront would do here: showing a label before the caller places it makes Qt
    // size it to its text first, which for a wrapped offer means laying it out many times.
    banners.fullBrand->hide();
    return banners;
}

void Banners::bringToFront(LinkLabel *offer) const
{
    LinkLabel *behind = offer == coBrand ? fullBrand : coBrand;
    offer->raise();
    offer->show();
    behind->hide();
}

} // namespace FormKit
