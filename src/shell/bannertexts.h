#pragma once

#include <QString>

namespace BannerTexts {

// Co-brand offer, as shown.
QString CoBrand();

// Full-brand offer, ending with " Click here for more details.".
QString FullBrand();

// FullBrand() without its closing "Click here" sentence; the About box puts its own link below it.
QString FullBrandWithoutLastSentence();

} // namespace BannerTexts
