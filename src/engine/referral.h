#pragma once

#include <QString>
#include <QUrl>

// The refer-a-friend rules: the five details the exit screen's form collects, the checks
// they must pass, and the referral page's address built from them.
namespace Referral {

struct Details
{
    QString Name;
    QString Email;
    QString Message;
    QString FriendName;
    QString FriendEmail;
};

// The hint each box of the form shows while empty.
inline constexpr const char16_t *NameHint = u"Your Name";
inline constexpr const char16_t *EmailHint = u"Your Email Address";
inline constexpr const char16_t *MessageHint = u"Your Message";
inline constexpr const char16_t *FriendNameHint = u"Friend's Name";
inline constexpr const char16_t *FriendEmailHint = u"Friend's Email Address";

// The form's own checks of the two addresses; empty when they pass.
QString CheckEmailAddresses(const QString &email, const QString &friendEmail);

// The message for the first detail that is blank or still its hint, in form order;
// empty when all five are filled in.
QString MissingDetailMessage(const Details &details);

// The forum's referral page with the details in its query. Every value is
// percent-encoded, so no typed character can add or change query keys.
QUrl ReferralAddress(const Details &details, const QString &forumSite);

} // namespace Referral
