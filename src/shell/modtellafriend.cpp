/*
 * Checks the shared referral details and opens the forum's referral page, or shows an error box
 * naming the missing detail.
 */
#include "modtellafriend.h"

#include "dialogs.h"
#include "weblinks.h"

namespace modTellAFriend {

Details ReferralDetails;

void SendReferral(QWidget *parent)
{
    const QString missing = Referral::MissingDetailMessage(ReferralDetails);
    if (!missing.isEmpty()) {
        Dialogs::message(parent, MessageIcon::Critical, missing);
        return;
    }
    WebLinks::OpenUrl(Referral::ReferralAddress(ReferralDetails, WebLinks::ForumSite()));
}

} // namespace modTellAFriend
