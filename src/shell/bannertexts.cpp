#include "bannertexts.h"

namespace BannerTexts {

namespace {
// The About box drops exactly this closing sentence, so it is kept in one place.
constexpr QStringView kMoreDetails = u" Click here for more details.";
} // namespace

QString CoBrand()
{
    return QStringLiteral("Co-brand this software for your site. Add your own Site Name & "
                          "Link to it. Give it away free to your visitors. See your traffic "
                          "grow. Click here for more information about co-branding.");
}

QString FullBrand()
{
    QString text = QStringLiteral("Home Business Opportunity. Get a fully branded copy of this "
                                  "software for your own web site. Sell it and keep all the "
                                  "money you make.");
    text += kMoreDetails;
    return text;
}

QString FullBrandWithoutLastSentence()
{
    QString text = FullBrand();
    text.chop(kMoreDetails.size());
    return text;
}

} // namespace BannerTexts
