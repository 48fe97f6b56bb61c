#pragma once

#include "engine/textrules.h"

#include <QString>
#include <QUrl>

class QWidget;

// The refer-a-friend request: the details the exit screen's form collected, their
// checks, and the forum's referral page opened with them in its query.
namespace modTellAFriend {

struct Details
{
    QString Name;
    QString Email;
    QString Message;
    QString FriendName;
    QString FriendEmail;
};

extern Details ReferralDetails;

// The hint each box of the form shows while empty.
inline constexpr const char16_t *NameHint = u"Your Name";
inline constexpr const char16_t *EmailHint = u"Your Email Address";
inline constexpr const char16_t *MessageHint = u"Your Message";
inline constexpr const char16_t *FriendNameHint = u"Friend's Name";
inline constexpr const char16_t *FriendEmailHint = u"Friend's Email Address";

using TextRules::TrimSpaces;

// The form's own checks of the two addresses; empty when they pass.
QString CheckEmailAddresses(const QString &email, const QString &friendEmail);

// Every value is percent-encoded, so no typed character can add or change query keys.
QUrl ReferralAddress(const Details &details);

// Checks the five details in order; the first missing one is reported, otherwise the
// referral page is opened.
void SendReferral(QWidget *parent);

} // namespace modTellAFriend
