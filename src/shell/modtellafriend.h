#pragma once

#include "engine/referral.h"
#include "engine/textrules.h"

class QWidget;

// Sending the refer-a-friend request: the details the exit screen's form collected, and
// the forum's referral page opened with them, or the message for what is missing.
namespace modTellAFriend {

using Referral::Details;
using Referral::EmailHint;
using Referral::FriendEmailHint;
using Referral::FriendNameHint;
using Referral::MessageHint;
using Referral::NameHint;
using Referral::CheckEmailAddresses;
using TextRules::TrimSpaces;

extern Details ReferralDetails;

// Checks the five details in order; the first missing one is reported, otherwise the
// referral page is opened.
void SendReferral(QWidget *parent);

} // namespace modTellAFriend
