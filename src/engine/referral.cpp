/*
 * Validates the exit screen's refer-a-friend details and builds the forum referral address from
 * them. Each check trims spaces first, so padding never decides a result.
 */
#include "referral.h"

#include "textrules.h"

namespace Referral {

using TextRules::TrimSpaces;

QString CheckEmailAddresses(const QString &email, const QString &friendEmail)
{
    const QString mine = TrimSpaces(email);
    const QString theirs = TrimSpaces(friendEmail);
    // Equality is tested before format, so two empty or identical malformed addresses get the
    // distinct-address message rather than the format one.
    if (mine == theirs)
        return QStringLiteral("Please Enter Distinct Email Addresses");
    if (!mine.contains(u'@') || !theirs.contains(u'@'))
        return QStringLiteral("Please Enter Proper Email Address");
    if (!mine.contains(u'.') || !theirs.contains(u'.'))
        return QStringLiteral("Please Enter Proper Email Address");
    return {};
}

// Fields are checked in form order and only the first failure is reported. A box still showing its
// hint, even with spaces around it, counts as blank.
QString MissingDetailMessage(const Details &details)
{
    const struct
    {
        const QString &value;
        const char16_t *hint;
        const char *message;
    } fields[] = {
        {details.Name, NameHint, "Please Enter Your Name"},
        {details.Email, EmailHint, "Please Enter Your Email"},
        {details.Message, MessageHint, "Please Enter Your Message"},
        {details.FriendName, FriendNameHint, "Please Enter Your Friend's Name"},
        {details.FriendEmail, FriendEmailHint, "Please Enter Your Friend's Email"},
    };
    for (const auto &field : fields) {
        const QString trimmed = TrimSpaces(field.value);
        if (trimmed.isEmpty() || trimmed == QStringView(field.hint))
            return QString::fromLatin1(field.message);
    }
    return {};
}

QUrl ReferralAddress(const Details &details, const QString &forumSite)
{
    // Each value becomes percent-encoded UTF-8, which is pure ASCII, so the toLatin1 below keeps
    // the values intact.
    const auto value = [](const QString &text) {
        return QString::fromLatin1(QUrl::toPercentEncoding(text));
    };
    // forumSite is inserted unencoded twice: as the page's base and inside the taf6 value.
    const QString address = forumSite + QStringLiteral("/qvms-refer-a-friend.php?taf1=") + value(details.Name)
                            + QStringLiteral("&taf2=") + value(details.Email) + QStringLiteral("&taf3=")
                            + value(details.Message) + QStringLiteral("&taf4=") + value(details.FriendName)
                            + QStringLiteral("&taf5=") + value(details.FriendEmail) + QStringLiteral("&taf6=")
                            + forumSite + QStringLiteral("/quorvane");
    // In StrictMode, text that does not parse yields an invalid QUrl rather than a repaired one.
    return QUrl::fromEncoded(address.toLatin1(), QUrl::StrictMode);
}

} // namespace Referral
