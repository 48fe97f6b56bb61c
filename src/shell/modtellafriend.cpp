#include "modtellafriend.h"

#include "dialogs.h"
#include "weblinks.h"

namespace modTellAFriend {

Details ReferralDetails;

QString CheckEmailAddresses(const QString &email, const QString &friendEmail)
{
    const QString mine = TrimSpaces(email);
    const QString theirs = TrimSpaces(friendEmail);
    if (mine == theirs)
        return QStringLiteral("Please Enter Distinct Email Addresses");
    if (!mine.contains(u'@') || !theirs.contains(u'@'))
        return QStringLiteral("Please Enter Proper Email Address");
    if (!mine.contains(u'.') || !theirs.contains(u'.'))
        return QStringLiteral("Please Enter Proper Email Address");
    return {};
}

QUrl ReferralAddress(const Details &details)
{
    const auto value = [](const QString &text) {
        return QString::fromLatin1(QUrl::toPercentEncoding(text));
    };
    const QString address = WebLinks::ForumSite() + QStringLiteral("/qvms-refer-a-friend.php?taf1=")
                            + value(details.Name) + QStringLiteral("&taf2=") + value(details.Email)
                            + QStringLiteral("&taf3=") + value(details.Message) + QStringLiteral("&taf4=")
                            + value(details.FriendName) + QStringLiteral("&taf5=") + value(details.FriendEmail)
                            + QStringLiteral("&taf6=") + WebLinks::ForumSite() + QStringLiteral("/quorvane");
    return QUrl::fromEncoded(address.toLatin1(), QUrl::StrictMode);
}

void SendReferral(QWidget *parent)
{
    const struct
    {
        const QString &value;
        const char16_t *hint;
        const char *message;
    } fields[] = {
        {ReferralDetails.Name, NameHint, "Please Enter Your Name"},
        {ReferralDetails.Email, EmailHint, "Please Enter Your Email"},
        {ReferralDetails.Message, MessageHint, "Please Enter Your Message"},
        {ReferralDetails.FriendName, FriendNameHint, "Please Enter Your Friend's Name"},
        {ReferralDetails.FriendEmail, FriendEmailHint, "Please Enter Your Friend's Email"},
    };
    for (const auto &field : fields) {
        const QString trimmed = TrimSpaces(field.value);
        if (trimmed.isEmpty() || trimmed == QStringView(field.hint)) {
            Dialogs::message(parent, MessageIcon::Critical, QString::fromLatin1(field.message));
            return;
        }
    }
    WebLinks::OpenUrl(ReferralAddress(ReferralDetails));
}

} // namespace modTellAFriend
