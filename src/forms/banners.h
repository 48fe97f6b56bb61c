#pragma once

#include <QColor>

class QFrame;
class QWidget;

// The banner set along the main, result and report windows' edges.
namespace FormKit {

class LinkLabel;

// The forum strip along the top and the two overlapping offer labels in a frame along
// the bottom, co-brand offer in front as designed.
struct Banners
{
    LinkLabel *forumStrip = nullptr;
    QFrame *frame = nullptr;
    LinkLabel *fullBrand = nullptr;
    LinkLabel *coBrand = nullptr;

    // Brings one offer to the front. The twin behind it is hidden as well, so neither Tab
    // nor a screen reader lands on a label nobody can see.
    void bringToFront(LinkLabel *offer) const;
};
Banners addBanners(QWidget *client, bool stripWithFinalStop, const QColor &frameBackground,
                   const QColor &textColour);

} // namespace FormKit
